#include "run_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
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
}

}  // namespace
