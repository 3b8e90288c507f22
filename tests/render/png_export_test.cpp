/*
 * Exports notes to PNG files and reads them back with Decode, comparing image size and single
 * pixels with the note's coordinates times the zoom. The failing exports must return false, and
 * those over an existing file must leave its size as it was. Each test writes into a directory of
 * its own, made in SetUp and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "png_file.h"
#include "render/png_export.h"
#include "render_test_util.h"

namespace {

class PngExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's files.
    dir = std::filesystem::temp_directory_path() /
          ("render_png_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(PngExport, ImageOfTheExtentTimesTheZoomWithPaperAndInk) {
  Note note;
  note.m_nPaper = 1;
  AddStroke(note, {{10, 10}, {90, 10}, {90, 150}}, PenStyle{2, RGB(255, 0, 0), 0});
  // Extent: outer right 92, outer bottom 152.
  const std::string path = (dir / "note.png").string();
  std::string error;
  ASSERT_TRUE(ExportNotePng(note, 0.5, path, error)) << error;
  Decoded img;
  ASSERT_TRUE(Decode(path, img));
  EXPECT_EQ(img.width, 46);
  EXPECT_EQ(img.height, 76);
  // Pixel (20, 5) is note point (40, 10), on the stroke's horizontal part.
  EXPECT_EQ(img.At(20, 5), RGB(255, 0, 0));
  EXPECT_EQ(img.At(20, 30), RGB(255, 255, 255));
  EXPECT_EQ(img.At(20, 60), RGB(0, 128, 255)) << "the ruling at note y 120";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
}

TEST_F(PngExport, EmptyNoteIsOnePixelAndFailuresLeaveTheTargetAlone) {
  Note note;
  const std::string path = (dir / "empty.png").string();
  std::string error;
  ASSERT_TRUE(ExportNotePng(note, 1.0, path, error)) << error;
  Decoded img;
  ASSERT_TRUE(Decode(path, img));
  EXPECT_EQ(img.width, 1);
  EXPECT_EQ(img.height, 1);

  // At zoom 10 this extent asks for about a million pixels each way.
  AddStroke(note, {{0, 0}, {100000, 100000}}, PenStyle{1, 0, 0});
  const auto before = std::filesystem::file_size(path);
  EXPECT_FALSE(ExportNotePng(note, 10.0, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(std::filesystem::file_size(path), before);
  for (double bad : {0.0, -1.0}) EXPECT_FALSE(ExportNotePng(note, bad, path, error)) << bad;
  error.clear();
  // At zoom 0.001 the image is only about 100 pixels a side, so the missing directory is what
  // makes this fail.
  EXPECT_FALSE(ExportNotePng(note, 0.001, (dir / "missing" / "x.png").string(), error));
  EXPECT_FALSE(error.empty());
}

// At a zoom where the ruling's spacing is no whole number of pixels, a line
// far down the page is still where the ink written on it is.
TEST_F(PngExport, TheRulingStaysOnTheInkWrittenOnIt) {
  Note note;
  note.m_nPaper = 1;
  note.m_nLineSpacing = 30;  // lines every 90 units
  AddStroke(note, {{0, 9000}, {100, 9000}}, PenStyle{4, RGB(255, 0, 0), 0});  // on the 100th line
  // A dot at x 300 widens the image, so that column 100 exists beyond the ink, which ends near
  // column 37.
  AddStroke(note, {{300, 0}}, PenStyle{1, RGB(0, 0, 0), 0});
  const double zoom = 0.37;  // 33.3 pixels a line
  const std::string path = (dir / "tall.png").string();
  std::string error;
  ASSERT_TRUE(ExportNotePng(note, zoom, path, error)) << error;
  Decoded img;
  ASSERT_TRUE(Decode(path, img));
  // Searches upwards from the bottom and gives the lowest row of that colour, or -1.
  auto rowOf = [&](int x, COLORREF colour) {
    for (int y = img.height - 1; y >= 0; --y)
      if (img.At(x, y) == colour) return y;
    return -1;
  };
  const int ink = rowOf(20, RGB(255, 0, 0));
  // Row 3330. A spacing rounded to 33 pixels would put the 100th line at 3300, 30 rows too high.
  EXPECT_EQ(ink, RoundToInt(9000 * zoom));
  EXPECT_EQ(rowOf(100, RGB(0xa1, 0xd0, 0xff)), ink) << "the ruling (faded at this zoom) beside the ink";
}

}  // namespace
