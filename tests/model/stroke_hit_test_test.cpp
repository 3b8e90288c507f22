#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model_test_util.h"

namespace {

// Closed the way the selection tool closes a lasso: back to its first point.
std::unique_ptr<Stroke> Outline(std::vector<Point> pts) {
  pts.push_back(pts.front());
  std::unique_ptr<Stroke> s(MakeStroke(pts));
  s->m_bClosed = true;
  return s;
}

}  // namespace

TEST(StrokeHitTest, ContainsPointOfASquare) {
  auto square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_TRUE(square->ContainsPoint({5, 5}));
  EXPECT_TRUE(square->ContainsPoint({1, 9}));
  EXPECT_FALSE(square->ContainsPoint({11, 5}));  // outside the box
  EXPECT_FALSE(square->ContainsPoint({5, -1}));
}

TEST(StrokeHitTest, ContainsPointCountsCrossingsOfAConcaveOutline) {
  // A U: the notch between the legs is inside the box but outside the outline.
  auto u = Outline({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
  EXPECT_TRUE(u->ContainsPoint({5, 20}));
  EXPECT_TRUE(u->ContainsPoint({25, 20}));
  EXPECT_TRUE(u->ContainsPoint({15, 5}));
  EXPECT_FALSE(u->ContainsPoint({15, 20}));
  EXPECT_FALSE(u->ContainsPoint({15, 28}));
}

// A horizontal line through t that passes a corner of the outline, or runs
// along one of its edges, decides like any other.
TEST(StrokeHitTest, ContainsPointIsExactAtCornersAndOnTheOutline) {
  // A zigzag top edge whose lower corners lie at y = 10, over a flat bottom.
  auto zigzag = Outline({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {40, 20}, {0, 20}});
  // A diamond: its left and right corners on the line through its middle.
  auto diamond = Outline({{10, 0}, {20, 10}, {10, 20}, {0, 10}});
  struct Case {
    const Stroke* outline;
    Point t;
    bool inside;
    const char* what;
  };
  const Case cases[] = {
      {zigzag.get(), {5, 10}, true, "line through two lower corners"},
      {zigzag.get(), {35, 10}, true, "right of the last corner"},
      {zigzag.get(), {10, 5}, false, "in the notch above a corner"},
      {zigzag.get(), {20, 5}, true, "under the middle peak"},
      {zigzag.get(), {20, 20}, true, "on the bottom edge"},
      {zigzag.get(), {10, 10}, true, "on a corner"},
      {zigzag.get(), {15, 5}, true, "on a slanted edge"},
      {zigzag.get(), {5, 1}, false, "just above a slanted edge"},
      {diamond.get(), {5, 10}, true, "line through both side corners"},
      {diamond.get(), {10, 1}, true, "just under the top corner"},
      {diamond.get(), {1, 1}, false, "in the box, outside"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.outline->ContainsPoint(c.t), c.inside) << c.what;
}

// A lasso drawn round twice still encloses what it went round, and an
// outline left open is closed back to its first point.
TEST(StrokeHitTest, ContainsPointCountsWindingAndClosesTheOutline) {
  std::unique_ptr<Stroke> twice(
      MakeStroke({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 0}, {0, 0}}));
  EXPECT_TRUE(twice->ContainsPoint({5, 5}));
  std::unique_ptr<Stroke> open(MakeStroke({{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_TRUE(open->ContainsPoint({8, 5}));
  EXPECT_TRUE(open->ContainsPoint({5, 5})) << "on the closing edge";
  EXPECT_FALSE(open->ContainsPoint({2, 5}));
}

TEST(StrokeHitTest, ContainsPointUsesRawPointsAcrossBlocks) {
  // An outline of 200 points along the edges of a square spans four blocks.
  std::vector<Point> pts;
  for (int i = 0; i < 50; ++i) pts.push_back({i * 2, i % 2});
  for (int i = 0; i < 50; ++i) pts.push_back({100 - i % 2, i * 2});
  for (int i = 0; i < 50; ++i) pts.push_back({100 - i * 2, 100 - i % 2});
  for (int i = 0; i < 50; ++i) pts.push_back({i % 2, 100 - i * 2});
  auto big = Outline(pts);
  ASSERT_GT(big->PointCount(), 128);
  EXPECT_TRUE(big->ContainsPoint({50, 50}));
  EXPECT_TRUE(big->ContainsPoint({50, 95}));
  big->m_dScaleX = 0.1;  // a pending transform does not change the test
  EXPECT_TRUE(big->ContainsPoint({90, 50}));
}

TEST(StrokeHitTest, LassoSelectsStrokesThatLieInsideOrCrossItsLine) {
  auto lasso = Outline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  struct Case {
    std::vector<Point> stroke;
    bool selected;
    const char* what;
  };
  const Case cases[] = {
      {{{20, 20}, {40, 60}}, true, "inside"},
      {{{-10, 50}, {110, 50}}, true, "only crossing the line, points outside"},
      {{{50, 50}, {150, 50}}, true, "leaving through the line"},
      {{{200, 200}, {300, 250}}, false, "outside"},
      {{{-20, -5}, {120, -5}}, false, "passing above"},
      {{{-20, -20}, {120, -20}, {120, 120}, {-20, 120}, {-20, -20}}, false, "all round the lasso"},
      {{{-20, 0}, {120, 0}}, true, "along the top edge"},
      {{{-20, 20}, {0, 0}, {20, -20}}, true, "touching a corner only"},
      {{{50, 50}, {50, 50}}, true, "two equal points inside"},
      {{{50, 50}}, true, "a tap inside"},
      {{{100, 30}}, true, "a tap on the line"},
      {{{101, 30}}, false, "a tap just outside"},
      {{}, false, "no points"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Stroke> s(MakeStroke(c.stroke));
    s->m_bSelected = !c.selected;
    s->SelectByLasso(lasso.get());
    EXPECT_EQ(s->m_bSelected, c.selected) << c.what;
  }
}

// Parallel segments near each other are no meeting: a lasso made by a tap
// takes only what passes through that very point.
TEST(StrokeHitTest, ATapLassoTakesOnlyTheStrokesThroughItsPoint) {
  auto tap = Outline({{60, 20}});
  std::unique_ptr<Stroke> diagonal(MakeStroke({{0, 0}, {100, 100}}));
  diagonal->SelectByLasso(tap.get());
  EXPECT_FALSE(diagonal->m_bSelected) << "56 units from the line, inside its box";
  std::unique_ptr<Stroke> through(MakeStroke({{0, 0}, {120, 40}}));
  through->SelectByLasso(tap.get());
  EXPECT_TRUE(through->m_bSelected);
}

// The note prepares the lasso once for all its strokes; it must decide as
// trying every point and every pair of segments one by one does.
TEST(StrokeHitTest, TheNoteSelectsAsEachStrokeDecidesAlone) {
  std::vector<Point> star;
  for (int i = 0; i < 40; ++i) {
    const int r = i % 2 == 0 ? 300 : 120;
    star.push_back({int(400 + r * std::cos(i * M_PI / 20)), int(400 + r * std::sin(i * M_PI / 20))});
  }
  auto lasso = Outline(star);
  Note note;
  for (int y = 60; y < 760; y += 37) {
    for (int x = 60; x < 760; x += 41) {
      note.BeginStroke({x, y}, kPen);
      if ((x + y) % 3 != 0) note.AddPointToLast({x + 23, y + (x % 7) - 3});
      if ((x + y) % 5 == 0) note.AddPointToLast({x - 9, y + 30});
    }
  }
  note.SelectByLasso(lasso.get());
  int selected = 0, strokes = 0;
  for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    auto* s = dynamic_cast<Stroke*>(o);
    bool expected = false;
    for (const Point& p : PointsOf(*s)) expected = expected || lasso->ContainsPoint(p);
    const auto pts = PointsOf(*s);
    const auto outline = PointsOf(*lasso);
    for (size_t i = 1; i < pts.size(); ++i)
      for (size_t j = 1; j < outline.size(); ++j)
        expected = expected || SegmentsIntersect(pts[i - 1], pts[i], outline[j - 1], outline[j], true);
    EXPECT_EQ(s->m_bSelected, expected) << PointsOf(*s).front();
    selected += s->m_bSelected;
    ++strokes;
  }
  EXPECT_GT(selected, strokes / 5);
  EXPECT_LT(selected, strokes);
}

TEST(StrokeHitTest, NullLassoDeselects) {
  std::unique_ptr<Stroke> s(MakeStroke({{1, 1}, {2, 5}}));
  ASSERT_TRUE(s->m_bSelected);
  s->SelectByLasso(nullptr);
  EXPECT_FALSE(s->m_bSelected);
}

TEST(StrokeHitTest, OutlinesAtTheEdgeOfTheCoordinateRange) {
  // Moved ink can reach the ends of the 32-bit range; a lasso there still
  // tells inside from outside.
  const std::int32_t lo = INT32_MIN;
  auto square = Outline({{lo, 0}, {lo + 10, 0}, {lo + 10, 10}, {lo, 10}});
  EXPECT_TRUE(square->ContainsPoint({lo + 5, 5}));
  EXPECT_FALSE(square->ContainsPoint({lo + 11, 5}));
  std::unique_ptr<Stroke> inside(MakeStroke({{lo + 2, 2}, {lo + 8, 8}}));
  inside->SelectByLasso(square.get());
  EXPECT_TRUE(inside->m_bSelected);
}
