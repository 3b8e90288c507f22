// What the command line asks the application to do at start-up.
#pragma once

#include "platform/core/types.h"

#include <string>
#include <vector>

class CCommandLineInfo {
 public:
  enum {
    FileNothing = -1,
    FileNew = 0,
    FileOpen,
  };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // Called once per argument after the program name. A flag is an argument
  // that starts with '-' (given without it); a slash starts a path here, not
  // a flag. The first plain argument names the file to open.
  virtual void ParseParam(const std::string& param, BOOL bFlag, BOOL bLast);

  int m_nShellCommand = FileNew;
  std::string m_strFileName;
};

// Feeds every argument after args[0] to info.ParseParam.
void ParseCommandLineArguments(const std::vector<std::string>& args, CCommandLineInfo& info);
