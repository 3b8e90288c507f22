/*
 * Decodes little-endian offsets into absolute points, using two member buffers whose capacity
 * carries over from record to record.
 */
#include "storage/point_record_reader.h"

namespace {

// Coordinates wrap like the int32 they are; a damaged file cannot overflow.
template <int kSize>
void Decode(const BYTE* in, std::size_t n, Point origin, Point* out) {
  const auto ox = std::uint32_t(origin.x), oy = std::uint32_t(origin.y);
  for (std::size_t i = 0; i < n; ++i, in += 2 * kSize) {
    std::uint32_t x = 0, y = 0;
    for (int k = 0; k < kSize; ++k) {
      x |= std::uint32_t(in[k]) << (8 * k);
      y |= std::uint32_t(in[kSize + k]) << (8 * k);
    }
    // Unsigned sums wrap: at size 4, origin 5 and offset 0xFFFFFFFF give 4.
    out[i] = Point{std::int32_t(ox + x), std::int32_t(oy + y)};
  }
}

}  // namespace

std::vector<Point>& PointRecordReader::Read(CArchive& ar, int size, std::uint32_t count, Point origin) {
  const std::size_t pointBytes = 2 * std::size_t(size);
  m_bytes.resize(count * pointBytes);
  // The division drops a point cut short: 11 bytes at size 2 make 2 whole points, and the 3 left
  // over are ignored.
  const std::size_t whole = ar.Read(m_bytes.data(), UINT(m_bytes.size())) / pointBytes;
  m_points.resize(whole);
  switch (size) {
    case 1: Decode<1>(m_bytes.data(), whole, origin, m_points.data()); break;
    case 2: Decode<2>(m_bytes.data(), whole, origin, m_points.data()); break;
    default: Decode<4>(m_bytes.data(), whole, origin, m_points.data()); break;
  }
  return m_points;
}
