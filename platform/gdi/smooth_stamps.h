// Coverage masks of short pen segments for the smooth raster mode: the
// shares of every pixel covered by the body from (0, 0) to (dx, dy) and the
// disc at (dx, dy), computed once per width from the exact areas; the (0, 0)
// entry is the pen's disc alone.
//
// A share is kept as a set of the 64 sample points of the pixel: as many as
// the exact share is of the whole, those deepest inside the shape. One shape
// alone so shows its exact share to a 64th; where shapes of one line cover
// parts of the same pixel, the union of their sets tells how much of it they
// cover together, where the larger share alone would leave pixels light
// where a line turns, crosses or runs back over itself.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>


inline constexpr int kCoverageSamples = 64;

// The fields from left to spans are written once, by the one thread that
// computes the mask, before `state` says it is ready; they are read only
// after that.
struct CoverageMask {
  int left = 0, top = 0;      // of the box, relative to the segment's start pixel
  int width = 0, height = 0;  // of the box
  int stride = 0;             // cells per row: width rounded up to a multiple of 8, empty beyond
  const std::uint64_t* samples = nullptr;  // rows of `stride` sample sets
  const std::int8_t* spans = nullptr;      // per row its first and last cell with samples
  // What the mask is of, for computing it the first time it is asked for.
  int penWidth = 0, dx = 0, dy = 0;
  bool bothDiscs = false;
  enum : int { kNotComputed, kComputing, kComputed };
  mutable std::atomic<int> state{kNotComputed};
};

// Computes a table's mask when it is first used: a short program (an export,
// the first paint) pays only for the segments its ink has. Safe from any
// number of threads: the first to ask computes the mask, the others wait
// for it.
void ComputeSmoothMask(const CoverageMask& m);
// Computes the mask unless it is computed or another thread has begun it;
// never waits.
void TryComputeSmoothMask(const CoverageMask& m);
inline const CoverageMask& Ready(const CoverageMask& m) {
  if (m.state.load(std::memory_order_acquire) != CoverageMask::kComputed) ComputeSmoothMask(m);
  return m;
}

// Pens up to this width have tables; segments within kSmoothReach in both
// directions are in them. The reach is larger than the aliased stamps': a
// segment beyond it is computed afresh every time it is drawn, which a
// note zoomed in, or on a screen of a device pixel ratio, would otherwise
// do for most of its segments.
inline constexpr int kSmoothTableWidths = 32;
inline constexpr int kSmoothReach = 24;
inline constexpr int kSmoothFirstSegment = (2 * kSmoothReach + 1) * (2 * kSmoothReach + 1);

// Index of the segment (dx, dy) in a table; -1 when out of its range or
// dx = dy = 0.
inline int SmoothIndex(long long dx, long long dy) {
  if (dx < -kSmoothReach || dx > kSmoothReach || dy < -kSmoothReach || dy > kSmoothReach || (dx == 0 && dy == 0))
    return -1;
  return static_cast<int>((dy + kSmoothReach) * (2 * kSmoothReach + 1) + dx + kSmoothReach);
}
// The (0, 0) entry of a table: the disc.
inline constexpr int kSmoothDiscEntry = kSmoothReach * (2 * kSmoothReach + 1) + kSmoothReach;

// The table of a width (1 for thin pens), indexed as SmoothIndex with the
// (0, 0) entry the disc; null for widths outside the tables. Behind these
// entries follow the same segments with a disc at their start too, for the
// first segment of a line: index + kSmoothFirstSegment. Safe from any
// number of threads.
const CoverageMask* SmoothStampTable(int width);
inline constexpr int kSmoothTableSize = 2 * kSmoothFirstSegment;

// A box of sample sets over surface pixels [left, left + width) x [top, top
// + height), with each row's written span. Shapes are united into it.
struct CoverageWindow {
  std::uint64_t* samples;
  std::int64_t left, top;
  int width, height;
  int stride;   // cells from one row to the next: at least width + 8
  int* spanLo;  // per row, relative to left; lo > hi when the row is untouched
  int* spanHi;

  void Mark(int row, int lo, int hi) {
    if (lo < spanLo[row]) spanLo[row] = lo;
    if (hi > spanHi[row]) spanHi[row] = hi;
  }
};

// The share of a cell in 255ths.
inline std::uint32_t CellCoverage(std::uint64_t samples) {
  std::uint64_t v = samples - ((samples >> 1) & 0x5555555555555555ull);
  v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  const auto n = static_cast<std::uint32_t>((v * 0x0101010101010101ull) >> 56);
  return (n * 255 + kCoverageSamples / 2) / kCoverageSamples;
}

// The shares of a pen `width` pixels across around device point (cx, cy).
void AddDiscCoverage(CoverageWindow& w, std::int64_t cx, std::int64_t cy, int width);
// The body from a to b with the discs asked for at its ends.
void AddSegmentCoverage(CoverageWindow& w, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                        int width, bool endDisc, bool startDisc);
// A mask from the tables with the segment's start at (ax, ay).
void AddMaskCoverage(CoverageWindow& w, const CoverageMask& m, std::int64_t ax, std::int64_t ay);
// The same for a mask wholly inside the window, its box's top left corner
// at window cell (col, row); by whole rows of the mask's stride.
inline void AddMaskInside(CoverageWindow& w, const CoverageMask& m, int col, int row) {
  const std::uint64_t* src = m.samples;
  std::uint64_t* dst = w.samples + static_cast<std::ptrdiff_t>(row) * w.stride + col;
  const std::int8_t* span = m.spans;
  for (int y = 0; y < m.height; ++y, src += m.stride, dst += w.stride, span += 2) {
    std::uint64_t* __restrict to = dst;
    const std::uint64_t* __restrict from = src;
    for (int x = 0; x < m.stride; x += 8)
      for (int k = 0; k < 8; ++k) to[x + k] |= from[x + k];
    const int r = row + y;
    w.spanLo[r] = std::min<int>(w.spanLo[r], col + span[0]);
    w.spanHi[r] = std::max<int>(w.spanHi[r], col + span[1]);
  }
}
