#include "app/cli/cli_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli/cli_status.h"

int PrintCliText(const char* text) {
  errno = 0;
  const bool written = std::fputs(text, stdout) >= 0;
  // The buffer may hold the whole text: only the flush meets the full disk.
  const bool flushed = std::fflush(stdout) == 0;
  if (written && flushed) return kCliOk;
  const int error = errno;
  CliError(std::string("cannot write to standard output") + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
  return kCliFailed;
}
