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
};

inline constexpr int kStampReach = 8;      // |dx| and |dy| up to this
inline constexpr int kStampMaxWidth = 32;  // wide pens from 2 up to this

// The rectangle of a `width` pen from (0, 0) to (dx, dy) united with the
// disc at (dx, dy); null when out of the tables' range or dx = dy = 0.
const Stamp* WideStamp(int width, int dx, int dy);
// A one-pixel line from (0, 0) to (dx, dy) without its last pixel.
const Stamp* ThinStamp(int dx, int dy);

// Rows of the disc of a pen `width` pixels across around the centre pixel,
// as offsets; the disc's own definition, shared with the general routine.
struct DiscRow {
  int left;
  int right;  // inclusive; left > right for an empty row
};
const DiscRow* DiscRows(int width);  // width rows, the first at dy = -(width / 2)

// Whether pixel (x, y), relative to the segment start, lies in the body of a
// `width` pen from (0, 0) to (dx, dy).
bool InSegmentBody(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, int width);
