// Exit statuses and messages of the command line.
#pragma once

#include <string>

enum CliStatus : int {
  kCliOk = 0,
  kCliFailed = 1,   // nothing could be done
  kCliUsage = 2,
  kCliDamaged = 3,  // the note was damaged; what could be read was used
};

// "scrivlet: MESSAGE" on stderr.
void CliError(const std::string& message);
// A usage error: the message, a pointer to --help, and kCliUsage.
int CliUsageError(const std::string& message);
