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

// L lies on the segment from P to n, decided exactly: L is on the line through
// P and n (zero cross product) and between them (the vectors from L to both
// ends point apart, or L is an end). For P = n this leaves only L = P. It is
// the same decision as testing the box of P and n, and it needs no branch on
// the direction of P-n, which handwriting makes unpredictable.
bool LiesBetween(Point p, Point l, Point n) {
  const std::int64_t ax = std::int64_t(l.x) - p.x, ay = std::int64_t(l.y) - p.y;
  const std::int64_t bx = std::int64_t(n.x) - l.x, by = std::int64_t(n.y) - l.y;
  const WideInt cross = WideInt(ax) * by - WideInt(ay) * bx;
  const WideInt dot = WideInt(ax) * bx + WideInt(ay) * by;
  return (cross == 0) & (dot >= 0);
}

}  // namespace

bool Stroke::TryAddPoint(Point n) {
  if (m_pPrevPoint != nullptr && LiesBetween(*m_pPrevPoint, *m_pLastPoint, n)) {
    // Collinear in the same direction: the middle point carries nothing.
    *m_pLastPoint = n;
  } else {
    PointBlock* block = m_pLastBlock;
    if (block->m_nCount == PointBlock::kCapacity) {
      // Refusing the point keeps the stroke whole when memory runs out.
      block = new (std::nothrow) PointBlock;
      if (block == nullptr) return false;
      m_pLastBlock->m_pNext = block;
      m_pLastBlock = block;
    }
    Point* slot = &block->m_points[block->m_nCount++];
    *slot = n;
    m_pPrevPoint = m_pLastPoint;
    m_pLastPoint = slot;
  }
  if (m_bHasBounds == 0) {
    m_rcBounds = Rect{n.x, n.y, n.x, n.y};
    m_bHasBounds = 1;
  } else {
    m_rcBounds.left = std::min(m_rcBounds.left, n.x);
    m_rcBounds.top = std::min(m_rcBounds.top, n.y);
    m_rcBounds.right = std::max(m_rcBounds.right, n.x);
    m_rcBounds.bottom = std::max(m_rcBounds.bottom, n.y);
  }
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
  ForEachPointMut([d](Point& p) { p = Point{WrapAdd(p.x, d.x), WrapAdd(p.y, d.y)}; });
  Rect& r = m_rcBounds;
  r = Rect{WrapAdd(r.left, d.x), WrapAdd(r.top, d.y), WrapAdd(r.right, d.x), WrapAdd(r.bottom, d.y)};
}

void Stroke::ApplyTransform() {
  const double sx = m_dScaleX;
  const double sy = m_dScaleY;
  const Point o = m_ptOffset;
  auto mapX = [sx, o](std::int32_t x) { return WrapAdd(RoundToInt(x * sx), o.x); };
  auto mapY = [sy, o](std::int32_t y) { return WrapAdd(RoundToInt(y * sy), o.y); };
  ForEachPointMut([&](Point& p) { p = Point{mapX(p.x), mapY(p.y)}; });
  // Edge by edge: a mirrored box stays inverted rather than being re-ordered.
  m_rcBounds = Rect{mapX(m_rcBounds.left), mapY(m_rcBounds.top), mapX(m_rcBounds.right),
                    mapY(m_rcBounds.bottom)};
  m_dScaleX = 1.0;
  m_dScaleY = 1.0;
  m_ptOffset = Point{};
}

void Stroke::RotateLeft(Size e) {
  ForEachPointMut([e](Point& p) { p = Point{WrapSub(e.cy, p.y), p.x}; });
  const Rect r = m_rcBounds;
  m_rcBounds = Rect{WrapSub(e.cy, r.bottom), r.left, WrapSub(e.cy, r.top), r.right};
}

void Stroke::RotateRight(Size e) {
  ForEachPointMut([e](Point& p) { p = Point{p.y, WrapSub(e.cx, p.x)}; });
  const Rect r = m_rcBounds;
  m_rcBounds = Rect{r.top, WrapSub(e.cx, r.right), r.bottom, WrapSub(e.cx, r.left)};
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
