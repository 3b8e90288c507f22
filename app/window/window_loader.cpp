#include "app/window/window_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/window/window_module.h"

namespace {

// Relative to the executable itself rather than to argv[0], so a link to the
// program or a start through PATH finds the same module.
std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (exe.parent_path() / kWindowModulePath).lexically_normal();
}

}  // namespace

int StartWindowProgram(int argc, char** argv) {
  const std::filesystem::path path = ModulePath();
  if (path.empty()) {
    std::fputs("scrivlet: cannot find the window program: the program's own path is unknown\n", stderr);
    return 1;
  }
  // Never closed: Qt's objects live until the process ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "scrivlet: cannot load the window program: %s\n", ::dlerror());
    std::fputs("scrivlet: the commands export, info and upgrade work without it; see scrivlet --help\n", stderr);
    return 1;
  }
  auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntry));
  if (entry == nullptr) {
    std::fprintf(stderr, "scrivlet: '%s' is not Scrivlet's window program\n", path.c_str());
    return 1;
  }
  return entry(argc, argv);
}
