// Runs the window program as a child process and waits for its first paint.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramRun {
  pid_t pid = -1;
  int stdoutFd = -1;
};

// Starts the program with its own settings and documents folders under
// folder, on the offscreen platform, with the first-paint report switched on,
// and the arguments after the program's name.
ProgramRun StartProgram(const std::string& program, const std::string& folder,
                        const std::vector<std::string>& args = {});
// Blocks until the program prints its first-paint line; false if it ended or
// closed its output first.
bool WaitForFirstPaint(const ProgramRun& run);
// Peak resident set of the running program, in kB (VmHWM).
long PeakResidentKb(pid_t pid);
// Ends the program; returns the processor time (user and system) it used in
// all, in milliseconds.
double StopProgram(ProgramRun& run);
