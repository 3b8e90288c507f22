#include "model/stroke.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "model/wide_int.h"

// A tap is the common stroke and the smallest: its object and point fit the
// allocator's 96-byte chunk, 88 usable bytes, on 64-bit systems.
static_assert(sizeof(Stroke) <= 88 || sizeof(void*) != 8, "a one-point stroke outgrows its 88 bytes");

Stroke::Stroke(const PenStyle& pen) : DrawObject(pen) {}

Stroke::Stroke(const PenStyle& pen, const ObjectTime& when) : DrawObject(pen, when) {}

Stroke::Stroke(Point first, const PenStyle& pen) : DrawObject(pen) {
  m_single = first;
  m_nStorage = 1;
  m_rcBounds = Rect{first.x, first.y, first.x, first.y};
  m_bHasBounds = 1;
}

Stroke::~Stroke() {
  if (m_nStorage != kChained) return;
  // Iterative, so that a very long chain cannot exhaust the stack.
  PointBlock* block = m_pChain;
  while (block != nullptr) {
    PointBlock* next = block->m_pNext;
    PointBlock::Destroy(block);
    block = next;
  }
}

// The steps on the point storage that need its private side: the stroke's
// own point while it has one, and the chain of blocks after that.
struct StrokeStorage {
  static bool Chained(const Stroke& s) { return s.m_nStorage == Stroke::kChained; }
  static PointBlock* First(Stroke& s) { return s.m_pChain; }
  static PointBlock* Last(Stroke& s) { return s.m_pChain->m_pBack; }

  // The stroke's point moves into `block`, the first of a chain.
  static void StartChain(Stroke& s, PointBlock* block) {
    const int held = s.m_nStorage;
    if (held == 1) block->Points()[0] = s.m_single;
    block->m_nCount = held;
    block->m_pBack = block;
    s.m_pChain = block;
    s.m_nStorage = Stroke::kChained;
  }

  // Moves the last block's points into `grown`, a larger block, and puts it
  // in the old one's place.
  static void ReplaceLastBlock(Stroke& s, PointBlock* grown) {
    PointBlock* first = s.m_pChain;
    PointBlock* old = first->m_pBack;
    std::copy(old->Points(), old->Points() + old->m_nCount, grown->Points());
    grown->m_nCount = old->m_nCount;
    grown->m_pNext = old->m_pNext;
    if (old == first) {
      grown->m_pBack = grown;
      s.m_pChain = grown;
    } else {
      PointBlock* before = old->m_pBack;
      before->m_pNext = grown;
      grown->m_pBack = before;
      first->m_pBack = grown;
    }
    PointBlock::Destroy(old);
  }

  // Links `next`, a new block, after the last one.
  static void AppendBlock(Stroke& s, PointBlock* next) {
    PointBlock* first = s.m_pChain;
    PointBlock* last = first->m_pBack;
    last->m_pNext = next;
    next->m_pBack = last;
    first->m_pBack = next;
  }

  // Room for one more point where the stroke keeps its next point: a first
  // block for the second point, a larger block while the last holds fewer
  // than 64, a new block after a full one. False, with the stroke as it was,
  // when memory ran out.
  static bool MakeRoom(Stroke& s) {
    if (!Chained(s)) {
      if (s.m_nStorage == 0) return true;
      PointBlock* block = PointBlock::Create(PointBlock::NextCapacity(1, 0), 0);
      if (block == nullptr) return false;
      StartChain(s, block);
      return true;
    }
    PointBlock* last = Last(s);
    if (!last->IsFull()) return true;
    if (last->m_nCount < PointBlock::kCapacity) {
      PointBlock* grown =
          PointBlock::Create(PointBlock::NextCapacity(last->m_nCount, last->m_nIndex), last->m_nIndex);
      if (grown == nullptr) return false;
      ReplaceLastBlock(s, grown);
      return true;
    }
    const int index = last->m_nIndex + 1;
    PointBlock* next = PointBlock::Create(PointBlock::NextCapacity(0, index), index);
    if (next == nullptr) return false;
    AppendBlock(s, next);
    return true;
  }

  // Stores n after the last point; MakeRoom has made room for it.
  static void Store(Stroke& s, Point n) {
    if (!Chained(s)) {
      s.m_single = n;
      s.m_nStorage = 1;
      return;
    }
    PointBlock* block = Last(s);
    block->Points()[block->m_nCount++] = n;
  }
};

const Point* Stroke::LastPoint() const {
  if (m_nStorage != kChained) return m_nStorage == 1 ? &m_single : nullptr;
  const PointBlock* last = m_pChain->m_pBack;
  return last->m_nCount > 0 ? &last->Points()[last->m_nCount - 1] : nullptr;
}

const Point* Stroke::PrevPoint() const {
  if (m_nStorage != kChained) return nullptr;
  const PointBlock* last = m_pChain->m_pBack;
  if (last->m_nCount >= 2) return &last->Points()[last->m_nCount - 2];
  if (last == m_pChain) return nullptr;
  // The last block holds one point; every block before it is full.
  const PointBlock* before = last->m_pBack;
  return &before->Points()[before->m_nCount - 1];
}

template <typename F>
void Stroke::ForEachPointMut(F&& f) {
  if (m_nStorage != kChained) {
    if (m_nStorage == 1) f(m_single);
    return;
  }
  for (PointBlock* b = m_pChain; b != nullptr; b = b->m_pNext)
    for (int i = 0; i < b->m_nCount; ++i) f(b->Points()[i]);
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

// The steps of AddPoint for what is rare: the first two points of a stroke
// and of each block (the first one sets the bounds) and a full last block.
[[gnu::noinline]] bool AddPointSlow(Stroke& s, Point n) {
  // Only a chain holds two points, which a merge needs.
  const Point* prev = StrokeStorage::Chained(s) ? s.PrevPoint() : nullptr;
  Point* last = nullptr;
  if (prev != nullptr) {
    PointBlock* block = StrokeStorage::Last(s);
    last = &block->Points()[block->m_nCount - 1];
  }
  if (last != nullptr && LiesBetween(*prev, *last, n)) {
    *last = n;
  } else {
    // Refusing the point keeps the stroke whole when memory runs out.
    if (!StrokeStorage::MakeRoom(s)) return false;
    StrokeStorage::Store(s, n);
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

// Runs for every point the stylus reports, so the common case is a leaf of a
// few dozen instructions; the rare ones go to AddPointSlow as tail calls.
bool Stroke::TryAddPoint(Point n) {
  if (m_nStorage != kChained) [[unlikely]] return AddPointSlow(*this, n);
  PointBlock* block = m_pChain->m_pBack;
  const std::int32_t count = block->m_nCount;
  if (count < 2) [[unlikely]] return AddPointSlow(*this, n);
  Point* points = block->Points();
  Point* last = &points[count - 1];
  // Collinear in the same direction: the middle point carries nothing.
  if (LiesBetween(points[count - 2], *last, n)) {
    *last = n;
  } else {
    if (count == block->m_nCapacity) [[unlikely]] return AddPointSlow(*this, n);
    points[count] = n;
    block->m_nCount = count + 1;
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
  const bool chained = m_nStorage == kChained;
  if (!chained && m_nStorage + n == 1) {
    StrokeStorage::Store(*this, points[0]);
  } else {
    // The block that takes the first points: the last one, or a larger one
    // in its place, or the first block of a chain that starts here.
    PointBlock* last = chained ? m_pChain->m_pBack : nullptr;
    const int lastCount = chained ? last->m_nCount : m_nStorage;
    const int lastFill = std::min(PointBlock::kCapacity, lastCount + n);
    int index = chained ? last->m_nIndex : 0;
    PointBlock* grown = nullptr;
    if (!chained || lastFill > last->m_nCapacity) {
      grown = PointBlock::Create(lastFill, index);
      if (grown == nullptr) return false;
    }
    PointBlock* head = nullptr;
    PointBlock* tail = nullptr;
    for (int rest = n - (lastFill - lastCount); rest > 0; rest -= PointBlock::kCapacity) {
      PointBlock* b = PointBlock::Create(std::min(rest, PointBlock::kCapacity), ++index);
      if (b == nullptr) {
        while (head != nullptr) PointBlock::Destroy(std::exchange(head, head->m_pNext));
        PointBlock::Destroy(grown);
        return false;
      }
      if (head == nullptr) {
        head = b;
      } else {
        tail->m_pNext = b;
        b->m_pBack = tail;
      }
      tail = b;
    }
    if (grown != nullptr) {
      if (chained) {
        StrokeStorage::ReplaceLastBlock(*this, grown);
      } else {
        StrokeStorage::StartChain(*this, grown);
      }
    }
    PointBlock* fill = m_pChain->m_pBack;
    if (head != nullptr) {
      fill->m_pNext = head;
      head->m_pBack = fill;
      m_pChain->m_pBack = tail;
    }
    const Point* from = points;
    int left = n;
    for (PointBlock* b = fill; b != nullptr; b = b->m_pNext) {
      const int take = std::min(left, b->m_nCapacity - b->m_nCount);
      std::copy(from, from + take, b->Points() + b->m_nCount);
      from += take;
      left -= take;
      b->m_nCount += take;
    }
  }

  if (m_bHasBounds == 0) {
    m_rcBounds = Rect{points[0].x, points[0].y, points[0].x, points[0].y};
    m_bHasBounds = 1;
  }
  Rect bounds = m_rcBounds;
  for (int i = 0; i < n; ++i) WidenBounds(bounds, points[i]);
  m_rcBounds = bounds;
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
  if (m_nStorage != kChained) return m_nStorage;
  int count = 0;
  for (const PointBlock* b = m_pChain; b != nullptr; b = b->m_pNext) count += b->m_nCount;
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
  // The point storage: the stroke's own point or its chain, whichever each holds.
  const std::int8_t storage = m_nStorage;
  const Point single = storage == kChained ? Point{} : m_single;
  PointBlock* chain = storage == kChained ? m_pChain : nullptr;
  if (o->m_nStorage == kChained) {
    m_pChain = o->m_pChain;
  } else {
    m_single = o->m_single;
  }
  m_nStorage = o->m_nStorage;
  if (storage == kChained) {
    o->m_pChain = chain;
  } else {
    o->m_single = single;
  }
  o->m_nStorage = storage;
}
