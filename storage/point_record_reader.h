// The points of one stroke record of the note file, read as a whole: the
// bytes of the record in one archive read, decoded in one pass.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "platform/core/archive.h"

class PointRecordReader {
 public:
  // Reads up to count points of `size` bytes per coordinate (1, 2 or 4)
  // relative to the origin. Only whole points are kept: fewer than count come
  // back when the file ends inside the record. The points stay valid until
  // the next call.
  std::vector<Point>& Read(CArchive& ar, int size, std::uint32_t count, Point origin);

 private:
  std::vector<BYTE> m_bytes;
  std::vector<Point> m_points;
};
