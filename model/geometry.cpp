#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/wide_int.h"

std::int32_t RoundToInt(double v) {
  const double r = v + 0.5;
  // Out-of-range values saturate instead of overflowing the conversion.
  if (!(r > -2147483649.0)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(r);
}

std::int32_t RoundToNearest(double v) {
  const double r = std::floor(v + 0.5);
  if (!(r > -2147483649.0)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(r);
}

Point ClientToNote(Point client, Point scroll, double zoom) {
  const double r = 1.0 / zoom;
  return Point{RoundToNearest((double(scroll.x) + client.x) * r),
               RoundToNearest((double(scroll.y) + client.y) * r)};
}

std::int32_t ClientDeltaToNote(std::int32_t delta, double zoom) {
  return RoundToNearest(delta * (1.0 / zoom));
}

bool InBox(Point t, Point u, Point v) {
  return InSpan(t, u, v);
}

bool OnSegment(Point t, Point a, Point b) {
  return InSpan(t, a, b) && CrossSign(a, b, t) == 0;
}

bool SegmentsIntersect(Point a, Point b, Point p, Point q, bool parallelCounts) {
  // Segments whose boxes are apart cannot meet; most pairs stop here.
  if (std::max(a.x, b.x) < std::min(p.x, q.x) || std::max(p.x, q.x) < std::min(a.x, b.x) ||
      std::max(a.y, b.y) < std::min(p.y, q.y) || std::max(p.y, q.y) < std::min(a.y, b.y))
    return false;
  // Exact orientations: no crossing point is computed, so nothing is rounded.
  const int ab_p = CrossSign(a, b, p), ab_q = CrossSign(a, b, q);
  const int pq_a = CrossSign(p, q, a), pq_b = CrossSign(p, q, b);
  if (!parallelCounts) {
    // Parallel directions (length 0 included) have a zero cross product.
    const std::int64_t dx1 = std::int64_t(b.x) - a.x, dy1 = std::int64_t(b.y) - a.y;
    const std::int64_t dx2 = std::int64_t(q.x) - p.x, dy2 = std::int64_t(q.y) - p.y;
    if (WideInt(dx1) * dy2 == WideInt(dy1) * dx2) return false;
  }
  if (ab_p * ab_q < 0 && pq_a * pq_b < 0) return true;
  // Touching: an end point on the other segment (this also decides every
  // collinear and zero-length pair).
  return (ab_p == 0 && InSpan(p, a, b)) || (ab_q == 0 && InSpan(q, a, b)) || (pq_a == 0 && InSpan(a, p, q)) ||
         (pq_b == 0 && InSpan(b, p, q));
}
