// The real window path: a mouse drag on a virtual X server becomes a stroke
// whose points are the drag's positions in note units.
#include <gtest/gtest.h>

#include <string>

#include "xvfb_run.h"

namespace {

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
  const ChildRun run = RunOnXvfb(SCRIVLET_XVFB_CHILD, "800x800x24", "xvfb-drag");
  const std::string& output = run.output;
  ASSERT_EQ(run.status, 0) << output;

  const std::string captured = Field(output, "captured");
  ASSERT_FALSE(captured.empty()) << output;
  EXPECT_EQ(captured, Field(output, "dragged")) << output;
  // Moves that arrive together are kept one by one, not folded into the last.
  EXPECT_EQ(Field(output, "fast-captured"), Field(output, "fast-dragged")) << output;
}

}  // namespace
