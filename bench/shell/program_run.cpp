/*
 * Forks a child whose standard output feeds a pipe, and watches that pipe for the paint line.
 * ProgramRun carries the pid and the read end between the calls. PeakResidentKb has to come before
 * StopProgram, which reaps the child and so ends its /proc entry.
 */
#include "program_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

ProgramRun StartProgram(const std::string& program, const std::string& folder,
                        const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) {
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    setenv("SCRIVLET_DOCUMENTS", (folder + "/notes").c_str(), 1);
    setenv("SCRIVLET_REPORT_FIRST_PAINT", "1", 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held this write end, read would never report end of file after the child's
  // death.
  close(fds[1]);
  return ProgramRun{pid, fds[0]};
}

bool WaitForFirstPaint(const ProgramRun& run) {
  std::string seen;
  char buffer[256];
  while (true) {
    const ssize_t n = read(run.stdoutFd, buffer, sizeof buffer);
    if (n <= 0) {
      return false;
    }
    // A read may end mid-line, so the search covers all text so far.
    seen.append(buffer, std::size_t(n));
    if (seen.find("first-paint\n") != std::string::npos) {
      return true;
    }
  }
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  constexpr std::string_view key = "VmHWM:";
  while (std::getline(status, line)) {
    if (line.compare(0, key.size(), key) == 0) {
      return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
  }
  return -1;
}

double StopProgram(ProgramRun& run) {
  double cpuMs = 0;
  // kill with a pid of -1 would signal every process it may reach.
  if (run.pid > 0) {
    kill(run.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(run.pid, &status, 0, &usage) == run.pid) {
      cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    }
    // With both fields reset, a second call does nothing and returns 0.
    run.pid = -1;
  }
  if (run.stdoutFd >= 0) {
    close(run.stdoutFd);
    run.stdoutFd = -1;
  }
  return cpuMs;
}
