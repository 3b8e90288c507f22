// The clipboard of a real X server, shared by two processes: ink copied in
// the program's window reaches another program in all its forms, and ink
// that another program offers is pasted with its pen and time, while its
// text leaves Paste greyed.
#include <gtest/gtest.h>

#include <string>

#include "xvfb_run.h"

namespace {

bool HasLine(const std::string& output, const std::string& line) {
  return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

TEST(XvfbClipboardTest, InkTravelsBetweenTwoProgramsBothWays) {
  if (!HaveTool("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const ChildRun run = RunOnXvfb(SCRIVLET_XVFB_CHILD, "800x800x24", "xvfb-clipboard");
  const std::string& output = run.output;
  ASSERT_EQ(run.status, 0) << output;

  for (const char* line : {"peer format application/x-scrivlet-note", "peer format image/svg+xml",
                           "peer format image/png",
                           "peer stroke width 3 colour c00000 time 2024-02-29 23:59 points 40,50 80,90",
                           "peer stroke width 30 colour 00ffff time 2025-12-01 00:00 points 100,60 160,60",
                           "text greyed 1", "note greyed 0",
                           "pasted width 5 colour 112233 time 2019-08-07 06:05 points 50,60 90,120 130,70"}) {
    EXPECT_TRUE(HasLine(output, line)) << line << "\n" << output;
  }
  // The image spans both strokes, the marker's pen included.
  EXPECT_NE(output.find("peer png "), std::string::npos) << output;
  EXPECT_EQ(output.find("peer no note"), std::string::npos) << output;
}

}  // namespace
