// Full screen on a real X server, where the window system itself resizes the
// window: the mode must survive those resizes and end at a real key press.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The numbers after the line that starts with name.
std::string Field(const std::string& output, const std::string& name) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(name + " ", 0) == 0) {
      return line.substr(name.size() + 1);
    }
  }
  return {};
}

TEST(XvfbFullScreenTest, TheRealWindowCoversTheScreenUntilAKeyIsPressed) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  const auto work =
      std::filesystem::temp_directory_path() / ("scrivlet-xvfb-full-" + std::to_string(getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work / "config");
  std::filesystem::create_directories(work / "notes");
  const std::string command = "xvfb-run -a -s '-screen 0 800x700x24' env QT_QPA_PLATFORM=xcb '" +
                              std::string(SCRIVLET_FULL_SCREEN_CHILD) + "' '" + work.string() +
                              "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 512> chunk{};
  while (fgets(chunk.data(), int(chunk.size()), pipe) != nullptr) {
    output += chunk.data();
  }
  const int status = pclose(pipe);
  std::filesystem::remove_all(work);
  ASSERT_EQ(status, 0) << output;

  ASSERT_EQ(Field(output, "screen"), "800 700") << output;
  ASSERT_EQ(Field(output, "windowed"), "0 30 40 400 500") << output;
  EXPECT_EQ(Field(output, "entered"), "1 0 0 800 700") << output;
  EXPECT_EQ(Field(output, "left"), "0 30 40 400 500") << output;
}

}  // namespace
