// Value types of the ink model: integer geometry in note units (one unit is
// one pixel at zoom 1.0, y grows downward), colours and pens, and the few
// integer predicates the hit tests are built on.
#pragma once

#include <cstdint>

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// All four edges are inclusive: the box around a single point has
// left == right and top == bottom.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// 0x00BBGGRR
using Color = std::uint32_t;

struct PenStyle {
  std::int32_t width = 0;
  Color colour = 0;
  std::int32_t marker = 0;  // 1 for a highlighter pen
  friend bool operator==(const PenStyle&, const PenStyle&) = default;
};

// Adds 0.5 and truncates toward zero, for negative values too: -0.5 gives 0,
// -1.7 gives -1. Drawing and the pen widths go through it.
std::int32_t RoundToInt(double v);

// Adds 0.5 and takes the floor: the same as RoundToInt from -0.5 up, but a
// whole negative number stays itself (-1.0 gives -1, where RoundToInt gives
// 0) and every value moves to the nearest integer. Geometry that must not
// drift on the negative side (positions from the window, moves, resizes,
// mirrors) goes through it. Saturates like RoundToInt.
std::int32_t RoundToNearest(double v);

// Window pixels to note units: the reciprocal of the zoom is formed first and
// then multiplied, which is what the stored ink was captured with.
Point ClientToNote(Point client, Point scroll, double zoom);
// A distance in window pixels to note units. Callers convert a whole drag
// from its anchor, so that the rounding happens once and nothing is lost.
std::int32_t ClientDeltaToNote(std::int32_t delta, double zoom);

// t lies in the box spanned by u and v, edges included.
bool InBox(Point t, Point u, Point v);

// The closed segments a-b and p-q share a point, decided exactly. A pair of
// parallel segments (collinear ones and those of length 0 included) counts
// only when parallelCounts is set, and then only when they really overlap.
bool SegmentsIntersect(Point a, Point b, Point p, Point q, bool parallelCounts);

// t lies on the closed segment a-b (for a = b: t is that point).
bool OnSegment(Point t, Point a, Point b);
