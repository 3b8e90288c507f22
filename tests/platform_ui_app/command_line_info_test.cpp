/*
 * Runs argument lists through ParseCommandLineArguments and checks the command and file name it
 * leaves in the info object. The second test overrides ParseParam to see the single calls that
 * lead there.
 */
#include "platform/ui/command_line_info.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::vector<std::string> args;
  int nExpectedCommand;
  std::string strExpectedFile;
};

TEST(CommandLineInfo, FirstPlainArgumentOpensThatFile) {
  // The first plain argument wins and later ones are ignored. After "--" a leading dash belongs to
  // a file name, and a lone "-" is itself taken as one.
  const Case cases[] = {
      {{"scrivlet"}, CCommandLineInfo::FileNothing, ""},
      {{"scrivlet", "note.qin"}, CCommandLineInfo::FileOpen, "note.qin"},
      {{"scrivlet", "/home/u/My notes/a.qin"}, CCommandLineInfo::FileOpen, "/home/u/My notes/a.qin"},
      {{"scrivlet", "-verbose", "b.qin"}, CCommandLineInfo::FileOpen, "b.qin"},
      {{"scrivlet", "first.qin", "second.qin"}, CCommandLineInfo::FileOpen, "first.qin"},
      {{"scrivlet", "--", "-dash.qin"}, CCommandLineInfo::FileOpen, "-dash.qin"},
      {{"scrivlet", "-"}, CCommandLineInfo::FileOpen, "-"},
      {{"scrivlet", "-x"}, CCommandLineInfo::FileNothing, ""},
  };
  for (const Case& c : cases) {
    CCommandLineInfo info;
    // Set before parsing, so that FileOpen afterwards can come only from the arguments.
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLineArguments(c.args, info);
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
    EXPECT_EQ(info.m_nShellCommand, c.nExpectedCommand);
    EXPECT_EQ(info.m_strFileName, c.strExpectedFile);
  }
}

TEST(CommandLineInfo, FlagsReachParseParamWithoutTheirDash) {
  struct Recorder : CCommandLineInfo {
    std::vector<std::string> flags;
    std::vector<BOOL> last;
    void ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) override {
      if (bFlag) {
        flags.push_back(param);
      }
      last.push_back(bLast);
      // The base class stores the file name, so without this call m_strFileName would stay empty.
      CCommandLineInfo::ParseParam(param, bFlag, bLast);
    }
  } info;
  ParseCommandLineArguments({"scrivlet", "-a", "n.qin", "-b"}, info);
  EXPECT_EQ(info.flags, (std::vector<std::string>{"a", "b"}));
  // The program name is not reported: four arguments give three calls, and just the one for "-b"
  // is the last.
  EXPECT_EQ(info.last, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
  EXPECT_EQ(info.m_strFileName, "n.qin");
}

}  // namespace
