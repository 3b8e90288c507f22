/*
 * Checks the integer geometry of the model with tables of inputs and wanted results: rounding,
 * conversion from window to note coordinates, and the tests for boxes and segments. The
 * conversions depend on the rounding rules tested before them, so a failure there may show up in
 * both places. Many cases sit right on a boundary, such as a half, a shared end point or the ends
 * of the 32-bit range.
 */
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "model_test_util.h"

TEST(Geometry, RoundToIntAddsHalfAndTruncatesTowardZero) {
  struct Case {
    double v;
    std::int32_t want;
  };
  // -1.0 plus a half is -0.5, which truncates to 0, and -1.7 becomes -1.2 and then -1. Values out
  // of range stop at the nearest limit, and NaN gives 0.
  const Case cases[] = {{2.4, 2},   {2.5, 3},   {0.5, 1},   {-0.4, 0},  {-0.5, 0},
                        {-1.5, -1}, {-1.7, -1}, {-1.0, 0},  {-2.6, -2}, {7.0, 7},
                        {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.v), c.want) << c.v;
}

// The same as RoundToInt from -0.5 up; below it, whole numbers stay whole.
TEST(Geometry, RoundToNearestTakesTheFloorOfTheValuePlusAHalf) {
  struct Case {
    double v;
    std::int32_t want;
  };
  // -1.7 plus a half is -1.2, whose floor is -2, where RoundToInt gives -1.
  const Case cases[] = {{2.4, 2},   {2.5, 3},   {0.5, 1},    {-0.4, 0},  {-0.5, 0},
                        {-1.0, -1}, {-1.2, -1}, {-1.5, -1},  {-1.7, -2}, {-300.0, -300},
                        {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundToNearest(c.v), c.want) << c.v;
}

TEST(Geometry, ClientToNoteScrollsThenScales) {
  // (5 + 10) / 2 is 7.5 and 3 / 2 is 1.5; both halves go up, to 8 and 2.
  EXPECT_EQ(ClientToNote({5, 3}, {10, 0}, 2.0), (Point{8, 2}));
  EXPECT_EQ(ClientToNote({5, 3}, {0, 0}, 1.0), (Point{5, 3}));
  // Beyond the window's top-left edge the note point is still the nearest.
  EXPECT_EQ(ClientToNote({3, -3}, {0, 0}, 0.5), (Point{6, -6}));
  // Adding a half and truncating would give (0, -1) here.
  EXPECT_EQ(ClientToNote({-1, -2}, {0, 0}, 1.0), (Point{-1, -2}));
}

// A drag converts as a whole: a negative distance moves as far as a positive.
TEST(Geometry, ClientDeltaToNoteRoundsToTheNearestUnitOnBothSides) {
  struct Case {
    std::int32_t delta;
    double zoom;
    std::int32_t want;
  };
  // Exact halves go up: 3 at zoom 2 is 1.5 and gives 2, while -3 is -1.5 and gives -1.
  const Case cases[] = {{-1, 1.0, -1}, {1, 1.0, 1},   {-40, 1.0, -40}, {3, 2.0, 2},
                        {-3, 2.0, -1}, {-4, 2.0, -2}, {-1, 2.0, 0},    {5, 0.5, 10}, {-5, 0.5, -10}};
  for (const Case& c : cases) EXPECT_EQ(ClientDeltaToNote(c.delta, c.zoom), c.want) << c.delta << " at " << c.zoom;
}

TEST(Geometry, InBoxIncludesEdgesInEitherCornerOrder) {
  EXPECT_TRUE(InBox({0, 0}, {0, 0}, {10, 5}));
  EXPECT_TRUE(InBox({10, 5}, {10, 5}, {0, 0}));
  EXPECT_TRUE(InBox({3, 4}, {10, 0}, {0, 5}));  // not on the line u-v, still in the box
  EXPECT_FALSE(InBox({11, 2}, {0, 0}, {10, 5}));
  EXPECT_FALSE(InBox({2, -1}, {0, 0}, {10, 5}));
}

TEST(Geometry, SegmentsIntersectCases) {
  struct Case {
    Point a, b, p, q;
    bool parallelCounts;
    bool want;
    const char* what;
  };
  // Two cases would go wrong if the crossing were rounded to whole units. The lines that cross
  // beyond a-b meet at (-0.5, 0), just outside it, and the crossing between grid points is at
  // (2.25, 0.75), inside both segments. With parallelCounts false, a parallel pair or a
  // zero-length segment gives false even where the two touch.
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, false, true, "proper crossing"},
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, false, true, "shared end point"},
      {{0, 0}, {4, 4}, {10, 0}, {0, 10}, false, false, "lines cross beyond a-b"},
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, true, true, "collinear overlap, parallel counts"},
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, false, "collinear overlap, parallel ignored"},
      {{0, 0}, {10, 0}, {10, 0}, {20, 0}, true, true, "collinear, touching at an end"},
      {{0, 0}, {10, 0}, {11, 0}, {20, 0}, true, false, "collinear, one unit apart"},
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, true, false, "parallel apart"},
      {{0, 0}, {10, 10}, {0, 1}, {10, 11}, true, false, "parallel, end point in the other's box"},
      {{0, 0}, {10, 10}, {0, 1}, {10, 11}, false, false, "same, parallel ignored"},
      {{5, 5}, {5, 5}, {0, 0}, {10, 10}, true, true, "zero length on the other"},
      {{5, 6}, {5, 6}, {0, 0}, {10, 10}, true, false, "zero length in the box, off the line"},
      {{5, 5}, {5, 5}, {0, 0}, {10, 10}, false, false, "zero length, parallel ignored"},
      {{20, 5}, {20, 5}, {0, 0}, {10, 10}, true, false, "zero length outside the box"},
      {{0, 0}, {10, 0}, {-1, 1}, {0, -1}, true, false, "lines cross half a unit beyond a-b"},
      {{0, 0}, {3, 1}, {2, 1}, {3, 0}, false, true, "crossing between grid points"},
      {{-5, -5}, {5, 5}, {-5, 5}, {5, -5}, false, true, "crossing at negative coordinates"},
  };
  for (const Case& c : cases) EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.p, c.q, c.parallelCounts), c.want) << c.what;
}

TEST(Geometry, OnSegmentIsExact) {
  EXPECT_TRUE(OnSegment({5, 5}, {0, 0}, {10, 10}));
  EXPECT_TRUE(OnSegment({10, 10}, {0, 0}, {10, 10}));
  EXPECT_FALSE(OnSegment({5, 6}, {0, 0}, {10, 10}));
  // The point is on the endless line, so only the limits of the segment rule it out.
  EXPECT_FALSE(OnSegment({11, 11}, {0, 0}, {10, 10}));
  EXPECT_TRUE(OnSegment({3, 3}, {3, 3}, {3, 3}));
  // Against a segment of no length every cross product is 0, so the extent has to decide.
  EXPECT_FALSE(OnSegment({3, 4}, {3, 3}, {3, 3}));
  EXPECT_TRUE(OnSegment({0, 0}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}));
  // The two products of the cross product are about 2^63 and one of them exceeds the signed 64-bit
  // range, so plain 64-bit products would not do.
  EXPECT_FALSE(OnSegment({0, 1}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}));
}
