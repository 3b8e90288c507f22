#include "model/stroke.h"

#include <algorithm>

#include "model/wide_int.h"

namespace {

// Calls f(a, b) for each consecutive pair of stored points, across blocks,
// until f returns true; returns whether it did.
template <typename F>
bool AnyPair(const Stroke& s, F&& f) {
  const Point* prev = nullptr;
  for (const PointBlock* b = s.m_pFirstBlock; b != nullptr; b = b->m_pNext) {
    for (int i = 0; i < b->m_nCount; ++i) {
      const Point* cur = &b->m_points[i];
      if (prev != nullptr && f(*prev, *cur)) return true;
      prev = cur;
    }
  }
  return false;
}

// The bounds always hold exactly the box of the stored points, possibly with
// edges swapped by a mirroring transform.
bool BoxesOverlap(const Rect& a, const Rect& b) {
  return std::max(std::min(a.left, a.right), std::min(b.left, b.right)) <=
             std::min(std::max(a.left, a.right), std::max(b.left, b.right)) &&
         std::max(std::min(a.top, a.bottom), std::min(b.top, b.bottom)) <=
             std::min(std::max(a.top, a.bottom), std::max(b.top, b.bottom));
}

}  // namespace

bool Stroke::ContainsPoint(Point t) const {
  const Rect& r = m_rcBounds;
  if (t.x < r.left || t.x > r.right || t.y < r.top || t.y > r.bottom) return false;
  // Next to the far left of the range the start point wraps to the far
  // right, which lies outside the outline just as well.
  const Point outside{WrapSub(r.left, 10), r.top};
  int crossings = 0;
  AnyPair(*this, [&](Point p, Point q) {
    if (SegmentsIntersect(outside, t, p, q, false)) ++crossings;
    return false;
  });
  return crossings % 2 == 1;
}

bool Stroke::CrossesLasso(const Stroke& lasso) const {
  // A pair can only lie inside the lasso or meet its line where the two boxes
  // meet; this spares the quadratic walk for the strokes far from the lasso.
  if (m_bHasBounds == 0 || lasso.m_bHasBounds == 0 || !BoxesOverlap(m_rcBounds, lasso.m_rcBounds)) return false;
  return AnyPair(*this, [&lasso](Point a, Point b) {
    if (lasso.ContainsPoint(a) && lasso.ContainsPoint(b)) return true;
    return AnyPair(lasso, [a, b](Point p, Point q) { return SegmentsIntersect(a, b, p, q, true); });
  });
}

void Stroke::SelectByLasso(const Stroke* lasso) {
  m_bSelected = lasso != nullptr && CrossesLasso(*lasso);
}
