/*
 * Prints command-line errors to stderr, which keeps them out of results on standard output.
 */
#include "app/cli/cli_status.h"

#include <cstdio>

void CliError(const std::string& message) { std::fprintf(stderr, "scrivlet: %s\n", message.c_str()); }

int CliUsageError(const std::string& message) {
  CliError(message);
  std::fputs("Try 'scrivlet --help' for more information.\n", stderr);
  return kCliUsage;
}
