/*
 * Draws lines with wide pens on small test surfaces and checks the painted pixels, some against
 * pictures written as text and some against a shape worked out here. InPolyline is that second
 * shape: it asks InDisc about the vertices and InBody about the segments, and the random test
 * compares its answer with the surface pixel by pixel. The last two tests use coordinates near the
 * 32-bit limits and a pen far larger than the surface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/gdi/raster_stamps.h"
#include "surface_fixture.h"

namespace {

// Independent statement of a wide pen's shape: a pixel is painted when it
// lies in the disc of the pen's width around some vertex, or in the
// rectangle of that width along some segment. Even widths are centred half a
// pixel up and left of the vertex pixel. Exact integer arithmetic, with every
// length doubled.
bool InDisc(std::int64_t px, std::int64_t py, POINT v, int w) {
  // In doubled units the half-pixel shift of an even width is exactly 1. For width 4 and a vertex
  // at x = 3, pixels 1 to 4 give ux = -3, -1, 1, 3, which is symmetric.
  const int e = w % 2 == 0 ? 1 : 0;
  const std::int64_t ux = 2 * (px - v.x) + e, uy = 2 * (py - v.y) + e;
  // The doubled radius is w itself. For width 5, two rows above the centre uy is -4, which leaves
  // ux * ux <= 9, so three pixels are painted.
  return ux * ux + uy * uy <= std::int64_t(w) * w;
}

bool InBody(std::int64_t px, std::int64_t py, POINT a, POINT b, int w) {
  const int e = w % 2 == 0 ? 1 : 0;
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // With no length, along and across are both 0 and the test below would accept every pixel;
  // InDisc alone covers a repeated point.
  if (len2 == 0) return false;
  const std::int64_t ux = 2 * (px - a.x) + e, uy = 2 * (py - a.y) + e;
  const std::int64_t along = ux * dx + uy * dy, across = ux * dy - uy * dx;
  // Since ux and uy are doubled, the far end of the segment lies at 2 * len2. Squaring across
  // keeps the width test free of a square root.
  return along >= 0 && along <= 2 * len2 && across * across <= std::int64_t(w) * w * len2;
}

bool InPolyline(int x, int y, const std::vector<POINT>& pts, int w) {
  for (size_t i = 0; i < pts.size(); ++i) {
    if (InDisc(x, y, pts[i], w)) return true;
    if (i > 0 && InBody(x, y, pts[i - 1], pts[i], w)) return true;
  }
  return false;
}

TEST(WideLine, RoundEndsOfAHorizontalLine) {
  TestSurface s(16, 8);
  DeviceContext dc(s.surface);
  const HPEN pen = CreatePen(PS_SOLID, 4, RGB(0, 0, 255));
  SelectObject(&dc, pen);
  MoveToEx(&dc, 3, 3, nullptr);
  LineTo(&dc, 11, 3);
  EXPECT_EQ(s.Grid(0, 0, 16, 8),
            "................\n"
            "..##########....\n"
            ".############...\n"
            ".############...\n"
            "..##########....\n"
            "................\n"
            "................\n"
            "................\n");
  EXPECT_EQ(s.At(11, 3), RGB(0, 0, 255)) << "a wide pen paints its end point";
  // GDI wants a pen out of the device context before it is deleted, so a stock pen takes its place
  // first.
  SelectObject(&dc, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  DeleteObject(pen);
}

TEST(WideLine, OddWidthIsCentredOnThePixel) {
  TestSurface s(9, 9);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 5, RGB(0, 0, 0));
  MoveToEx(&dc, 4, 4, nullptr);
  LineTo(&dc, 4, 4);
  EXPECT_EQ(s.Grid(0, 0, 9, 9),
            ".........\n"
            ".........\n"
            "...###...\n"
            "..#####..\n"
            "..#####..\n"
            "..#####..\n"
            "...###...\n"
            ".........\n"
            ".........\n");
}

TEST(WideLine, PolylineIsExactlyTheUnionOfDiscsAndSegmentRectangles) {
  std::mt19937 rng(1234);
  // The surface covers 0 to 39, so some vertices fall outside it and their discs reach in only
  // partly.
  std::uniform_int_distribution<int> coord(-6, 46), step(-7, 7), count(2, 7);
  for (int w = 2; w <= 11; ++w) {
    for (int round = 0; round < 40; ++round) {
      std::vector<POINT> pts;
      POINT p{coord(rng), coord(rng)};
      const int n = count(rng);
      for (int i = 0; i < n; ++i) {
        pts.push_back(p);
        // Short and long, axis-aligned and diagonal, repeated points too.
        const int k = round % 3 == 0 ? 4 : 1;
        // Every third round multiplies the steps by 4, up to 28 pixels; every fifth keeps y fixed,
        // so all its segments are horizontal.
        p = POINT{p.x + k * step(rng), p.y + (round % 5 == 0 ? 0 : k * step(rng))};
      }
      TestSurface s(40, 40);
      DeviceContext dc(s.surface);
      PenScope pen(&dc, PS_SOLID, w, RGB(0, 0, 0));
      Polyline(&dc, pts.data(), static_cast<int>(pts.size()));
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          ASSERT_EQ(s.Inked(x, y), InPolyline(x, y, pts, w))
              << "width " << w << " round " << round << " pixel " << x << "," << y;
    }
  }
}

TEST(WideLine, ClipsToTheClipBoxWhateverTheCoordinates) {
  TestSurface s(30, 30);
  DeviceContext dc(s.surface);
  dc.SetBaseClip(RECT{5, 5, 25, 25});
  PenScope pen(&dc, PS_SOLID, 7, RGB(0, 0, 0));
  // The first segment is 4000000000 long, more than a 32-bit difference can hold, and must still
  // paint row 15 across the clip box.
  const POINT pts[] = {{-2000000000, 15}, {2000000000, 15}, {15, INT32_MAX}, {INT32_MIN, INT32_MIN}, {15, 15}};
  Polyline(&dc, pts, 5);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool outside = x < 5 || y < 5 || x >= 25 || y >= 25;
      ASSERT_FALSE(outside && s.Inked(x, y)) << x << "," << y;
    }
  for (int x = 5; x < 25; ++x) EXPECT_TRUE(s.Inked(x, 15)) << x;
}

TEST(WideLine, EnormousPenCoversTheClipWithoutATableOfItsSize) {
  TestSurface s(20, 20);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 2000000000, RGB(0, 0, 0));
  MoveToEx(&dc, 10, 10, nullptr);
  LineTo(&dc, 11, 10);
  // All 20 * 20 pixels are inked.
  EXPECT_EQ(s.CountInked(), 400);
  // Row by row the wide discs agree with the tables of the narrow ones.
  for (int w = 1; w < 60; ++w)
    for (int r = 0; r < w; ++r) {
      const DiscRow a = DiscRows(w)[r], b = DiscRowAt(w, r);
      ASSERT_TRUE(a.left == b.left && a.right == b.right) << w << " " << r;
    }
}

}  // namespace
