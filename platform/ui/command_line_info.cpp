/*
 * Turns the program's arguments into ParseParam calls, whose base version keeps the first plain
 * argument as the file to open and switches the start-up command accordingly.
 */
#include "platform/ui/command_line_info.h"

void CCommandLineInfo::ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) {
  if (bFlag || !m_strFileName.empty()) {
    return;
  }
  m_strFileName = param;
  m_nShellCommand = FileOpen;
}

void ParseCommandLineArguments(const std::vector<std::string>& args, CCommandLineInfo& info) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const BOOL bLast = i + 1 == args.size() ? TRUE : FALSE;
    // "-" alone is an ordinary argument, and "--" ends the flags.
    if (arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        // What follows "--" is passed on unstripped, so a file named "-x" can still be opened.
        for (++i; i < args.size(); ++i) {
          info.ParseParam(args[i], FALSE, i + 1 == args.size() ? TRUE : FALSE);
        }
        return;
      }
      info.ParseParam(arg.substr(1), TRUE, bLast);
    } else {
      info.ParseParam(arg, FALSE, bLast);
    }
  }
}
