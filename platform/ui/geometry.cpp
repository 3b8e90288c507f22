/*
 * Holds the rectangle operations that must choose between cases; each writes its result into the
 * rectangle it is called on.
 */
#include "platform/ui/geometry.h"

#include <algorithm>

bool CRect::IntersectRect(const RECT& a, const RECT& b) {
  SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom));
  if (IsRectEmpty()) {
    // {0,0,2,2} and {5,5,6,6} give left 5 and right 2; zeroing keeps such inverted edges from
    // callers.
    SetRectEmpty();
    return false;
  }
  return true;
}

bool CRect::UnionRect(const RECT& a, const RECT& b) {
  const CRect ra(a);
  const CRect rb(b);
  if (ra.IsRectEmpty()) {
    *this = rb.IsRectEmpty() ? CRect() : rb;
  } else if (rb.IsRectEmpty()) {
    *this = ra;
  } else {
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
  }
  return !IsRectEmpty();
}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}
