// The closed outline of a stroke used as a lasso, and the one step of the
// winding-number test that every inside test here shares. Private to the
// model.
#pragma once

#include "model/stroke.h"
#include "model/wide_int.h"

// Calls f(a, b) for every edge of the outline: each pair of consecutive
// points, then the edge back from the last point to the first unless they
// are equal. A single point is one edge of length 0, so the point itself
// still lies on the outline.
template <typename F>
void ForEachOutlineEdge(const Stroke& s, F&& f) {
  const Point* first = nullptr;
  const Point* prev = nullptr;
  for (Stroke::PointRun r = s.FirstRun(); r.count > 0; r = r.Next()) {
    for (int i = 0; i < r.count; ++i) {
      const Point* cur = &r.points[i];
      if (prev != nullptr) {
        f(*prev, *cur);
      } else {
        first = cur;
      }
      prev = cur;
    }
  }
  if (first != nullptr && (prev == first || !(*prev == *first))) f(*prev, *first);
}

// What edge a-b adds to the winding number of t, for a ray from t toward
// growing x. Each edge counts its end of smaller y and not the other, so a
// ray through a vertex counts it exactly once and a ray along a horizontal
// edge not at all. Points on the edge itself are the caller's to decide.
inline int WindingStep(Point a, Point b, Point t) {
  if (a.y <= t.y) {
    if (b.y > t.y && CrossSign(a, b, t) > 0) return 1;
  } else if (b.y <= t.y && CrossSign(a, b, t) < 0) {
    return -1;
  }
  return 0;
}
