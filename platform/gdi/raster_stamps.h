// Precomputed pixel sets of short pen segments. A random walk or ordinary
// handwriting is made of segments a few pixels long; drawing such a segment
// from a table of row spans replaces the per-segment set-up of the general
// routines by a lookup. The tables hold exactly the pixels the general
// routines paint.
#pragma once

#include <cstdint>

struct StampSpan {
  std::int16_t dy;
  std::int16_t left;
  std::int16_t right;  // inclusive
};

struct Stamp {
  const StampSpan* spans = nullptr;
  int count = 0;
  // The box of all spans, so that a stamp wholly inside the clip is drawn
  // without per-span clipping.
  int top = 0, bottom = -1, left = 0, right = -1;
};

inline constexpr int kStampReach = 8;      // |dx| and |dy| up to this
inline constexpr int kStampMaxWidth = 32;  // wide pens from 2 up to this

// The rectangle of a `width` pen from (0, 0) to (dx, dy) united with the
// disc at (dx, dy); null when out of the tables' range or dx = dy = 0.
const Stamp* WideStamp(int width, int dx, int dy);
// A one-pixel line from (0, 0) to (dx, dy) without its last pixel.
const Stamp* ThinStamp(int dx, int dy);

// The whole table of a width (1 for thin lines), for drawing many segments
// of one pen: index it with StampAt. Null for widths without a table.
const Stamp* StampTable(int width);
// Index of the segment (dx, dy) in a table; -1 when out of its range or
// dx = dy = 0.
inline int StampIndex(long long dx, long long dy) {
  if (dx < -kStampReach || dx > kStampReach || dy < -kStampReach || dy > kStampReach || (dx == 0 && dy == 0))
    return -1;
  return static_cast<int>((dy + kStampReach) * (2 * kStampReach + 1) + dx + kStampReach);
}
inline const Stamp* StampAt(const Stamp* table, long long dx, long long dy) {
  const int i = StampIndex(dx, dy);
  return table == nullptr || i < 0 ? nullptr : &table[i];
}

// A stamp compiled for one 16-bit surface layout: its pixels as byte offsets
// from the segment's start pixel, each a store of four, two or one pixels.
// Spans of four pixels or more are covered by overlapping stores of four,
// spans of two or three by two stores of two, so the pixels are exactly the
// stamp's and no store depends on a span's length at drawing time.
struct PlacedStamp {
  const std::int32_t* offsets = nullptr;  // quads, then pairs, then singles
  int quads = 0, pairs = 0, singles = 0;
  int top = 0, bottom = -1, left = 0, right = -1;  // as Stamp
};

// The table of StampTable(width) placed for rows `pitch` bytes apart (from
// one row to the next one down); the same indexing as StampAt, and for wide
// pens the (0, 0) entry is the pen's disc. Null where StampTable is null.
const PlacedStamp* PlacedStampTable16(int width, std::intptr_t pitch);

// Rows of the disc of a pen `width` pixels across around the centre pixel,
// as offsets; the disc's own definition, shared with the general routine.
struct DiscRow {
  int left;
  int right;  // inclusive; left > right for an empty row
};
// Tables exist for widths below kDiscTableWidths (null otherwise); wider
// discs are computed row by row, only where they are visible.
inline constexpr int kDiscTableWidths = 256;
const DiscRow* DiscRows(int width);  // width rows, the first at dy = -(width / 2)
DiscRow DiscRowAt(int width, int row);

// Whether pixel (x, y), relative to the segment start, lies in the body of a
// `width` pen from (0, 0) to (dx, dy).
bool InSegmentBody(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, int width);
