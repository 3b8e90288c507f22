// Value helpers over POINT, SIZE and RECT in the framework's shapes.
#pragma once

#include "platform/core/types.h"

// Adds no data to SIZE, so converting between the two loses nothing.
class CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int nX, int nY) : SIZE{nX, nY} {}
  constexpr CSize(const SIZE& s) : SIZE(s) {}  // NOLINT: implicit as in the framework
  friend constexpr CSize operator+(CSize a, CSize b) { return {a.cx + b.cx, a.cy + b.cy}; }
  friend constexpr CSize operator-(CSize a, CSize b) { return {a.cx - b.cx, a.cy - b.cy}; }
};

class CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int nX, int nY) : POINT{nX, nY} {}
  constexpr CPoint(const POINT& p) : POINT(p) {}  // NOLINT
  void Offset(int dx, int dy) { x += dx; y += dy; }
  friend constexpr CPoint operator+(CPoint a, SIZE b) { return {a.x + b.cx, a.y + b.cy}; }
  friend constexpr CPoint operator-(CPoint a, SIZE b) { return {a.x - b.cx, a.y - b.cy}; }
  // The difference of two points is a distance and so a CSize; moving a point by a SIZE gives a
  // point again.
  friend constexpr CSize operator-(CPoint a, CPoint b) { return {a.x - b.x, a.y - b.y}; }
  constexpr CPoint operator-() const { return {-x, -y}; }
};

// Right and bottom exclusive.
class CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}  // NOLINT
  // Position (10,20) with size 30 by 40 gives right 40 and bottom 60, the first column and row
  // outside.
  constexpr CRect(POINT topLeft, SIZE size)
      : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

  // Negative when the edges are inverted; NormalizeRect puts them in order first.
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return {Width(), Height()}; }
  constexpr CPoint TopLeft() const { return {left, top}; }
  constexpr CPoint BottomRight() const { return {right, bottom}; }
  // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // Because right and bottom are outside, two rectangles sharing an edge never both contain the
  // same point.
  constexpr bool PtInRect(POINT p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  // Both return false (and leave an empty rectangle) when the result is empty.
  bool IntersectRect(const RECT& a, const RECT& b);
  // An empty operand does not count.
  bool UnionRect(const RECT& a, const RECT& b);
  // Turns {5,0,2,4} into {2,0,5,4}; until then IsRectEmpty is true and PtInRect finds no point
  // inside.
  void NormalizeRect();

  // The pointer refers to this object itself, so it must not outlive the rectangle, least of all a
  // temporary one.
  operator RECT*() { return this; }              // NOLINT
  operator const RECT*() const { return this; }  // NOLINT
};

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
