#include <gtest/gtest.h>

#include <limits>

#include "render/view_geometry.h"

namespace {

TEST(ViewGeometry, ZoomAboutCentreKeepsTheCentrePoint) {
  // Zoom in from 1.0, client 240 x 268, scroll (0, 0): note point (120, 134)
  // stays at the centre.
  EXPECT_EQ(ZoomAboutCentreScroll(Point{0, 0}, Size{240, 268}, 1.0, 2.0), (Point{120, 134}));
  EXPECT_EQ(ZoomAboutCentreScroll(Point{120, 134}, Size{240, 268}, 2.0, 1.0), (Point{0, 0}));
  // Zooming out near the origin asks for a negative scroll (clamped later by
  // the scroll-size update); -55 and -67 round toward zero to -54 and -66.
  EXPECT_EQ(ZoomAboutCentreScroll(Point{10, 0}, Size{240, 268}, 1.0, 0.5), (Point{-54, -66}));
  const ZoomChecks checks = ComputeZoomChecks(2.0, Size{480, 640}, Size{240, 268});
  EXPECT_TRUE(checks.zoom200);
  EXPECT_FALSE(checks.zoom100 || checks.zoom50 || checks.fitWidth || checks.fitHeight || checks.fitAll);
}

TEST(ViewGeometry, ZoomStaysWithinItsLimits) {
  EXPECT_EQ(ClampZoom(0.00001 * 0.5), 0.00001);
  EXPECT_EQ(ClampZoom(0.0), 0.00001);
  EXPECT_EQ(ClampZoom(kMaxZoom), kMaxZoom);
  // Zooming in forever ends at the maximum, from where zooming out halves.
  EXPECT_EQ(ClampZoom(1e9), kMaxZoom);
  EXPECT_EQ(ClampZoom(std::numeric_limits<double>::infinity()), kMaxZoom);
  EXPECT_EQ(ClampZoom(ClampZoom(kMaxZoom * 2.0) * 0.5), kMaxZoom / 2);
  // Zooming in at the maximum, or out at the minimum, keeps the position.
  EXPECT_EQ(ZoomAboutCentreScroll(Point{300, 400}, Size{240, 268}, kMaxZoom, kMaxZoom * 2.0), (Point{300, 400}));
  EXPECT_EQ(ZoomAboutCentreScroll(Point{3, 4}, Size{240, 268}, kMinZoom, kMinZoom * 0.5), (Point{3, 4}));
}

TEST(ViewGeometry, FitsAndTheirCheckMarks) {
  const Size client{240, 268};
  // Empty note: fit width is 1.0 with horizontal scroll 0.
  ZoomScroll z = FitWidthZoom(Size{0, 0}, client, 1.0, Point{30, 50});
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.scroll, (Point{0, 50}));
  z = FitHeightZoom(Size{0, 0}, client, 1.0, Point{30, 50});
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.scroll, (Point{30, 0}));
  // Fit width keeps the vertical centre: (0.5 / 1) * (100 + 134) - 134 = -17,
  // rounded the shared way to -16.
  z = FitWidthZoom(Size{480, 320}, client, 1.0, Point{0, 100});
  EXPECT_EQ(z.zoom, 0.5);
  EXPECT_EQ(z.scroll, (Point{0, -16}));
  // Fit all: fitW 0.5, fitH 0.8375.
  z = FitAllZoom(Size{480, 320}, client);
  EXPECT_EQ(z.zoom, 0.5);
  EXPECT_EQ(z.scroll, (Point{0, 0}));
  const FitMarks m = ComputeFitMarks(Size{480, 320}, client);
  EXPECT_EQ(m.fitW, 0.5);
  EXPECT_EQ(m.fitH, 268.0 / 320.0);
  EXPECT_EQ(m.fitAll, 0.5);
  const ZoomChecks c = ComputeZoomChecks(0.5, Size{480, 320}, client);
  EXPECT_TRUE(c.zoom50 && c.fitWidth && c.fitAll);
  EXPECT_FALSE(c.zoom100 || c.zoom200 || c.fitHeight);
  // One-dimensional extents and the empty note.
  EXPECT_EQ(FitAllZoom(Size{0, 134}, client).zoom, 2.0);
  EXPECT_EQ(FitAllZoom(Size{480, 0}, client).zoom, 0.5);
  EXPECT_EQ(FitAllZoom(Size{0, 0}, client).zoom, 1.0);
  EXPECT_EQ(ComputeFitMarks(Size{0, 134}, client).fitAll, 2.0);
  EXPECT_EQ(ComputeFitMarks(Size{480, 0}, client).fitAll, 0.5);
  EXPECT_EQ(ComputeFitMarks(Size{0, 0}, client).fitAll, 1.0);
}

TEST(ViewGeometry, FitSelectionCentresTheLasso) {
  const Size client{240, 268};
  ZoomScroll z;
  EXPECT_FALSE(FitSelectionZoom(Rect{10, 10, 10, 10}, client, z)) << "no width and no height";
  ASSERT_TRUE(FitSelectionZoom(Rect{10, 20, 130, 80}, client, z));
  EXPECT_EQ(z.zoom, 2.0);  // min(240 / 120, 268 / 60)
  // x = 70 * 2 - 120, y = 50 * 2 - 134, truncated.
  EXPECT_EQ(z.scroll, (Point{20, -34}));
  ASSERT_TRUE(FitSelectionZoom(Rect{10, 20, 10, 87}, client, z));
  EXPECT_EQ(z.zoom, 4.0);  // 268 / 67
  // (20 + 87) / 2 = 53 (integer halving): 53 * 4 - 134 = 78.
  EXPECT_EQ(z.scroll, (Point{-80, 78}));
  ASSERT_TRUE(FitSelectionZoom(Rect{0, 5, 7, 5}, client, z));
  EXPECT_EQ(z.zoom, 240.0 / 7.0);
  // 3 * 34.28... - 120 = -17.14 truncates toward zero to -17.
  EXPECT_EQ(z.scroll.x, -17);
}

TEST(ViewGeometry, ScrollableSizeAndPositionLimits) {
  EXPECT_EQ(ScrollTotal(Size{240, 100}, Size{240, 268}, 1.0, false), (Size{510, 402}));
  EXPECT_EQ(ScrollTotal(Size{240, 100}, Size{240, 268}, 1.0, true), (Size{240, 100}));
  // At zoom 2 the extent doubles and the margin halves: 480 + 135, 201 + 151.
  EXPECT_EQ(ScrollTotal(Size{240, 101}, Size{240, 268}, 2.0, false), (Size{615, 353}));
  // 0.3 x 101 = 30.3 truncated.
  EXPECT_EQ(ScrollTotal(Size{240, 101}, Size{240, 268}, 0.3, true), (Size{72, 30}));
  EXPECT_EQ(ClampScroll(Point{-5, 900}, Size{510, 402}), (Point{0, 402}));
  EXPECT_EQ(ClampScroll(Point{5, 9}, Size{510, 402}), (Point{5, 9}));
  EXPECT_EQ(ClampToScrollRange(Point{400, 300}, Size{510, 402}, Size{240, 268}), (Point{270, 134}));
  EXPECT_EQ(ClampToScrollRange(Point{400, 300}, Size{100, 100}, Size{240, 268}), (Point{0, 0}));
  // Ink far left of the paper gives a total near the most negative int;
  // taking the client from it must not wrap into a huge range.
  EXPECT_EQ(ClampToScrollRange(Point{5, 5}, Size{INT32_MIN + 3, 10}, Size{240, 268}), (Point{0, 0}));
  EXPECT_EQ(ClampToScrollRange(Point{INT32_MAX, 5}, Size{INT32_MAX, 10}, Size{-240, 268}), (Point{INT32_MAX, 0}));
  // Absurd zooms saturate instead of overflowing.
  EXPECT_EQ(ScrollTotal(Size{1000000, 1000000}, Size{240, 268}, 1e9, true).cx, INT32_MAX);
}

}  // namespace
