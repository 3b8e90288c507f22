// Coverage masks of short pen segments for the smooth raster mode: the
// shares of every pixel covered by the body from (0, 0) to (dx, dy) and the
// disc at (dx, dy), computed once per width from the exact areas; the (0, 0)
// entry is the pen's disc alone.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/raster_stamps.h"

struct CoverageMask {
  int left = 0, top = 0;     // of the box, relative to the segment's start pixel
  int width = 0, height = 0; // of the box
  const std::uint8_t* cover = nullptr;
  int stride = 0;            // bytes from a row to the next, width or more
  // Each row is followed by zeros up to the stride, a multiple of 16, so that
  // whole 16-byte groups can be united into a window.
  bool padded = false;
};

// Pens up to this width have tables; segments within kStampReach
// (raster_stamps.h) in both directions are in them.
inline constexpr int kSmoothTableWidths = 32;
inline constexpr int kSmoothFirstSegment = (2 * kStampReach + 1) * (2 * kStampReach + 1);

// The masks of one width (1 for thin pens), indexed as StampIndex with the
// (0, 0) entry the disc. Behind these entries follow the same segments with
// a disc at their start too, for the first segment of a line: index +
// kSmoothFirstSegment. Each mask is computed the first time it is asked for:
// a page uses a small part of the table, and every export is a process of
// its own that would otherwise compute all of it.
class SmoothMasks {
 public:
  explicit SmoothMasks(int width) : m_width(width) {}
  const CoverageMask& operator[](int index) {
    if (!m_built[index]) Build(index);
    return m_masks[index];
  }

 private:
  void Build(int index);

  int m_width;
  CoverageMask m_masks[2 * kSmoothFirstSegment];
  std::unique_ptr<std::uint8_t[]> m_cover[2 * kSmoothFirstSegment];  // padded rows
  bool m_built[2 * kSmoothFirstSegment] = {};
};

// The masks of a width; null for widths outside the tables.
SmoothMasks* SmoothStampTable(int width);

// Where a thin line turns, the pixels around the vertex are shared between
// the two segments' bodies, each covering part of a pixel the other covers
// the rest of; the shares of their union are kept here. The 3 x 3 pixels
// around the vertex, rows top-down, for the steps k1 into and k2 out of it
// (StampIndex values, both valid).
const std::uint8_t* ThinJointPatch(int k1, int k2);
// The same for any steps, computed on the spot; (0, 0) into the vertex for
// the start of a line.
void ThinJointPatchOf(double dx1, double dy1, double dx2, double dy2, std::uint8_t patch[9]);

// A box of coverage bytes over surface pixels [left, left + width) x
// [top, top + height), with each row's written span. Shapes are united into
// it by taking the larger share.
struct CoverageWindow {
  std::uint8_t* cover;
  std::int64_t left, top;
  int width, height;
  int* spanLo;  // per row, relative to left; lo > hi when the row is untouched
  int* spanHi;
  // Bytes after the last cell that may be read and written back unchanged.
  int slack = 0;

  void Mark(int row, int lo, int hi) {
    if (lo < spanLo[row]) spanLo[row] = lo;
    if (hi > spanHi[row]) spanHi[row] = hi;
  }
};

// The shares of a pen `width` pixels across around device point (cx, cy).
void AddDiscCoverage(CoverageWindow& w, std::int64_t cx, std::int64_t cy, int width);
// The body from a to b with the discs asked for at its ends.
void AddSegmentCoverage(CoverageWindow& w, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                        int width, bool endDisc, bool startDisc);
// The 3 x 3 patch centred on (cx, cy).
void AddPatchCoverage(CoverageWindow& w, const std::uint8_t* patch, std::int64_t cx, std::int64_t cy);
// A mask from the tables with the segment's start at (ax, ay); a padded one
// wholly inside the window's columns goes 16 cells at a time when the window
// has 16 bytes of slack.
void AddMaskCoverage(CoverageWindow& w, const CoverageMask& m, std::int64_t ax, std::int64_t ay);
