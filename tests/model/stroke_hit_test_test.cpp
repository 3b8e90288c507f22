#include <gtest/gtest.h>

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
      {{{50, 50}, {50, 50}}, true, "two equal points inside"},
      {{{50, 50}}, false, "a tap inside"},
      {{}, false, "no points"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Stroke> s(MakeStroke(c.stroke));
    s->m_bSelected = !c.selected;
    s->SelectByLasso(lasso.get());
    EXPECT_EQ(s->m_bSelected, c.selected) << c.what;
  }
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
