// The real window path: the program on a virtual X server, photographed.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

bool HaveTool(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(XvfbSmokeTest, TheWindowAppearsOnARealXServer) {
  if (!HaveTool("xvfb-run") || !HaveTool("xauth")) {
    GTEST_SKIP() << "xvfb-run (package xvfb) or xauth is not installed";
  }
  // A folder of this process's own: ctest runs the test alone and inside the
  // whole program at the same time.
  const auto work = std::filesystem::temp_directory_path() / ("scrivlet-xvfb-smoke-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  const auto shot = work / "screen.png";
  const std::string command = std::string("xvfb-run -a -s '-screen 0 800x800x24' sh '") +
                              SCRIVLET_SOURCE_DIR + "/tests/shell/screenshot.sh' '" +
                              SCRIVLET_PROGRAM + "' '" + shot.string() + "' '" + work.string() +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  QImage image(QString::fromStdString(shot.string()));
  ASSERT_FALSE(image.isNull());
  // The whole X screen, not a picture the program drew of itself.
  EXPECT_EQ(image.size(), QSize(800, 800));
  // An empty X screen is one flat colour; the window brings its white client
  // area, the bar and the toolbar pictures.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      colours.insert(image.pixel(x, y));
    }
  }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_TRUE(colours.count(qRgb(255, 255, 255)) == 1) << "no white client area";
  std::filesystem::remove_all(work);
}

}  // namespace
