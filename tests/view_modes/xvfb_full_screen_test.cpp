// Full screen on a real X server, where the window system itself resizes the
// window: the mode must survive those resizes and end at a real key press.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "xvfb_run.h"

namespace {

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
  const ChildRun run = RunOnXvfb(SCRIVLET_XVFB_CHILD, "800x700x24", "xvfb-full");
  const std::string& output = run.output;
  ASSERT_EQ(run.status, 0) << output;

  ASSERT_EQ(Field(output, "screen"), "800 700") << output;
  ASSERT_EQ(Field(output, "windowed"), "0 30 40 400 500") << output;
  EXPECT_EQ(Field(output, "entered"), "1 0 0 800 700") << output;
  EXPECT_EQ(Field(output, "left"), "0 30 40 400 500") << output;
}

}  // namespace
