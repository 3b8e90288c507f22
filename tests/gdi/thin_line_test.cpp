/*
 * Draws solid and dashed lines of width 0 or 1 on small white surfaces and checks which pixels
 * were painted, against hand-written pixels and pictures, or against a slow reference that
 * computes the same line point by point. Lines are half-open: the start pixel is painted, the end
 * pixel is not, so joined segments meet without painting a corner twice. Each test creates the
 * surface, then the device context, then the pen scope; destruction runs backwards, so the old pen
 * is selected again while the context still exists.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "surface_fixture.h"

namespace {

struct ThinCase {
  // The line runs from a to b, and the order matters because b is the pixel left out; two equal
  // points therefore paint nothing.
  POINT a, b;
  std::vector<POINT> inked;  // every pixel the line paints
};

TEST(ThinLine, PaintsEveryPixelButTheLast) {
  const ThinCase cases[] = {
      {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {{6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {{3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
      {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
      {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {{5, 5}, {5, 5}, {}},
  };
  // Widths 0 and 1 must give the same pixels.
  for (int width : {0, 1}) {
    for (const ThinCase& c : cases) {
      TestSurface s(10, 10);
      DeviceContext dc(s.surface);
      PenScope pen(&dc, PS_SOLID, width, RGB(0, 0, 0));
      MoveToEx(&dc, c.a.x, c.a.y, nullptr);
      LineTo(&dc, c.b.x, c.b.y);
      // An untouched surface gives a grid of dots. Each row is 10 characters plus a newline, hence
      // the factor 11 below: pixel (2, 5) is character 57.
      std::string expected = TestSurface(10, 10).Grid(0, 0, 10, 10);
      for (POINT p : c.inked) expected[static_cast<size_t>(p.y * 11 + p.x)] = '#';
      EXPECT_EQ(s.Grid(0, 0, 10, 10), expected) << "width " << width << " from " << c.a.x << "," << c.a.y;
    }
  }
}

TEST(ThinLine, PolylineJoinsSegmentsAndLeavesOutOnlyTheFinalPixel) {
  TestSurface s(8, 8);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 1, RGB(255, 0, 0));
  const POINT pts[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  Polyline(&dc, pts, 4);
  EXPECT_EQ(s.Grid(0, 0, 8, 8),
            "........\n"
            ".#####..\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            "..####..\n"
            "........\n"
            "........\n");
  EXPECT_EQ(s.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dc.CurrentPosition(), (POINT{0, 0})) << "Polyline leaves the current position alone";
}

// The pixels of a one-pixel line: step i of the longer axis (the last one
// left out) puts the shorter one at round(i * minor / major), halves upward.
std::set<std::pair<int, int>> LinePixels(POINT a, POINT b) {
  // A set, because segments of a polyline may cross and name the same pixel again.
  std::set<std::pair<int, int>> out;
  // Offsets are computed as magnitudes and get their sign at the end, so halves round away from a
  // and direction matters: (0, 0) to (4, 2) includes (1, 1), while the way back includes (1, 0)
  // instead.
  const int dx = b.x - a.x, dy = b.y - a.y, adx = std::abs(dx), ady = std::abs(dy);
  const int major = std::max(adx, ady), minor = std::min(adx, ady);
  // With equal points major is 0 and the loop never runs, which also avoids dividing by zero.
  for (int i = 0; i < major; ++i) {
    const int m = (2 * i * minor + major) / (2 * major);
    const int ox = adx >= ady ? i : m, oy = adx >= ady ? m : i;
    out.emplace(a.x + (dx < 0 ? -ox : ox), a.y + (dy < 0 ? -oy : oy));
  }
  return out;
}

TEST(ThinLine, RandomPolylinesMatchTheLineDefinitionInsideTheClip) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(-10, 50), step(-12, 12);
  for (int round = 0; round < 300; ++round) {
    std::vector<POINT> pts{{coord(rng), coord(rng)}};
    for (int i = 0; i < 6; ++i) {
      const int k = round % 4 == 0 ? 5 : 1;  // short segments and long ones
      pts.push_back(POINT{pts.back().x + k * step(rng), pts.back().y + k * step(rng)});
    }
    TestSurface s(40, 40);
    DeviceContext dc(s.surface);
    dc.SetBaseClip(RECT{3, 4, 37, 35});
    PenScope pen(&dc, PS_SOLID, 1, RGB(0, 0, 0));
    Polyline(&dc, pts.data(), static_cast<int>(pts.size()));
    // The union over all segments; each joint is supplied by the segment starting there, so only
    // the last point can stay blank, unless another part of the path crosses it.
    std::set<std::pair<int, int>> expected;
    for (size_t i = 1; i < pts.size(); ++i) {
      const auto seg = LinePixels(pts[i - 1], pts[i]);
      expected.insert(seg.begin(), seg.end());
    }
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // The clip's right and bottom are exclusive: columns 3 to 36 and rows 4 to 34 may be
        // inked.
        const bool want = x >= 3 && x < 37 && y >= 4 && y < 35 && expected.count({x, y}) != 0;
        ASSERT_EQ(s.Inked(x, y), want) << "round " << round << " pixel " << x << "," << y;
      }
  }
}

// Rows and columns longer than the stamp tables, in both directions, from
// inside, across and outside the clip: the painted pixels and the dirty box.
TEST(ThinLine, LongRowsAndColumnsStopAtTheClipAndLeaveOutTheirLastPixel) {
  const RECT clip{3, 4, 37, 35};
  const std::pair<POINT, POINT> lines[] = {
      {{5, 10}, {30, 10}}, {{30, 10}, {5, 10}},  {{-20, 4}, {60, 4}},   {{60, 34}, {-20, 34}},
      {{10, 2}, {30, 2}},  {{37, 20}, {10, 20}}, {{10, 20}, {37, 20}},  {{12, 5}, {12, 30}},
      {{12, 30}, {12, 5}}, {{3, -9}, {3, 70}},   {{36, 70}, {36, -9}},  {{37, 5}, {37, 30}},
      {{20, 35}, {20, 12}}, {{20, 12}, {20, 35}}, {{-5, 20}, {2, 20}},
  };
  for (const auto& [a, b] : lines) {
    TestSurface s(40, 40);
    DeviceContext dc(s.surface);
    dc.SetBaseClip(clip);
    PenScope pen(&dc, PS_SOLID, 1, RGB(0, 0, 0));
    MoveToEx(&dc, a.x, a.y, nullptr);
    LineTo(&dc, b.x, b.y);
    // Starts inside out, so the first wanted pixel sets all four sides; if it stays that way,
    // nothing was visible and the dirty box must be empty.
    RECT box{40, 40, 0, 0};
    const auto all = LinePixels(a, b);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool want = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom && all.count({x, y});
        ASSERT_EQ(s.Inked(x, y), want) << a.x << "," << a.y << " to " << b.x << "," << b.y << " at " << x << "," << y;
        if (want)
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
      }
    EXPECT_EQ(dc.DirtyRect(), box.left < box.right ? box : RECT{}) << a.x << "," << a.y << " to " << b.x << "," << b.y;
  }
}

TEST(ThinLine, DashedPenLeavesGapsOfOnePixelHighDashes) {
  TestSurface s(40, 3);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_DASH, 1, RGB(0, 0, 0));
  MoveToEx(&dc, 0, 1, nullptr);
  LineTo(&dc, 40, 1);
  int inked = 0, gaps = 0;
  for (int x = 0; x < 40; ++x) {
    inked += s.Inked(x, 1) ? 1 : 0;
    // Counts the ends of dashes, so a blank before the first dash would not count as a gap.
    if (x > 0 && s.Inked(x - 1, 1) && !s.Inked(x, 1)) ++gaps;
    EXPECT_FALSE(s.Inked(x, 0) || s.Inked(x, 2));
  }
  EXPECT_GE(gaps, 3);
  EXPECT_GT(inked, 20);
  EXPECT_LT(inked, 40);

  // The pattern runs on across short LineTo steps, as in an outline path,
  // and MoveTo starts it again.
  TestSurface t(40, 3);
  DeviceContext dc2(t.surface);
  PenScope pen2(&dc2, PS_DASH, 1, RGB(0, 0, 0));
  MoveToEx(&dc2, 0, 1, nullptr);
  // Twenty steps of two pixels must equal the single 40-pixel line above, which fails if the dash
  // pattern restarts at each LineTo.
  for (int x = 2; x <= 40; x += 2) LineTo(&dc2, x, 1);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(t.Inked(x, 1), s.Inked(x, 1)) << x;
}

TEST(ThinLine, HugeAndFarCoordinatesAreClippedWithoutHarm) {
  TestSurface s(20, 20);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 1, RGB(0, 0, 0));
  // The main diagonal through the surface, from far outside to far outside.
  MoveToEx(&dc, -2000000000, -2000000000, nullptr);
  // The extent, 4,000,000,000 on each axis, does not fit a signed 32-bit integer, so LinePixels
  // cannot serve as the reference here; the expected pixels are simply (i, i).
  LineTo(&dc, 2000000000, 2000000000);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(s.Inked(i, i)) << i;
  EXPECT_EQ(s.CountInked(), 20);
  // Entirely outside, with extreme values of both signs.
  MoveToEx(&dc, INT32_MIN, INT32_MAX, nullptr);
  LineTo(&dc, INT32_MAX, INT32_MAX);
  LineTo(&dc, INT32_MAX, INT32_MIN);
  // Runs from the far upper right to a point still right of and above the surface, so the count
  // must stay at the diagonal's 20.
  LineTo(&dc, 25, -5);
  EXPECT_EQ(s.CountInked(), 20);
}

}  // namespace
