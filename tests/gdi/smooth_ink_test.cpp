#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/gdi/area_coverage.h"
#include "platform/gdi/smooth_raster.h"
#include "surface_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Independent reference: the area of the union of a polyline's discs and
// segment rectangles inside a pixel, integrated over thin columns. On each
// column every shape is one interval of y; the union of the intervals is
// measured exactly within the pixel's rows.
struct Capsules {
  std::vector<POINT> pts;
  int width;

  double Centre(LONG v) const { return v - (width % 2 == 0 ? 0.5 : 0.0); }

  double Area(int px, int py) const {
    const double r = std::max(width, 1) / 2.0;
    constexpr int kStrips = 96;
    double area = 0.0;
    std::vector<std::pair<double, double>> spans;
    for (int i = 0; i < kStrips; ++i) {
      const double x = px - 0.5 + (i + 0.5) / kStrips;
      spans.clear();
      for (size_t k = 0; k < pts.size(); ++k) {
        const double cx = Centre(pts[k].x), cy = Centre(pts[k].y);
        if (std::fabs(x - cx) < r) {
          const double h = std::sqrt(r * r - (x - cx) * (x - cx));
          spans.emplace_back(cy - h, cy + h);
        }
        if (k == 0) continue;
        // Rectangle: points a + u t + v n with u in [0, len], v in [-r, r].
        const double ax = Centre(pts[k - 1].x), ay = Centre(pts[k - 1].y);
        const double dx = cx - ax, dy = cy - ay, len = std::hypot(dx, dy);
        if (len == 0) continue;
        const double tx = dx / len, ty = dy / len;
        // On the column, u = (x-ax) tx + (y-ay) ty and v = (y-ay) tx - (x-ax) ty
        // are linear in y: intersect the two bands.
        double lo = -1e9, hi = 1e9;
        auto band = [&](double c0, double c1, double mn, double mx) {  // mn <= c0 + c1 y <= mx
          if (c1 == 0) {
            if (c0 < mn || c0 > mx) hi = lo - 1;
            return;
          }
          double a = (mn - c0) / c1, b = (mx - c0) / c1;
          if (a > b) std::swap(a, b);
          lo = std::max(lo, a);
          hi = std::min(hi, b);
        };
        band((x - ax) * tx - ay * ty, ty, 0, len);
        band(-(x - ax) * ty - ay * tx, tx, -r, r);
        if (lo < hi) spans.emplace_back(lo, hi);
      }
      std::sort(spans.begin(), spans.end());
      double covered = 0, end = py - 0.5;
      for (auto [a, b] : spans) {
        a = std::max(a, end);
        b = std::min(b, py + 0.5);
        if (b > a) {
          covered += b - a;
          end = b;
        }
      }
      area += covered / kStrips;
    }
    return area;
  }
};

struct SmoothOn {
  SmoothOn() { SetSmoothInk(true); }
  ~SmoothOn() { SetSmoothInk(false); }
};

// The red level of an ink pixel of pure blue over white: 255 less the share.
int Share255(const TestSurface& s, int x, int y) { return 255 - static_cast<int>(s.At(x, y) & 0xFF); }

TEST(SmoothInk, ExactAreasOfSmallCases) {
  struct Case {
    const char* what;
    double value, expected;
  };
  const Case cases[] = {
      {"unit disc in its own pixel", DiscPixelArea(0, 0, 0.5, 0, 0), kPi / 4},
      {"big disc covers a pixel inside it", DiscPixelArea(0, 0, 5, 2, -2), 1.0},
      {"disc does not reach a far pixel", DiscPixelArea(0, 0, 2, 3, 0), 0.0},
      {"disc of radius 1 on a pixel corner: a quarter of it", DiscPixelArea(0.5, 0.5, 1, 0, 0), kPi / 4},
      {"body along a row, inside", BodyPixelArea(0, 0, 10, 0, 0.5, 5, 0), 1.0},
      {"body along a row, its square start", BodyPixelArea(0, 0, 10, 0, 0.5, 0, 0), 0.5},
      {"body 2 wide on a pixel edge", BodyPixelArea(0, -0.5, 10, -0.5, 1, 4, 0), 1.0},
      {"body beside a row", BodyPixelArea(0, 0, 10, 0, 0.5, 5, 1), 0.0},
      {"diagonal body: a pixel its centre line crosses corner to corner", BodyPixelArea(-5, -5, 5, 5, 0.5, 0, 0),
       // the band |x - y| <= 1/sqrt(2) leaves two corner triangles out
       1.0 - (1.0 - std::sqrt(0.5)) * (1.0 - std::sqrt(0.5))},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;
}

TEST(SmoothInk, DiscAreasSumToTheWholeDisc) {
  for (double r : {0.5, 1.0, 1.5, 2.3, 7.0}) {
    const double cx = 0.3, cy = -0.2;
    double sum = 0;
    for (int y = -9; y <= 9; ++y)
      for (int x = -9; x <= 9; ++x) sum += DiscPixelArea(cx, cy, r, x, y);
    EXPECT_NEAR(sum, kPi * r * r, 1e-9) << r;
  }
}

// Draws the polyline smoothly in blue on white and compares every pixel's
// share with the reference area: the number of edge pixels (neither paper
// nor full ink by the reference) and of those off by more than `close`
// 255ths, and the worst difference anywhere.
struct Comparison {
  int edge = 0, off = 0, worst = 0;
};
Comparison CompareWithReference(const Capsules& c, int size, int close) {
  TestSurface s(size, size);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, c.width, RGB(0, 0, 255));
  Polyline(&dc, c.pts.data(), static_cast<int>(c.pts.size()));
  Comparison out;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int want = static_cast<int>(std::lround(std::min(1.0, c.Area(x, y)) * 255));
      const int diff = std::abs(Share255(s, x, y) - want);
      out.worst = std::max(out.worst, diff);
      if (want == 0 || want == 255) continue;
      ++out.edge;
      out.off += diff > close ? 1 : 0;
    }
  return out;
}

// One segment with its round ends: from the tables (short steps up to the
// widest tabled pen) and from the general routine (long ones, wider pens),
// both centrings.
TEST(SmoothInk, SegmentPixelsHoldTheExactCoveredShare) {
  SmoothOn on;
  const Capsules cases[] = {
      {{{10, 10}, {13, 12}}, 1}, {{{10, 10}, {30, 17}}, 1}, {{{20, 8}, {20, 30}}, 1}, {{{10, 10}, {14, 6}}, 2},
      {{{6, 30}, {33, 9}}, 2},   {{{12, 12}, {17, 19}}, 3}, {{{8, 20}, {31, 26}}, 5}, {{{20, 20}, {20, 20}}, 6},
      {{{14, 16}, {20, 22}}, 9}, {{{10, 12}, {26, 30}}, 11}, {{{20, 19}, {24, 21}}, 40}};
  for (const Capsules& c : cases) {
    const Comparison cmp = CompareWithReference(c, 40, 2);
    EXPECT_LE(cmp.worst, 2) << "width " << c.width << " from (" << c.pts[0].x << ", " << c.pts[0].y << ")";
    EXPECT_GT(cmp.edge, 0);
  }
}

// Polylines of short steps and long jumps: where the pen turns, shapes of
// two segments share a pixel and their union is measured by the pixel's
// sample points, close to the exact share.
TEST(SmoothInk, PolylinePixelsHoldTheCoveredShare) {
  SmoothOn on;
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(4, 44), step(-6, 6);
  for (int width : {1, 2, 3, 4, 7, 40}) {
    Comparison all;
    for (int trial = 0; trial < 3; ++trial) {
      Capsules c{{}, width};
      c.pts.push_back(POINT{coord(rng), coord(rng)});
      for (int i = 0; i < 6; ++i) {
        const POINT last = c.pts.back();
        c.pts.push_back(i % 3 == 2 ? POINT{coord(rng), coord(rng)} : POINT{last.x + step(rng), last.y + step(rng)});
      }
      const Comparison cmp = CompareWithReference(c, 48, 3);
      all.edge += cmp.edge;
      all.off += cmp.off;
      all.worst = std::max(all.worst, cmp.worst);
    }
    EXPECT_GT(all.edge, 100);
    EXPECT_LE(all.off, all.edge * 8 / 100) << "width " << width << ", worst " << all.worst;
  }
}

// Where a line crosses itself, turns back along itself or turns sharply,
// parts of one pixel are covered by shapes of different segments; the pixel
// holds the share of their union, not the larger of the two, which would
// leave a light seam along the overlap.
TEST(SmoothInk, OverlappingPartsOfOneLineCoverTheirUnion) {
  SmoothOn on;
  const Capsules cases[] = {
      {{{6, 8}, {34, 30}, {30, 6}, {8, 33}}, 1},    // crossings
      {{{5, 20}, {33, 23}, {6, 21}}, 1},            // back along itself at a slant
      {{{6, 30}, {20, 6}, {34, 30}}, 1},            // a sharp turn
      {{{5, 12}, {34, 12}, {5, 13}, {34, 14}}, 2},  // zigzag a pixel apart
      {{{6, 8}, {34, 30}, {30, 6}, {8, 33}}, 3},
      {{{5, 20}, {33, 22}, {6, 23}}, 4},
  };
  for (const Capsules& c : cases) {
    const Comparison cmp = CompareWithReference(c, 40, 3);
    EXPECT_LE(cmp.worst, 12) << "width " << c.width << " from (" << c.pts[0].x << ", " << c.pts[0].y << ")";
  }
}

// A line across a large image is gathered in bands of rows; where one band
// meets the next the pixels hold their shares as anywhere else.
TEST(SmoothInk, LongLinesOverLargeImagesKeepTheirShareAcrossBands) {
  SmoothOn on;
  TestSurface s(2100, 1100);
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 3, RGB(0, 0, 255));
  const Capsules c{{{10, 10}, {2090, 1090}}, 3};
  Polyline(&dc, c.pts.data(), 2);
  int worst = 0, checked = 0;
  for (int y = 490; y < 1060; y += 1) {
    const int x0 = 10 + (y - 10) * 2080 / 1080;
    for (int x = x0 - 5; x <= x0 + 5; ++x, ++checked)
      worst = std::max(worst, std::abs(Share255(s, x, y) - static_cast<int>(std::lround(c.Area(x, y) * 255))));
  }
  EXPECT_LE(worst, 2);
  EXPECT_GT(checked, 5000);
}

TEST(SmoothInk, BlendsOverWhatLiesUnder) {
  SmoothOn on;
  TestSurface s(20, 12);
  for (auto& p : s.pixels) p = 0xFF204080;  // RGB(0x20, 0x40, 0x80)
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 1, RGB(200, 100, 0));
  const POINT pts[2] = {{3, 5}, {15, 5}};
  Polyline(&dc, pts, 2);
  // Pixel (9, 5) is wholly covered; the half-disc end at (15, 5) covers
  // 0.5 + pi / 8 of its pixel.
  EXPECT_EQ(s.At(9, 5), RGB(200, 100, 0));
  const double a = 0.5 + kPi / 8;
  const COLORREF end = s.At(15, 5);
  EXPECT_NEAR(static_cast<double>(end & 0xFF), 0x20 + (200 - 0x20) * a, 1.0);
  EXPECT_NEAR(static_cast<double>((end >> 8) & 0xFF), 0x40 + (100 - 0x40) * a, 1.0);
  EXPECT_NEAR(static_cast<double>((end >> 16) & 0xFF), 0x80 * (1 - a), 1.0);
  EXPECT_EQ(s.At(9, 4), RGB(0x20, 0x40, 0x80)) << "the rows beside a thin line stay as they were";
}

TEST(SmoothInk, SixteenBitSurfacesBlendToo) {
  SmoothOn on;
  std::vector<std::uint16_t> bits(16 * 8, 0xFFFF);
  PixelSurface surface{bits.data(), 16, 8, 32, PixelFormat::Rgb565BottomUp};
  DeviceContext dc(surface);
  PenScope pen(&dc, PS_SOLID, 3, RGB(0, 0, 0));
  const POINT pts[2] = {{3, 3}, {12, 3}};
  Polyline(&dc, pts, 2);
  EXPECT_EQ(ReadPixel(surface, 7, 3), RGB(0, 0, 0));
  // Rows 1.5 up and down the centre: rows 2 to 4 whole, rows 1 and 5 untouched
  // away from the ends, and the end disc's edge pixel grey.
  EXPECT_EQ(ReadPixel(surface, 7, 2), RGB(0, 0, 0));
  EXPECT_EQ(ReadPixel(surface, 7, 1), RGB(255, 255, 255));
  const COLORREF edge = ReadPixel(surface, 13, 2);
  const double share = DiscPixelArea(12, 3, 1.5, 13, 2);
  EXPECT_NEAR(static_cast<double>(edge & 0xFF), 255 * (1 - share), 5.0);
  EXPECT_GT(edge & 0xFF, 0u);
  EXPECT_LT(edge & 0xFF, 255u);
}

TEST(SmoothInk, RulingLinesAlongRowsAndColumnsKeepWholePixels) {
  for (int width : {1, 2, 3}) {
    TestSurface aliased(30, 30), smooth(30, 30);
    for (TestSurface* s : {&aliased, &smooth}) {
      SetSmoothInk(s == &smooth);
      DeviceContext dc(s->surface);
      PenScope pen(&dc, PS_SOLID, width, RGB(0, 128, 255));
      MoveToEx(&dc, 0, 10, nullptr);
      LineTo(&dc, 30, 10);
      MoveToEx(&dc, 12, 0, nullptr);
      LineTo(&dc, 12, 30);
    }
    SetSmoothInk(false);
    EXPECT_EQ(aliased.pixels, smooth.pixels) << width;
  }
}

TEST(SmoothInk, OffDrawsTheAliasedPixels) {
  // The same polyline with the mode switched on and then off again gives
  // today's pixels: only pure ink and paper colours.
  const std::vector<POINT> pts = {{5, 5}, {20, 9}, {9, 25}, {26, 26}};
  TestSurface s(32, 32);
  {
    SmoothOn on;
  }
  DeviceContext dc(s.surface);
  PenScope pen(&dc, PS_SOLID, 3, RGB(0, 0, 255));
  Polyline(&dc, pts.data(), 4);
  for (std::uint32_t p : s.pixels) EXPECT_TRUE(p == 0xFFFFFFFFu || p == 0xFF0000FFu) << std::hex << p;
}

TEST(SmoothInk, RepeatedPolylinesWithinOneCallDoNotDarkenJoints) {
  // A path that doubles back over itself covers its pixels once.
  SmoothOn on;
  TestSurface once(24, 12), twice(24, 12);
  {
    DeviceContext dc(once.surface);
    PenScope pen(&dc, PS_SOLID, 2, RGB(0, 0, 255));
    const POINT pts[2] = {{4, 6}, {19, 6}};
    Polyline(&dc, pts, 2);
  }
  {
    DeviceContext dc(twice.surface);
    PenScope pen(&dc, PS_SOLID, 2, RGB(0, 0, 255));
    const POINT pts[4] = {{4, 6}, {19, 6}, {4, 6}, {19, 6}};
    Polyline(&dc, pts, 4);
  }
  EXPECT_EQ(once.pixels, twice.pixels);
}

}  // namespace
