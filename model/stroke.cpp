#include "model/stroke.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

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

bool Within(std::int32_t v, std::int32_t a, std::int32_t b) {
  return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

// L lies on the segment from P to n, decided exactly in integers.
bool LiesBetween(Point p, Point l, Point n) {
  if (p.x == n.x) return l.x == n.x && Within(l.y, p.y, n.y);
  if (p.y == n.y) return l.y == n.y && Within(l.x, p.x, n.x);
  using I = std::int64_t;
  return Within(l.x, p.x, n.x) &&
         (I(l.y) - p.y) * (I(n.x) - p.x) == (I(n.y) - p.y) * (I(l.x) - p.x);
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
  ForEachPointMut([d](Point& p) {
    p.x += d.x;
    p.y += d.y;
  });
  m_rcBounds.left += d.x;
  m_rcBounds.right += d.x;
  m_rcBounds.top += d.y;
  m_rcBounds.bottom += d.y;
}

void Stroke::ApplyTransform() {
  const double sx = m_dScaleX;
  const double sy = m_dScaleY;
  const Point o = m_ptOffset;
  auto mapX = [sx, o](std::int32_t x) { return RoundToInt(x * sx) + o.x; };
  auto mapY = [sy, o](std::int32_t y) { return RoundToInt(y * sy) + o.y; };
  ForEachPointMut([&](Point& p) { p = Point{mapX(p.x), mapY(p.y)}; });
  // Edge by edge: a mirrored box stays inverted rather than being re-ordered.
  m_rcBounds = Rect{mapX(m_rcBounds.left), mapY(m_rcBounds.top), mapX(m_rcBounds.right),
                    mapY(m_rcBounds.bottom)};
  m_dScaleX = 1.0;
  m_dScaleY = 1.0;
  m_ptOffset = Point{};
}

void Stroke::RotateLeft(Size e) {
  ForEachPointMut([e](Point& p) { p = Point{e.cy - p.y, p.x}; });
  const Rect r = m_rcBounds;
  m_rcBounds = Rect{e.cy - r.bottom, r.left, e.cy - r.top, r.right};
}

void Stroke::RotateRight(Size e) {
  ForEachPointMut([e](Point& p) { p = Point{p.y, e.cx - p.x}; });
  const Rect r = m_rcBounds;
  m_rcBounds = Rect{r.top, e.cx - r.right, r.bottom, e.cx - r.left};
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
