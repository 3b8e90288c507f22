// The real window path: a mouse drag on a virtual X server becomes a stroke
// whose points are the drag's positions in note units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Field(const std::string& output, const std::string& name) {
  const size_t at = output.find(name);
  if (at == std::string::npos) {
    return {};
  }
  const size_t end = output.find('\n', at);
  return output.substr(at + name.size(), end - at - name.size());
}

TEST(XvfbDragTest, AMouseDragInTheRealWindowWritesItsPositions) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  const auto work = std::filesystem::temp_directory_path() / ("scrivlet-xvfb-drag-" + std::to_string(getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work / "config");
  std::filesystem::create_directories(work / "notes");
  const std::string command = "xvfb-run -a -s '-screen 0 800x800x24' env QT_QPA_PLATFORM=xcb '" +
                              std::string(SCRIVLET_DRAG_CHILD) + "' '" + work.string() + "' 2>&1";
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

  const std::string captured = Field(output, "captured");
  ASSERT_FALSE(captured.empty()) << output;
  EXPECT_EQ(captured, Field(output, "dragged")) << output;
}

}  // namespace
