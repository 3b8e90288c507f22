// Settings and documents folders of a test's own, so that nothing a test
// writes reaches the user's folders or another test's.
#pragma once

#include <filesystem>
#include <string>

// A new folder under the temporary folder, named for the caller, the process
// and the call, with empty config/ and notes/ folders below it.
std::filesystem::path MakeScratchFolders(const std::string& name);
// Points the program's settings at root/config, its documents at
// root/notes and its recovery copies below root/state, for this process and the programs it starts.
void UseScratchFolders(const std::filesystem::path& root);
