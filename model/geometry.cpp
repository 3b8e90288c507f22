#include "model/geometry.h"

#include <algorithm>
#include <cstdint>

#include "model/wide_int.h"

std::int32_t RoundToInt(double v) {
  const double r = v + 0.5;
  // Out-of-range values saturate instead of overflowing the conversion.
  if (!(r > -2147483649.0)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(r);
}

Point ClientToNote(Point client, Point scroll, double zoom) {
  const double r = 1.0 / zoom;
  return Point{RoundToInt((double(scroll.x) + client.x) * r),
               RoundToInt((double(scroll.y) + client.y) * r)};
}

std::int32_t ClientDeltaToNote(std::int32_t delta, double zoom) {
  return RoundToInt(delta * (1.0 / zoom));
}

namespace {

bool Within(std::int64_t v, std::int64_t a, std::int64_t b) {
  return std::min(a, b) <= v && v <= std::max(a, b);
}

}  // namespace

bool InBox(Point t, Point u, Point v) {
  return Within(t.x, u.x, v.x) && Within(t.y, u.y, v.y);
}

bool SegmentsIntersect(Point a, Point b, Point p, Point q, bool parallelCounts) {
  // 128-bit products keep the decision exact over the whole coordinate range.
  using I = std::int64_t;
  using W = WideInt;
  const W d = W(I(q.y) - p.y) * (I(b.x) - a.x) - W(I(q.x) - p.x) * (I(b.y) - a.y);
  const W n = W(I(a.y) - p.y) * (I(q.x) - p.x) - W(I(a.x) - p.x) * (I(q.y) - p.y);
  if (d == 0) {
    if (!parallelCounts) return false;
    return InBox(a, p, q) || InBox(b, p, q) || InBox(p, a, b) || InBox(q, a, b);
  }
  // Integer division truncates toward zero, as the crossing point must.
  const W x = a.x + n * (I(b.x) - a.x) / d;
  const W y = a.y + n * (I(b.y) - a.y) / d;
  auto within = [](W v, I lo, I hi) { return std::min(lo, hi) <= v && v <= std::max(lo, hi); };
  return within(x, a.x, b.x) && within(x, p.x, q.x) && within(y, a.y, b.y) && within(y, p.y, q.y);
}
