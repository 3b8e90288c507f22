#include "model/stroke.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "model/wide_int.h"

Stroke::Stroke(const PenStyle& pen) : DrawObject(pen) {
  m_pFirstBlock = PointBlock::Create(PointBlock::NextCapacity(0, 0), 0);
  if (m_pFirstBlock == nullptr) throw std::bad_alloc();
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
    PointBlock::Destroy(block);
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

// Moves the last block's points into `grown`, a larger block, and puts it in
// the old one's place. The last point lies in the last block, and so does
// the one before it unless the block holds a single point.
void ReplaceLastBlock(Stroke& s, PointBlock* grown) {
  PointBlock* old = s.m_pLastBlock;
  const int count = old->m_nCount;
  std::copy(old->m_points, old->m_points + count, grown->m_points);
  grown->m_nCount = count;
  if (count >= 1) s.m_pLastPoint = &grown->m_points[count - 1];
  if (count >= 2) s.m_pPrevPoint = &grown->m_points[count - 2];
  if (s.m_pFirstBlock == old) {
    s.m_pFirstBlock = grown;
  } else {
    // Only the first blocks of a stroke ever grow, so the walk is short.
    PointBlock* before = s.m_pFirstBlock;
    while (before->m_pNext != old) before = before->m_pNext;
    before->m_pNext = grown;
  }
  s.m_pLastBlock = grown;
  PointBlock::Destroy(old);
}

// Room for one more point in the last block: a larger block while it holds
// fewer than 64, a new block after a full one. False, with the stroke as it
// was, when memory ran out.
bool MakeRoom(Stroke& s) {
  PointBlock* last = s.m_pLastBlock;
  if (last->m_nCount < PointBlock::kCapacity) {
    PointBlock* grown = PointBlock::Create(PointBlock::NextCapacity(last->m_nCount, last->m_nIndex), last->m_nIndex);
    if (grown == nullptr) return false;
    ReplaceLastBlock(s, grown);
    return true;
  }
  const int index = last->m_nIndex + 1;
  PointBlock* next = PointBlock::Create(PointBlock::NextCapacity(0, index), index);
  if (next == nullptr) return false;
  last->m_pNext = next;
  s.m_pLastBlock = next;
  return true;
}

// The steps of AddPoint for what is rare: the first two points (the first
// one sets the bounds) and a full last block. The point chain and the bounds
// are public, so this needs no place in the class.
[[gnu::noinline]] bool AddPointSlow(Stroke& s, Point n) {
  const Point* prev = s.m_pPrevPoint;
  if (prev != nullptr && LiesBetween(*prev, *s.m_pLastPoint, n)) {
    *s.m_pLastPoint = n;
  } else {
    // Refusing the point keeps the stroke whole when memory runs out.
    if (s.m_pLastBlock->IsFull() && !MakeRoom(s)) return false;
    PointBlock* block = s.m_pLastBlock;
    Point* slot = &block->m_points[block->m_nCount++];
    *slot = n;
    s.m_pPrevPoint = s.m_pLastPoint;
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
    if (count == block->m_nCapacity) [[unlikely]] return AddPointSlow(*this, n);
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

// The blocks are made before anything changes, each as large as the points
// it is to take, so that a stroke read from a file wastes no room. Files are
// read through here too, hence the wider vectors for the bounds.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
bool Stroke::AppendPoints(const Point* points, int n) {
  if (n <= 0) return true;
  PointBlock* last = m_pLastBlock;
  const int lastFill = std::min(PointBlock::kCapacity, last->m_nCount + n);
  PointBlock* grown = nullptr;
  if (lastFill > last->m_nCapacity) {
    grown = PointBlock::Create(lastFill, last->m_nIndex);
    if (grown == nullptr) return false;
  }
  PointBlock* head = nullptr;
  PointBlock* tail = nullptr;
  int index = last->m_nIndex;
  for (int rest = n - (lastFill - last->m_nCount); rest > 0; rest -= PointBlock::kCapacity) {
    PointBlock* b = PointBlock::Create(std::min(rest, PointBlock::kCapacity), ++index);
    if (b == nullptr) {
      while (head != nullptr) PointBlock::Destroy(std::exchange(head, head->m_pNext));
      PointBlock::Destroy(grown);
      return false;
    }
    (head == nullptr ? head : tail->m_pNext) = b;
    tail = b;
  }
  if (grown != nullptr) ReplaceLastBlock(*this, grown);
  m_pLastBlock->m_pNext = head;

  if (m_bHasBounds == 0) {
    m_rcBounds = Rect{points[0].x, points[0].y, points[0].x, points[0].y};
    m_bHasBounds = 1;
  }
  Rect bounds = m_rcBounds;
  for (int i = 0; i < n; ++i) WidenBounds(bounds, points[i]);
  m_rcBounds = bounds;

  for (PointBlock* b = m_pLastBlock; b != nullptr; b = b->m_pNext) {
    const int take = std::min(n, b->m_nCapacity - b->m_nCount);
    std::copy(points, points + take, b->m_points + b->m_nCount);
    points += take;
    n -= take;
    b->m_nCount += take;
    m_pLastBlock = b;
    if (take == 0) continue;
    m_pPrevPoint = b->m_nCount >= 2 ? &b->m_points[b->m_nCount - 2] : m_pLastPoint;
    m_pLastPoint = &b->m_points[b->m_nCount - 1];
  }
  return true;
}

namespace {

// Whether the raw triple ending at c may lie between, sifted cheaply: with
// products taken modulo 2^32 the cross product is zero whenever the true one
// is, and while every difference is exact in 32 bits and below 2^15 the dot
// product is exact too, so no triple that LiesBetween accepts is passed over.
inline std::uint32_t Difference(std::int32_t from, std::int32_t to, std::uint32_t& wide) {
  const std::uint32_t d = std::uint32_t(to) - std::uint32_t(from);
  // A difference that overflowed 32 bits, or is 2^15 or more either way.
  wide |= ((std::uint32_t(from) ^ std::uint32_t(to)) & (std::uint32_t(to) ^ d)) >> 31;
  wide |= (d + 0x8000u) >> 16;
  return d;
}

inline std::uint64_t MayLieBetween(Point a, Point b, Point c) {
  std::uint32_t wide = 0;
  const std::uint32_t ax = Difference(a.x, b.x, wide), ay = Difference(a.y, b.y, wide);
  const std::uint32_t bx = Difference(b.x, c.x, wide), by = Difference(b.y, c.y, wide);
  const auto dot = std::int32_t(ax * bx + ay * by);
  return std::uint64_t(ax * by == ay * bx) & (std::uint64_t(dot >= 0) | std::uint64_t(wide != 0));
}

}  // namespace

// Until the first merge the last two kept points are the two raw points
// before each new one, so the raw triples tell where that merge is; they are
// sifted a chunk at a time, in vectors, and from the first merge on the
// points are merged one by one. Files are read through here, so the
// processors that have wider vectors use them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
int MergeCollinearPoints(Point* points, int n) {
  if (n <= 2) return n;
  constexpr int kStride = 64;
  int i = n;
  for (int start = 2; start < n && i == n; start += kStride) {
    const int end = std::min(n, start + kStride);
    std::uint64_t candidates = 0;
    for (int k = start; k < end; ++k) candidates |= MayLieBetween(points[k - 2], points[k - 1], points[k]);
    if (candidates == 0) continue;
    for (int k = start; k < end && i == n; ++k)
      if (LiesBetween(points[k - 2], points[k - 1], points[k])) i = k;
  }
  if (i == n) return n;
  // The last two kept points stay in registers; each new point either
  // overwrites the last one (a merge) or is kept after it.
  Point prev = points[i - 2], last = points[i - 1];
  int kept = i;
  for (; i < n; ++i) {
    const Point p = points[i];
    if (LiesBetween(prev, last, p)) {
      points[kept - 1] = p;
    } else {
      prev = last;
      points[kept++] = p;
    }
    last = p;
  }
  return kept;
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
  // Rounded to the nearest unit on both sides of zero: a scale of 1.0 leaves
  // every point where it is, and a mirror puts it where the mirror shows it.
  auto mapX = [sx, o](std::int32_t x) { return SatAdd(RoundToNearest(x * sx), o.x); };
  auto mapY = [sy, o](std::int32_t y) { return SatAdd(RoundToNearest(y * sy), o.y); };
  ForEachPointMut([&](Point& p) { p = Point{mapX(p.x), mapY(p.y)}; });
  // The mapping is monotonic per axis, so the mapped edges are the box of the
  // mapped points; a mirror swaps them, and they are put back in order.
  const Rect r{mapX(m_rcBounds.left), mapY(m_rcBounds.top), mapX(m_rcBounds.right), mapY(m_rcBounds.bottom)};
  m_rcBounds = Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                    std::max(r.top, r.bottom)};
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
