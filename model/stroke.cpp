#include "model/stroke.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "model/wide_int.h"

Stroke::Stroke(const PenStyle& pen) : DrawObject(pen) {
  m_pFirstBlock = new PointBlock;
  m_pLastBlock = m_pFirstBlock;
}

Stroke::Stroke(Point first, const PenStyle& pen) : Stroke(pen) {
  m_pFirstBlock->m_points[0] = first;
  m_pFirstBlock->m_nCount = 1;
  m_pLastPoint = &m_pFirstBlock->m_points[0];
  m_rcBounds = Rect{first.x, first.y, first.x, first.y};
  m_bHasBounds = 1;
}

Stroke::~Stroke() {
  // Iterative, so that a very long chain cannot exhaust the stack.
  PointBlock* block = m_pFirstBlock;
  while (block != nullptr) {
    PointBlock* next = block->m_pNext;
    delete block;
    block = next;
  }
}

namespace {

// L lies on the segment from P to n: on their line, (L-P) x (n-L) = 0, and
// between them, (L-P) . (n-L) >= 0 (for P = n this leaves only L = P). It is
// the same decision as testing the box of P and n, without branches on the
// direction of P-n, which handwriting makes unpredictable. The cross product
// is twice the area of the triangle P, L, n, which in the int32 plane is
// below 2^64, so products taken modulo 2^64 are equal exactly when the true
// ones are; only the dot product of collinear points needs 128 bits.
inline bool LiesBetween(Point p, Point l, Point n) {
  const std::int64_t ax = std::int64_t(l.x) - p.x, ay = std::int64_t(l.y) - p.y;
  const std::int64_t bx = std::int64_t(n.x) - l.x, by = std::int64_t(n.y) - l.y;
  if (std::uint64_t(ax) * std::uint64_t(by) != std::uint64_t(ay) * std::uint64_t(bx)) return false;
  return WideInt(ax) * bx + WideInt(ay) * by >= 0;
}

inline void WidenBounds(Rect& r, Point n) {
  r.left = std::min(r.left, n.x);
  r.top = std::min(r.top, n.y);
  r.right = std::max(r.right, n.x);
  r.bottom = std::max(r.bottom, n.y);
}

// The steps of AddPoint for what is rare: the first two points (the first
// one sets the bounds) and a full last block. The point chain and the bounds
// are public, so this needs no place in the class.
[[gnu::noinline]] bool AddPointSlow(Stroke& s, Point n) {
  const Point* prev = s.m_pPrevPoint;
  Point* last = s.m_pLastPoint;
  if (prev != nullptr && LiesBetween(*prev, *last, n)) {
    *last = n;
  } else {
    PointBlock* block = s.m_pLastBlock;
    if (block->m_nCount == PointBlock::kCapacity) {
      // Refusing the point keeps the stroke whole when memory runs out.
      block = new (std::nothrow) PointBlock;
      if (block == nullptr) return false;
      s.m_pLastBlock->m_pNext = block;
      s.m_pLastBlock = block;
    }
    Point* slot = &block->m_points[block->m_nCount++];
    *slot = n;
    s.m_pPrevPoint = last;
    s.m_pLastPoint = slot;
  }
  if (s.m_bHasBounds == 0) {
    s.m_rcBounds = Rect{n.x, n.y, n.x, n.y};
    s.m_bHasBounds = 1;
  } else {
    WidenBounds(s.m_rcBounds, n);
  }
  return true;
}

}  // namespace

// Runs for every point the stylus reports and every point a file holds, so
// the common case is a leaf of a few dozen instructions; the rare ones go to
// AddPointSlow as tail calls.
bool Stroke::TryAddPoint(Point n) {
  const Point* prev = m_pPrevPoint;
  if (prev == nullptr) [[unlikely]] return AddPointSlow(*this, n);
  Point* last = m_pLastPoint;
  // Collinear in the same direction: the middle point carries nothing.
  if (LiesBetween(*prev, *last, n)) {
    *last = n;
  } else {
    PointBlock* block = m_pLastBlock;
    const std::int32_t count = block->m_nCount;
    if (count == PointBlock::kCapacity) [[unlikely]] return AddPointSlow(*this, n);
    Point* slot = &block->m_points[count];
    *slot = n;
    block->m_nCount = count + 1;
    m_pPrevPoint = last;
    m_pLastPoint = slot;
  }
  // A stroke of two or more points already has its bounds.
  WidenBounds(m_rcBounds, n);
  return true;
}

void Stroke::AddPoint(Point p) {
  TryAddPoint(p);
}

int Stroke::PointCount() const {
  int count = 0;
  for (const PointBlock* b = m_pFirstBlock; b != nullptr; b = b->m_pNext) count += b->m_nCount;
  return count;
}

void Stroke::Translate(Point d) {
  ForEachPointMut([d](Point& p) { p = Point{SatAdd(p.x, d.x), SatAdd(p.y, d.y)}; });
  Rect& r = m_rcBounds;
  r = Rect{SatAdd(r.left, d.x), SatAdd(r.top, d.y), SatAdd(r.right, d.x), SatAdd(r.bottom, d.y)};
}

void Stroke::ApplyTransform() {
  const double sx = m_dScaleX;
  const double sy = m_dScaleY;
  const Point o = m_ptOffset;
  auto mapX = [sx, o](std::int32_t x) { return SatAdd(RoundToInt(x * sx), o.x); };
  auto mapY = [sy, o](std::int32_t y) { return SatAdd(RoundToInt(y * sy), o.y); };
  ForEachPointMut([&](Point& p) { p = Point{mapX(p.x), mapY(p.y)}; });
  // Edge by edge: a mirrored box stays inverted rather than being re-ordered.
  m_rcBounds = Rect{mapX(m_rcBounds.left), mapY(m_rcBounds.top), mapX(m_rcBounds.right),
                    mapY(m_rcBounds.bottom)};
  m_dScaleX = 1.0;
  m_dScaleY = 1.0;
  m_ptOffset = Point{};
}

void Stroke::RotateLeft(Size e) {
  ForEachPointMut([e](Point& p) { p = Point{SatSub(e.cy, p.y), p.x}; });
  const Rect r = m_rcBounds;
  m_rcBounds = Rect{SatSub(e.cy, r.bottom), r.left, SatSub(e.cy, r.top), r.right};
}

void Stroke::RotateRight(Size e) {
  ForEachPointMut([e](Point& p) { p = Point{p.y, SatSub(e.cx, p.x)}; });
  const Rect r = m_rcBounds;
  m_rcBounds = Rect{r.top, SatSub(e.cx, r.right), r.bottom, SatSub(e.cx, r.left)};
}

DrawObject* Stroke::Clone() const {
  // Rebuilt through AddPoint so that the copy's bounds and merging are its own.
  auto copy = std::make_unique<Stroke>(m_pen);
  bool complete = true;
  ForEachPoint([&](const Point& p) { complete = complete && copy->TryAddPoint(p); });
  // A truncated copy would silently lose ink on undo; fail as a whole instead.
  if (!complete) throw std::bad_alloc();
  copy->m_nYear = m_nYear;
  copy->m_nMonth = m_nMonth;
  copy->m_nDay = m_nDay;
  copy->m_nHour = m_nHour;
  copy->m_nMinute = m_nMinute;
  copy->m_bSelected = m_bSelected;
  return copy.release();
}

void Stroke::SwapContents(DrawObject& other) {
  auto* o = dynamic_cast<Stroke*>(&other);
  if (o == nullptr || o == this) return;
  std::swap(m_rcBounds, o->m_rcBounds);
  std::swap(m_bHasBounds, o->m_bHasBounds);
  std::swap(m_pen, o->m_pen);
  std::swap(m_nYear, o->m_nYear);
  std::swap(m_nMonth, o->m_nMonth);
  std::swap(m_nDay, o->m_nDay);
  std::swap(m_nHour, o->m_nHour);
  std::swap(m_nMinute, o->m_nMinute);
  std::swap(m_bSelected, o->m_bSelected);
  std::swap(m_pFirstBlock, o->m_pFirstBlock);
  std::swap(m_pLastBlock, o->m_pLastBlock);
  std::swap(m_pLastPoint, o->m_pLastPoint);
  std::swap(m_pPrevPoint, o->m_pPrevPoint);
}
