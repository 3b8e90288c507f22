// The entry point of the window module (see window_module.h).
#include <cstdio>
#include <exception>

#include "app/shell/window_program.h"
#include "app/window/window_module.h"

// The executable has a C++ runtime of its own, so no exception may leave the
// module.
extern "C" __attribute__((visibility("default"))) int ScrivletWindowMain(int argc, char** argv) {
  try {
    return RunWindowProgram(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scrivlet: %s\n", e.what());
  } catch (...) {
    std::fputs("scrivlet: the window program failed\n", stderr);
  }
  return 1;
}
