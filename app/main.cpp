// One program for both faces: a subcommand runs the command line and never
// touches Qt; anything else starts the window program.
#include "app/cli/command_line.h"

#ifdef SCRIVLET_WITH_GUI
#include "app/shell/window_program.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
  if (auto status = RunCommandLine(argc, argv)) {
    return *status;
  }
#ifdef SCRIVLET_WITH_GUI
  return RunWindowProgram(argc, argv);
#else
  std::fputs("scrivlet: built without the window program; see scrivlet --help\n", stderr);
  return 2;
#endif
}
