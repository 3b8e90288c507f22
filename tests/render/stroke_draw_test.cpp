#include <gtest/gtest.h>

#include "render_test_util.h"

namespace {

std::vector<Point> Zigzag(int n) {
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) pts.push_back(Point{i, (i % 2) * 3});
  return pts;
}

TEST(StrokeDraw, OnePolylinePerBlockJoinedByTheCarriedPoint) {
  for (int n : {64, 65, 130}) {
    auto s = MakeStroke(Zigzag(n));
    RecordingDC dc;
    s->Draw(dc.Dc(), Point{0, 0}, 1.0, 1);
    std::vector<size_t> sizes;
    for (const GdiCall& c : dc.calls) {
      ASSERT_EQ(c.kind, GdiOp::Polyline);
      sizes.push_back(c.points.size());
    }
    if (n == 64) {
      EXPECT_EQ(sizes, (std::vector<size_t>{64}));
    }
    if (n == 65) {
      ASSERT_EQ(sizes, (std::vector<size_t>{64, 2}));
      EXPECT_EQ(dc.calls[1].points, Pts({{63, 3}, {64, 0}})) << "from point 64 to point 65";
    }
    if (n == 130) {
      EXPECT_EQ(sizes, (std::vector<size_t>{64, 65, 3}));
    }
  }
}

TEST(StrokeDraw, DotsAreDiscsAndOnlySingleBlocksAreDots) {
  // Three equal points in one block: a dot, the wide pen's round end at P.
  auto dot = MakeStroke({{10, 20}, {10, 20}, {10, 20}}, PenStyle{4, 0, 0});
  RecordingDC dc;
  const HPEN wide = CreatePen(PS_SOLID, 4, 0);
  dc.Dc().SelectObject(wide);
  dc.Clear();
  dot->Draw(dc.Dc(), Point{0, 0}, 1.0, 4);
  EXPECT_EQ(Describe(dc.calls), "MoveTo 10,20\nLineTo 10,20\n");
  dc.Clear();
  dot->Draw(dc.Dc(), Point{0, 0}, 2.0, 4);
  EXPECT_EQ(Describe(dc.calls), "MoveTo 20,40\nLineTo 20,40\n");
  dc.Dc().SelectObject(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  DeleteObject(wide);
  dc.Clear();
  // A selected tap is outlined by the square 5 pixels round its point.
  dot->DrawHighlight(dc.Dc(), Point{0, 0}, 2.0, 5);
  EXPECT_EQ(Describe(dc.calls), "MoveTo 15,35\nLineTo 25,35\nLineTo 25,45\nLineTo 15,45\nLineTo 15,35\n");
  dc.Clear();
  dot->DrawLive(dc.Dc(), Point{0, 0}, 1.0);
  EXPECT_EQ(Describe(dc.calls), "Polyline 3 10,20 10,20 10,20\n") << "live drawing has no dot form";

  // With a one-pixel pen a line of length 0 would paint nothing, so the dot
  // is the one pixel at P.
  dc.Clear();
  dot->Draw(dc.Dc(), Point{0, 0}, 1.0, 1);
  EXPECT_EQ(Describe(dc.calls), "MoveTo 10,20\nLineTo 11,20\n");

  // Two blocks of equal points are not a dot.
  auto twoBlocks = MakeStroke(std::vector<Point>(70, Point{5, 5}));
  dc.Clear();
  twoBlocks->Draw(dc.Dc(), Point{0, 0}, 1.0, 4);
  ASSERT_EQ(dc.CallsOf(GdiOp::Polyline).size(), 2u);
  EXPECT_TRUE(dc.CallsOf(GdiOp::MoveTo).empty());

  // One point: a dot for Draw, nothing for DrawLive.
  auto single = MakeStroke({{3, 4}});
  dc.Clear();
  single->DrawLive(dc.Dc(), Point{0, 0}, 1.0);
  EXPECT_TRUE(dc.calls.empty());
}

TEST(StrokeDraw, TransformScalesRoundsAndTruncatesTheBlockOrigin) {
  struct Case {
    double sx, sy;
    Point offset;
    double zoom;
    Point origin;
    Point note, device;
  };
  const Case cases[] = {
      {1.0, 1.0, {0, 0}, 2.0, {-10, -20}, {7, 3}, {4, -14}},
      {1.0, 1.0, {0, 0}, 0.5, {0, 0}, {3, -3}, {2, -1}},       // 1.5 -> 2, -1.5 -> -1
      {2.0, 0.5, {3, -3}, 1.5, {0, 0}, {10, 10}, {34, 4}},     // offset 4.5 -> 4, -4.5 -> -4
  };
  for (const Case& c : cases) {
    auto s = MakeStroke({c.note, Point{c.note.x + 100, c.note.y}});
    s->m_dScaleX = c.sx;
    s->m_dScaleY = c.sy;
    s->m_ptOffset = c.offset;
    RecordingDC dc;
    s->Draw(dc.Dc(), c.origin, c.zoom, 1);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].points[0], (POINT{c.device.x, c.device.y})) << c.note.x << "," << c.note.y;
  }
  // Absurd zooms: the rounding saturates, then the origin is added.
  auto s = MakeStroke({{7, -3}, {8, 0}});
  RecordingDC dc;
  s->Draw(dc.Dc(), Point{-5, 5}, 1e12, 1);
  ASSERT_EQ(dc.calls.size(), 1u);
  EXPECT_EQ(dc.calls[0].points, Pts({{INT32_MAX - 5, INT32_MIN + 5}, {INT32_MAX - 5, 5}}));
}

TEST(StrokeDraw, HighlightOutlineOfAVerticalStroke) {
  auto s = MakeStroke({{0, 0}, {0, 10}});
  RecordingDC dc;
  s->DrawHighlight(dc.Dc(), Point{0, 0}, 1.0, 5);
  EXPECT_EQ(Describe(dc.calls),
            "MoveTo 5,0\nLineTo 0,-5\nLineTo -5,0\n"
            "LineTo -5,10\nLineTo -5,10\n"
            "LineTo 0,15\nLineTo 5,10\n"
            "LineTo 5,10\nLineTo 5,0\n"
            "LineTo 5,0\n");
}

TEST(StrokeDraw, NegativeOffsetsComeOutOnePixelShorter) {
  // Horizontal: offset (0, -4), since -5 + 0.5 truncates to -4.
  auto s = MakeStroke({{0, 0}, {10, 0}});
  RecordingDC dc;
  s->DrawHighlight(dc.Dc(), Point{0, 0}, 1.0, 5);
  EXPECT_EQ(Describe(dc.calls),
            "MoveTo 0,-4\nLineTo -4,0\nLineTo 0,4\n"
            "LineTo 10,4\nLineTo 10,4\n"
            "LineTo 14,0\nLineTo 10,-4\n"
            "LineTo 10,-4\nLineTo 0,-4\n"
            "LineTo 0,-4\n");
}

TEST(StrokeDraw, HighlightCarriesOffsetsAcrossBlocksWithCapsOnlyAtTheEnds) {
  // A straight vertical stroke of 66 points: two blocks.
  std::vector<Point> pts;
  for (int i = 0; i < 66; ++i) pts.push_back(Point{0, i});
  auto s = MakeStroke(pts);
  RecordingDC dc;
  s->DrawHighlight(dc.Dc(), Point{0, 0}, 1.0, 5);
  const std::vector<GdiCall> moves = dc.CallsOf(GdiOp::MoveTo);
  // First block: starts at its cap, jumps from one side to the other at its
  // end. Second block: starts on the far side of the carried point.
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].points[0], (POINT{5, 0}));
  EXPECT_EQ(moves[1].points[0], (POINT{5, 63}));
  EXPECT_EQ(moves[2].points[0], (POINT{-5, 63}));
  // The pointed cap beyond the end, (0, 65 + 5), appears once, in the second block.
  int caps = 0;
  for (const GdiCall& c : dc.CallsOf(GdiOp::LineTo)) caps += c.points[0] == POINT{0, 70} ? 1 : 0;
  EXPECT_EQ(caps, 1);
  // A repeated first point takes the offset of the first real segment.
  auto rep = MakeStroke({{0, 0}, {0, 0}, {0, 10}});
  dc.Clear();
  rep->DrawHighlight(dc.Dc(), Point{0, 0}, 1.0, 5);
  EXPECT_EQ(dc.calls[0].points[0], (POINT{5, 0}));
}

}  // namespace
