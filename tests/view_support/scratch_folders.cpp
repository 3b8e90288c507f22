/*
 * Builds a separate folder tree for each call and steers the program into it through environment
 * variables, replacing values already set.
 */
#include "scratch_folders.h"

#include <unistd.h>

#include <cstdlib>

std::filesystem::path MakeScratchFolders(const std::string& name) {
  static int counter = 0;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("scrivlet-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  // Process ids are reused, so an earlier run may have left a folder of this name.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "config");
  std::filesystem::create_directories(root / "notes");
  return root;
}

void UseScratchFolders(const std::filesystem::path& root) {
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("SCRIVLET_DOCUMENTS", (root / "notes").c_str(), 1);
  setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
}
