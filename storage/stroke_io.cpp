// The stroke's own part of the note file: its point records.
#include <cstdint>

#include "model/stroke.h"
#include "storage/archive_io.h"
#include "storage/note_format.h"

namespace {

// Points are encoded into a local buffer and handed over in large pieces, so
// a long stroke costs a few archive calls rather than two per point.
template <int kSize>
void WriteOffsets(CArchive& ar, const Stroke& stroke, int first, int count, std::uint32_t ox, std::uint32_t oy) {
  constexpr int kChunkPoints = 512;
  BYTE chunk[kChunkPoints * 2 * kSize];
  BYTE* out = chunk;
  int index = 0;
  const int end = first + count;
  for (Stroke::PointRun r = stroke.FirstRun(); r.count > 0 && index < end; r = r.Next()) {
    // Whole runs before the record's first point are passed over, so the
    // records of a very long stroke cost time in their own length only.
    if (index + r.count <= first) {
      index += r.count;
      continue;
    }
    for (int i = 0; i < r.count && index < end; ++i, ++index) {
      if (index < first) continue;
      const std::uint32_t v[2] = {std::uint32_t(r.points[i].x) - ox, std::uint32_t(r.points[i].y) - oy};
      for (std::uint32_t c : v) {
        for (int k = 0; k < kSize; ++k) *out++ = BYTE(c >> (8 * k));
      }
      if (out == chunk + sizeof chunk) {
        ar.Write(chunk, sizeof chunk);
        out = chunk;
      }
    }
  }
  if (out != chunk) ar.Write(chunk, UINT(out - chunk));
}

void WriteRecord(CArchive& ar, const Stroke& stroke, int size, int first, int count, std::uint32_t ox,
                 std::uint32_t oy) {
  PutU16(ar, std::uint32_t(count));
  switch (size) {
    case 1: WriteOffsets<1>(ar, stroke, first, count, ox, oy); break;
    case 2: WriteOffsets<2>(ar, stroke, first, count, ox, oy); break;
    default: WriteOffsets<4>(ar, stroke, first, count, ox, oy); break;
  }
}

}  // namespace

void Stroke::WriteV1(CArchive& ar) const {
  PutU32(ar, std::uint32_t(m_pen.width));
  PutU32(ar, m_pen.colour);
  PutU32(ar, std::uint32_t(PointCount()));
  ForEachPoint([&ar](const Point& p) {
    PutU32(ar, std::uint32_t(p.x));
    PutU32(ar, std::uint32_t(p.y));
  });
}

void Stroke::WritePoints(CArchive& ar, int size, int originX, int originY) const {
  if (size != 1 && size != 2 && size != 4) {
    ReportNoteProblem(kTextInternalError, kCaptionError);
    return;
  }
  const int total = PointCount();
  const auto ox = std::uint32_t(originX);
  const auto oy = std::uint32_t(originY);
  // A record holds at most 65535 points. A longer stroke becomes several
  // records with the same pen and time; each one after the first starts at
  // the point the previous one ended on, so no segment of the line is lost.
  int first = 0;
  while (first < total) {
    int count = total - first < kMaxRecordPoints ? total - first : kMaxRecordPoints;
    WriteRecord(ar, *this, size, first, count, ox, oy);
    if (first + count == total) break;
    first += count - 1;
  }
}

void Stroke::WritePointsFwd(CArchive& ar, int size, int originX, int originY) const {
  WritePoints(ar, size, originX, originY);
}
