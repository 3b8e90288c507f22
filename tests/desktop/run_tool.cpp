/*
 * Runs shell commands through popen and returns their exit code and output.
 */
#include "run_tool.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Close the quotes, add an escaped quote, reopen them: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

bool ToolExists(const std::string& name) {
  return RunTool("command -v " + ShellQuote(name)).nExitCode == 0;
}

ToolResult RunTool(const std::string& commandLine) {
  ToolResult result;
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[512];
  size_t nRead = 0;
  while ((nRead = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    result.strOutput.append(buffer, nRead);
  }
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code, so -1 stays.
  if (status != -1 && WIFEXITED(status)) {
    result.nExitCode = WEXITSTATUS(status);
  }
  return result;
}
