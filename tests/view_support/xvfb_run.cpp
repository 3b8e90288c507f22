/*
 * Runs a child program under xvfb-run through the shell and collects its output and exit status.
 */
#include "xvfb_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "scratch_folders.h"

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

ChildRun RunOnXvfb(const std::string& program, const std::string& screen, const std::string& name) {
  const std::filesystem::path work = MakeScratchFolders(name);
  const std::string command = "xvfb-run -a -s '-screen 0 " + screen + "' env QT_QPA_PLATFORM=xcb '" + program +
                              "' '" + work.string() + "' 2>&1";
  ChildRun run;
  // If the pipe cannot be opened, status stays -1.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
  } else {
    std::array<char, 512> chunk{};
    // A line over 511 characters arrives in pieces, which appending joins again.
    while (fgets(chunk.data(), int(chunk.size()), pipe) != nullptr) {
      run.output += chunk.data();
    }
    // pclose waits for the command to end, so the work folder is removed only afterwards.
    run.status = pclose(pipe);
  }
  std::filesystem::remove_all(work);
  return run;
}
