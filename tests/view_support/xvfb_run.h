// Running a child program on a virtual X server of its own (xvfb-run), with
// a fresh work folder for its settings and documents.
#pragma once

#include <string>

// Whether a program of this name is on the PATH.
bool HaveTool(const char* name);

struct ChildRun {
  int status = -1;  // as pclose gives it; 0 when the child exited with 0
  std::string output;  // its standard output and error together
};

// Runs program WORKFOLDER on the xcb platform of an X server with this
// screen ("WIDTHxHEIGHTxDEPTH"); the work folder, named for the test, holds
// empty config/ and notes/ folders and is removed afterwards.
ChildRun RunOnXvfb(const std::string& program, const std::string& screen, const std::string& name);
