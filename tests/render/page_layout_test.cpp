// Where a note lands on pages: the single page around the ink, and the
// splitting into A4 or Letter pages with breaks in the gaps between lines.
#include <gtest/gtest.h>

#include <cmath>

#include "render/page_layout.h"
#include "render_test_util.h"

namespace {

// Lines of writing 504 units wide: each row a stroke of a 2-unit pen whose
// ink covers rows top + 1 .. top + height - 1 (outer bounds top .. top + height).
Note& Rows(Note& note, std::initializer_list<std::pair<int, int>> rows) {
  for (auto [top, height] : rows)
    AddStroke(note, {{2, top + 2}, {252, top + height - 2}, {502, top + 2}}, PenStyle{2, 0, 0});
  return note;
}

TEST(PageLayout, SinglePageIsTheInkPlusAMargin) {
  Note note;
  AddStroke(note, {{100, 200}, {300, 260}}, PenStyle{4, 0, 0});  // outer box 96..304 x 196..264
  const PageLayout l = SinglePageLayout(note);
  ASSERT_EQ(l.pages.size(), 1u);
  EXPECT_DOUBLE_EQ(l.scale, 0.75);
  EXPECT_DOUBLE_EQ(l.marginPt, 15.0);
  EXPECT_DOUBLE_EQ(l.widthPt, 208 * 0.75 + 30);
  EXPECT_DOUBLE_EQ(l.heightPt, 68 * 0.75 + 30);
  EXPECT_DOUBLE_EQ(l.PageX(96), 15.0);
  EXPECT_DOUBLE_EQ(l.PageY(0, 196), 15.0);
  EXPECT_DOUBLE_EQ(l.PageY(0, 264), l.heightPt - 15.0);

  // Nothing written: a page of margins. Ink beyond what readers show: scaled
  // down to 14,400 points on its longer side.
  Note empty;
  EXPECT_DOUBLE_EQ(SinglePageLayout(empty).widthPt, 30.75);
  Note tall;
  AddStroke(tall, {{0, 0}, {10, 100000}}, PenStyle{1, 0, 0});
  const PageLayout t = SinglePageLayout(tall);
  EXPECT_NEAR(t.heightPt, 14400.0, 1e-6);
  EXPECT_NEAR(t.scale, (14400.0 - 30) / 100002, 1e-12);
}

TEST(PageLayout, PagesFitTheWidthAndSplitTheHeight) {
  Note note;
  AddStroke(note, {{0, 0}, {1000, 5000}}, PenStyle{1, 0, 0});  // ink box -1..1001 x -1..5001
  for (PageFormat format : {kA4Page, kLetterPage}) {
    const PageLayout l = PagedLayout(note, format);
    EXPECT_EQ(l.widthPt, format.widthPt);
    EXPECT_EQ(l.heightPt, format.heightPt);
    EXPECT_DOUBLE_EQ(l.PageX(-1), 36.0);
    EXPECT_DOUBLE_EQ(l.PageX(1001), format.widthPt - 36.0);
    // One diagonal stroke has no gap: straight cuts a page height apart.
    const double pageHeight = (format.heightPt - 72) / l.scale;
    ASSERT_EQ(l.pages.size(), std::size_t(std::ceil(5002 / pageHeight)));
    for (std::size_t i = 0; i < l.pages.size(); ++i) {
      EXPECT_NEAR(l.pages[i].top, -1 + i * pageHeight, 1e-6);
      EXPECT_NEAR(l.pages[i].bottom, l.pages[i].top + pageHeight, 1e-6);
    }
  }
}

// Narrow ink is enlarged to the page's width only up to four times its size.
TEST(PageLayout, NarrowInkIsNotBlownUpToThePage) {
  const struct {
    const char* name;
    std::vector<Point> points;
    int width;
    double scale;
  } cases[] = {
      {"a dot", {{50, 50}}, 4, 3.0},
      {"a vertical line", {{50, 0}, {50, 2000}}, 2, 3.0},
      {"a word 200 wide", {{0, 0}, {198, 20}}, 2, (kA4Page.widthPt - 72) / 202},
  };
  for (const auto& c : cases) {
    Note note;
    AddStroke(note, c.points, PenStyle{c.width, 0, 0});
    const PageLayout l = PagedLayout(note, kA4Page);
    EXPECT_NEAR(l.scale, c.scale, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(l.PageX(InkBox(note).left), 36.0) << c.name;
    EXPECT_FALSE(l.pages.empty()) << c.name;
  }
  Note empty;
  EXPECT_DOUBLE_EQ(PagedLayout(empty, kLetterPage).scale, 3.0);
}

TEST(PageLayout, BreaksMoveUpIntoTheGapBetweenLinesNearThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> rows;  // top and height of each line of writing
    double gapBreak;                        // 0: a straight cut a page height down
  };
  // Lines 30 high every 40: the page's 741.5 units end inside the line at
  // 721..749, so the break moves up into the middle of the gap above it.
  std::vector<std::pair<int, int>> ruled;
  for (int top = 0; top <= 800; top += 40) ruled.emplace_back(top, 30);
  const Case cases[] = {
      {"ruled lines", ruled, (709 + 721) / 2.0},
      {"the break lies in a gap already", {{0, 600}, {800, 100}}, 0},
      {"the gap is more than a quarter page above", {{0, 100}, {300, 600}}, 0},
      {"a line taller than a page", {{0, 2000}}, 0},
  };
  for (const Case& c : cases) {
    Note note;
    for (auto [top, height] : c.rows) Rows(note, {{top, height}});
    const PageLayout l = PagedLayout(note, kA4Page);
    const double pageHeight = (kA4Page.heightPt - 72) / l.scale;
    ASSERT_NEAR(pageHeight, 741.5, 0.1);
    ASSERT_GE(l.pages.size(), 2u) << c.name;
    EXPECT_EQ(l.pages[0].top, 0) << c.name;
    EXPECT_NEAR(l.pages[0].bottom, c.gapBreak != 0 ? c.gapBreak : pageHeight, 1e-6) << c.name;
    EXPECT_EQ(l.pages[1].top, l.pages[0].bottom) << c.name;
  }
}

TEST(PageLayout, ANoteNeedingTooManyPagesGetsNone) {
  Note note;
  AddStroke(note, {{0, 0}, {0, 2000000000}}, PenStyle{1, 0, 0});
  EXPECT_TRUE(PagedLayout(note, kA4Page).pages.empty());
  Note empty;
  EXPECT_EQ(PagedLayout(empty, kA4Page).pages.size(), 1u);
}

}  // namespace
