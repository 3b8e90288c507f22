#include "run_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kDesktopDir = std::string(SCRIVLET_SOURCE_DIR) + "/app/desktop";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> ReadEntry(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(ReadText(path));
  std::string line;
  bool bInGroup = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '[') {
      bInGroup = line == "[Desktop Entry]";
    } else if (bInGroup && line.find('=') != std::string::npos) {
      const size_t eq = line.find('=');
      keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return keys;
}

TEST(DesktopEntry, PassesDesktopFileValidate) {
  if (!ToolExists("desktop-file-validate")) {
    GTEST_SKIP() << "desktop-file-validate is not installed";
  }
  const ToolResult result = RunTool("desktop-file-validate " + ShellQuote(kDesktopDir + "/scrivlet.desktop"));
  EXPECT_EQ(result.nExitCode, 0) << result.strOutput;
  // Hints are advice; errors and warnings are faults in the entry.
  EXPECT_EQ(result.strOutput.find("error:"), std::string::npos) << result.strOutput;
  EXPECT_EQ(result.strOutput.find("warning:"), std::string::npos) << result.strOutput;
}

// A file manager offers the program for a note only when the entry names the
// type that the MIME definition declares, and passes the file to the program.
TEST(DesktopEntry, AgreesWithTheMimeDefinitionAndTheInstalledNames) {
  auto keys = ReadEntry(kDesktopDir + "/scrivlet.desktop");
  const std::string xml = ReadText(kDesktopDir + "/scrivlet.xml");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(xml, match, std::regex("<mime-type type=\"([^\"]+)\"")));
  const std::string mimeType = match[1];

  EXPECT_NE((";" + keys["MimeType"]).find(";" + mimeType + ";"), std::string::npos) << keys["MimeType"];
  EXPECT_TRUE(std::regex_match(keys["Exec"], std::regex("scrivlet( .*)? %[fFuU]( .*)?"))) << keys["Exec"];
  // The icon is installed under the entry's icon name.
  EXPECT_TRUE(std::ifstream(std::string(SCRIVLET_SOURCE_DIR) + "/app/resources/" + keys["Icon"] + ".svg").good())
      << keys["Icon"];
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_EQ(keys["Name"], "Scrivlet");
  // The note type has an icon of its own.
  ASSERT_TRUE(std::regex_search(xml, match, std::regex("<icon name=\"([^\"]+)\"")));
  EXPECT_EQ(match[1], "application-x-scrivlet-note");
  EXPECT_TRUE(std::ifstream(std::string(SCRIVLET_SOURCE_DIR) + "/app/resources/" + std::string(match[1]) + ".svg").good());
}

// Menus file a program under each main category it names: one, so that it
// appears once.
TEST(DesktopEntry, NamesOneMainCategory) {
  const std::string mains[] = {"AudioVideo", "Audio", "Video",    "Development", "Education", "Game",
                               "Graphics",   "Network", "Office", "Science",     "Settings",  "System",
                               "Utility"};
  auto keys = ReadEntry(kDesktopDir + "/scrivlet.desktop");
  int count = 0;
  for (const std::string& main : mains) {
    if ((";" + keys["Categories"]).find(";" + main + ";") != std::string::npos) ++count;
  }
  EXPECT_EQ(count, 1) << keys["Categories"];
}

const std::string kMetainfo = kDesktopDir + "/org.brindlewick.Scrivlet.metainfo.xml";

TEST(AppStream, PassesAppstreamcliValidate) {
  if (!ToolExists("appstreamcli")) {
    GTEST_SKIP() << "appstreamcli (package appstream) is not installed";
  }
  const ToolResult result = RunTool("appstreamcli validate --no-net " + ShellQuote(kMetainfo));
  EXPECT_EQ(result.nExitCode, 0) << result.strOutput;
  EXPECT_EQ(result.strOutput.find("E: "), std::string::npos) << result.strOutput;
  EXPECT_EQ(result.strOutput.find("W: "), std::string::npos) << result.strOutput;
}

// A software centre finds the program through the entry it launches, and the
// files it opens through the type the MIME definition declares.
TEST(AppStream, AgreesWithTheDesktopEntryAndTheMimeDefinition) {
  const std::string metainfo = ReadText(kMetainfo);
  auto keys = ReadEntry(kDesktopDir + "/scrivlet.desktop");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(metainfo, match, std::regex("<launchable type=\"desktop-id\">([^<]+)<")));
  EXPECT_EQ(match[1], "scrivlet.desktop");
  ASSERT_TRUE(std::regex_search(metainfo, match, std::regex("<mediatype>([^<]+)<")));
  EXPECT_NE((";" + keys["MimeType"]).find(";" + std::string(match[1]) + ";"), std::string::npos);
  ASSERT_TRUE(std::regex_search(metainfo, match, std::regex("<name>([^<]+)<")));
  EXPECT_EQ(match[1], keys["Name"]);
  ASSERT_TRUE(std::regex_search(metainfo, match, std::regex("<category>([^<]+)<")));
  EXPECT_EQ(match[1].str() + ";", keys["Categories"]);
}

const std::string kManPage = kDesktopDir + "/scrivlet.1";

TEST(ManPage, FormatsWithoutWarnings) {
  if (!ToolExists("groff")) {
    GTEST_SKIP() << "groff (package groff-base) is not installed";
  }
  const ToolResult result = RunTool("groff -man -ww -z " + ShellQuote(kManPage));
  EXPECT_EQ(result.nExitCode, 0) << result.strOutput;
  EXPECT_EQ(result.strOutput, "");
}

// Every command and option that the program's help names is described.
TEST(ManPage, DescribesWhatTheHelpNames) {
  const ToolResult help = RunTool(ShellQuote(SCRIVLET_PROGRAM) + " --help");
  ASSERT_EQ(help.nExitCode, 0) << help.strOutput;
  const std::string page = ReadText(kManPage);
  std::set<std::string> named;
  const std::regex word("(^|[ \\[])(--?[a-z]+|export|info|upgrade)\\b");
  for (auto it = std::sregex_iterator(help.strOutput.begin(), help.strOutput.end(), word);
       it != std::sregex_iterator(); ++it) {
    named.insert((*it)[2]);
  }
  ASSERT_GE(named.size(), 8u);  // the three commands and at least -o, --format, --zoom, --json, --help
  for (const std::string& name : named) {
    // groff writes a minus as \-.
    std::string escaped;
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(escaped), std::string::npos) << name;
  }
  const std::string version = RunTool(ShellQuote(SCRIVLET_PROGRAM) + " --version").strOutput;
  EXPECT_NE(page.find(version.substr(0, version.find('\n'))), std::string::npos) << version;
}

}  // namespace
