// Runs desktop tools (desktop-file-validate, update-mime-database) from tests.
#pragma once

#include <string>

struct ToolResult {
  int nExitCode = -1;
  std::string strOutput;  // standard output and standard error together
};

bool ToolExists(const std::string& name);

// Runs a shell command line; the arguments must already be quoted.
ToolResult RunTool(const std::string& commandLine);

std::string ShellQuote(const std::string& text);
