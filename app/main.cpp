// One program for both faces: a subcommand runs the command line; anything
// else starts the window program, whose module (and with it Qt) is loaded
// only then.
#include "app/cli/command_line.h"
#include "app/window/window_loader.h"

int main(int argc, char** argv) {
  if (auto status = RunCommandLine(argc, argv)) {
    return *status;
  }
  return StartWindowProgram(argc, argv);
}
