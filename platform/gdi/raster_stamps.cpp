#include "platform/gdi/raster_stamps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

int HalfSpan(long long rest, int parity, long long guess) {
  // Largest v of the given parity with v * v <= rest.
  long long v = guess;
  while (v > 0 && v * v > rest) --v;
  while ((v + 1) * (v + 1) <= rest) ++v;
  if ((v & 1) != parity) --v;
  return static_cast<int>(v);
}

// A pixel at offset (dx, dy) from the centre pixel is inside when its
// distance from the disc's centre is at most width / 2; an even disc is
// centred half a pixel up and left of the centre pixel. Integers only.
void BuildDisc(int width, std::vector<DiscRow>& rows) {
  const int h = width / 2;
  const int e = (width % 2 == 0) ? 1 : 0;
  const long long w2 = static_cast<long long>(width) * width;
  rows.resize(static_cast<size_t>(width));
  long long guess = width;
  for (int r = 0; r < width; ++r) {
    const long long dy2 = 2LL * (r - h) + e;
    const long long rest = w2 - dy2 * dy2;
    const int v = rest < 0 ? -1 : HalfSpan(rest, e, guess);
    guess = std::max(v, 0) + 2;
    // (2dx + e) in [-v, v]
    rows[static_cast<size_t>(r)] = v < 0 ? DiscRow{1, 0} : DiscRow{(-v - e) / 2, (v - e) / 2};
  }
}

constexpr int kSide = 2 * kStampReach + 1;

struct StampSet {
  std::vector<StampSpan> pool;
  Stamp stamps[kSide * kSide];
  size_t first[kSide * kSide] = {};  // pool index of each stamp while building
};

// Row spans of the pixels for which inside(x, y) holds over a box.
template <typename F>
void AddStamp(StampSet& set, int index, int x0, int y0, int x1, int y1, F&& inside) {
  std::vector<StampSpan> spans;
  for (int y = y0; y <= y1; ++y) {
    int x = x0;
    while (x <= x1) {
      if (!inside(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x <= x1 && inside(x, y)) ++x;
      spans.push_back(StampSpan{static_cast<std::int16_t>(y), static_cast<std::int16_t>(start),
                                static_cast<std::int16_t>(x - 1)});
    }
  }
  Stamp& st = set.stamps[index];
  st.count = static_cast<int>(spans.size());
  if (!spans.empty()) {
    st.top = spans.front().dy;
    st.bottom = spans.back().dy;
    st.left = INT32_MAX;
    st.right = INT32_MIN;
    for (const StampSpan& sp : spans) {
      st.left = std::min<int>(st.left, sp.left);
      st.right = std::max<int>(st.right, sp.right);
    }
  }
  set.first[index] = set.pool.size();
  set.pool.insert(set.pool.end(), spans.begin(), spans.end());
}

// Pointers into the pool are taken once it no longer grows.
void Finish(StampSet& set) {
  for (int i = 0; i < kSide * kSide; ++i) set.stamps[i].spans = set.pool.data() + set.first[i];
}

std::unique_ptr<StampSet> BuildWide(int width) {
  auto set = std::make_unique<StampSet>();
  const DiscRow* disc = DiscRows(width);
  const int h = width / 2;
  for (int dy = -kStampReach; dy <= kStampReach; ++dy) {
    for (int dx = -kStampReach; dx <= kStampReach; ++dx) {
      const int index = (dy + kStampReach) * kSide + dx + kStampReach;
      if (dx == 0 && dy == 0) continue;
      auto inside = [&](int x, int y) {
        const int r = y - dy + h;
        if (r >= 0 && r < width && x - dx >= disc[r].left && x - dx <= disc[r].right) return true;
        return InSegmentBody(x, y, dx, dy, width);
      };
      AddStamp(*set, index, std::min(0, dx) - width, std::min(0, dy) - width, std::max(0, dx) + width,
               std::max(0, dy) + width, inside);
    }
  }
  Finish(*set);
  return set;
}

std::unique_ptr<StampSet> BuildThin() {
  auto set = std::make_unique<StampSet>();
  for (int dy = -kStampReach; dy <= kStampReach; ++dy) {
    for (int dx = -kStampReach; dx <= kStampReach; ++dx) {
      const int index = (dy + kStampReach) * kSide + dx + kStampReach;
      // Step i of major ones puts the minor coordinate at
      // floor((2 i minor + major) / (2 major)), as the general routine does.
      const int adx = std::abs(dx), ady = std::abs(dy);
      const bool xMajor = adx >= ady;
      const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
      std::vector<std::pair<int, int>> pixels;
      for (int i = 0; i < major; ++i) {
        const int m = (2 * i * minor + major) / (2 * major);
        const int mx = xMajor ? i : m, my = xMajor ? m : i;
        pixels.emplace_back((dx < 0 ? -mx : mx), (dy < 0 ? -my : my));
      }
      auto inside = [&](int x, int y) {
        return std::find(pixels.begin(), pixels.end(), std::make_pair(x, y)) != pixels.end();
      };
      AddStamp(*set, index, -kStampReach, -kStampReach, kStampReach, kStampReach, inside);
    }
  }
  Finish(*set);
  return set;
}

}  // namespace

const DiscRow* DiscRows(int width) {
  if (width <= 0 || width >= kDiscTableWidths) return nullptr;
  static std::vector<DiscRow> cache[kDiscTableWidths];
  std::vector<DiscRow>& t = cache[width];
  if (t.empty()) BuildDisc(width, t);
  return t.data();
}

DiscRow DiscRowAt(int width, int r) {
  const int h = width / 2;
  const int e = (width % 2 == 0) ? 1 : 0;
  const long long dy2 = 2LL * (r - h) + e;
  const long long rest = static_cast<long long>(width) * width - dy2 * dy2;
  if (rest < 0) return DiscRow{1, 0};
  const int v = HalfSpan(rest, e, static_cast<long long>(std::sqrt(static_cast<double>(rest))));
  return v < 0 ? DiscRow{1, 0} : DiscRow{(-v - e) / 2, (v - e) / 2};
}

bool InSegmentBody(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, int width) {
  // U = 2 p + e: inside when |U x d| <= width |d| and 0 <= U . d <= 2 |d|^2.
  const int e = width % 2 == 0 ? 1 : 0;
  const std::int64_t len2 = dx * dx + dy * dy;
  if (len2 == 0) return false;
  const std::int64_t ux = 2 * x + e, uy = 2 * y + e;
  const std::int64_t along = ux * dx + uy * dy, across = ux * dy - uy * dx;
  return along >= 0 && along <= 2 * len2 && across * across <= std::int64_t(width) * width * len2;
}

const Stamp* StampTable(int width) {
  if (width < 1 || width > kStampMaxWidth) return nullptr;
  static std::unique_ptr<StampSet> sets[kStampMaxWidth + 1];
  if (!sets[width]) sets[width] = width == 1 ? BuildThin() : BuildWide(width);
  return sets[width]->stamps;
}

namespace {

struct PlacedSet {
  std::intptr_t pitch = 0;
  std::vector<std::int32_t> pool;
  PlacedStamp stamps[kSide * kSide];
};

std::unique_ptr<PlacedSet> Place(const Stamp* table, int width, std::intptr_t pitch) {
  auto set = std::make_unique<PlacedSet>();
  set->pitch = pitch;
  std::vector<size_t> first(kSide * kSide);
  std::vector<std::int32_t> quads, pairs, singles;
  // The segment tables have no (0, 0) entry; for wide pens the placed one
  // holds the disc, so that a polyline's first vertex is placed too.
  const int centre = kStampReach * kSide + kStampReach;
  std::vector<StampSpan> discSpans;
  Stamp disc;
  if (const DiscRow* rows = width >= 2 ? DiscRows(width) : nullptr) {
    for (int r = 0; r < width; ++r)
      if (rows[r].left <= rows[r].right)
        discSpans.push_back(StampSpan{static_cast<std::int16_t>(r - width / 2), static_cast<std::int16_t>(rows[r].left),
                                      static_cast<std::int16_t>(rows[r].right)});
    disc.spans = discSpans.data();
    disc.count = static_cast<int>(discSpans.size());
    if (disc.count > 0) {
      disc.top = discSpans.front().dy;
      disc.bottom = discSpans.back().dy;
      disc.left = INT32_MAX;
      disc.right = INT32_MIN;
      for (const StampSpan& sp : discSpans) {
        disc.left = std::min<int>(disc.left, sp.left);
        disc.right = std::max<int>(disc.right, sp.right);
      }
    }
  }
  for (int i = 0; i < kSide * kSide; ++i) {
    const Stamp& st = i == centre ? disc : table[i];
    quads.clear();
    pairs.clear();
    singles.clear();
    for (int k = 0; k < st.count; ++k) {
      const StampSpan& sp = st.spans[k];
      const auto at = [&](int x) { return static_cast<std::int32_t>(sp.dy * pitch + 2 * x); };
      const int n = sp.right - sp.left + 1;
      if (n >= 4) {
        for (int x = sp.left; x + 4 <= sp.right + 1; x += 4) quads.push_back(at(x));
        if (n % 4 != 0) quads.push_back(at(sp.right - 3));
      } else if (n >= 2) {
        pairs.push_back(at(sp.left));
        pairs.push_back(at(sp.right - 1));
      } else {
        singles.push_back(at(sp.left));
      }
    }
    PlacedStamp& p = set->stamps[i];
    p.quads = static_cast<int>(quads.size());
    p.pairs = static_cast<int>(pairs.size());
    p.singles = static_cast<int>(singles.size());
    p.top = st.top;
    p.bottom = st.bottom;
    p.left = st.left;
    p.right = st.right;
    first[static_cast<size_t>(i)] = set->pool.size();
    set->pool.insert(set->pool.end(), quads.begin(), quads.end());
    set->pool.insert(set->pool.end(), pairs.begin(), pairs.end());
    set->pool.insert(set->pool.end(), singles.begin(), singles.end());
  }
  for (int i = 0; i < kSide * kSide; ++i) set->stamps[i].offsets = set->pool.data() + first[static_cast<size_t>(i)];
  return set;
}

}  // namespace

const PlacedStamp* PlacedStampTable16(int width, std::intptr_t pitch) {
  const Stamp* table = StampTable(width);
  if (table == nullptr) return nullptr;
  // Offsets of the widest stamp must fit 32 bits.
  constexpr std::intptr_t kMaxPitch = std::intptr_t(1) << 24;
  if (pitch > kMaxPitch || pitch < -kMaxPitch) return nullptr;
  // A program draws on a few buffer sizes at most; a few layouts are kept
  // per width, the least recently placed giving way.
  constexpr size_t kLayouts = 4;
  static std::vector<std::unique_ptr<PlacedSet>> cache[kStampMaxWidth + 1];
  std::vector<std::unique_ptr<PlacedSet>>& sets = cache[width];
  for (const auto& set : sets)
    if (set->pitch == pitch) return set->stamps;
  if (sets.size() == kLayouts) sets.erase(sets.begin());
  sets.push_back(Place(table, width, pitch));
  return sets.back()->stamps;
}

const Stamp* WideStamp(int width, int dx, int dy) { return width < 2 ? nullptr : StampAt(StampTable(width), dx, dy); }

const Stamp* ThinStamp(int dx, int dy) { return StampAt(StampTable(1), dx, dy); }
