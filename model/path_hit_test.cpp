#include "model/path_hit_test.h"

#include <algorithm>

namespace {

struct Vec {
  double x, y;
};

Vec ToVec(Point p) { return Vec{double(p.x), double(p.y)}; }

// Squared distance from p to the segment a-b.
double DistanceSq(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  double t = 0.0;
  if (length > 0.0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// The box spanned by p and q, grown by reach, misses the box spanned by a and
// b. Either pair may be in any order.
bool BoxesApart(Point p, Point q, Point a, Point b, double reach) {
  return double(std::max(p.x, q.x)) + reach < std::min(a.x, b.x) ||
         double(std::min(p.x, q.x)) - reach > std::max(a.x, b.x) ||
         double(std::max(p.y, q.y)) + reach < std::min(a.y, b.y) ||
         double(std::min(p.y, q.y)) - reach > std::max(a.y, b.y);
}

// Two segments that cross are at distance 0; otherwise the closest pair of
// points has an end of one of them. (Parallel and zero-length segments touch
// only through their ends, which the distances find exactly.) The box test first: nearly every pair of
// a stroke near the eraser is still far from it.
bool SegmentsWithin(Point a, Point b, Point p, Point q, double reach) {
  if (BoxesApart(p, q, a, b, reach)) return false;
  const double reachSq = reach * reach;
  const Vec va = ToVec(a), vb = ToVec(b), vp = ToVec(p), vq = ToVec(q);
  return DistanceSq(va, vp, vq) <= reachSq || DistanceSq(vb, vp, vq) <= reachSq ||
         DistanceSq(vp, va, vb) <= reachSq || DistanceSq(vq, va, vb) <= reachSq ||
         SegmentsIntersect(a, b, p, q, false);
}

}  // namespace

bool StrokeNearSegment(const Stroke& stroke, Point a, Point b, double radius) {
  if (stroke.m_bHasBounds == 0 || stroke.LastPoint() == nullptr) return false;
  const double reach = radius + std::max(stroke.m_pen.width, 0) / 2.0;
  // Most strokes of a page are far from the eraser.
  const Rect& r = stroke.m_rcBounds;
  if (BoxesApart(Point{r.left, r.top}, Point{r.right, r.bottom}, a, b, reach)) return false;
  // The first point alone stands for a stroke that is a single dot.
  const Point* prev = nullptr;
  for (Stroke::PointRun run = stroke.FirstRun(); run.count > 0; run = run.Next()) {
    for (int i = 0; i < run.count; ++i) {
      const Point& cur = run.points[i];
      if (SegmentsWithin(a, b, prev != nullptr ? *prev : cur, cur, reach)) return true;
      prev = &cur;
    }
  }
  return false;
}
