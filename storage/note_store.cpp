// Note::Store: the tagged body of versions 2 and 3.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/note.h"
#include "storage/archive_io.h"
#include "storage/note_format.h"
#include "storage/note_text_io.h"

namespace {

using I64 = std::int64_t;

void PutColour(CArchive& ar, Color c) {
  BYTE b[3] = {BYTE(c), BYTE(c >> 8), BYTE(c >> 16)};
  ar.Write(b, 3);
}

void PutTag(CArchive& ar, int tag) { PutU8(ar, std::uint32_t(tag)); }

// The writer's half of the coding state. Every value is kept as the reader
// will see it, so the two sides cannot drift apart.
class NoteWriter {
 public:
  NoteWriter(CArchive& ar, int version) : m_ar(ar), m_bTimes(version >= 3) {}

  void WriteObject(const DrawObject& object);
  void CloseRun() {
    if (m_nRunSize == 0) return;
    PutU16(m_ar, 0);
    m_nRunSize = 0;
  }

 private:
  void WritePen(const PenStyle& pen);
  void WriteTime(const DrawObject& object);
  template <typename T>
  bool Changes(T& current, T value) {
    if (current == value) return false;
    CloseRun();
    current = value;
    return true;
  }

  CArchive& m_ar;
  bool m_bTimes;
  NoteCodingState m_state;
  int m_nRunSize = 0;  // 0 when no run is open
};

void NoteWriter::WritePen(const PenStyle& pen) {
  if (Changes(m_state.pen.width, pen.width)) {
    if (pen.width >= 1 && pen.width <= 4) {
      PutTag(m_ar, TAG_WIDTH_1 + pen.width - 1);
    } else {
      PutTag(m_ar, TAG_WIDTH);
      PutU8(m_ar, std::uint32_t(pen.width - 1));
    }
  }
  // The file holds three bytes of a colour and one bit of the marker flag.
  if (Changes(m_state.pen.colour, Color(pen.colour & 0xFFFFFF))) {
    const Color* shortcut = std::find(std::begin(kShortcutColours), std::end(kShortcutColours), m_state.pen.colour);
    if (shortcut != std::end(kShortcutColours)) {
      PutTag(m_ar, TAG_BLACK + int(shortcut - kShortcutColours));
    } else {
      PutTag(m_ar, TAG_RGB);
      PutColour(m_ar, m_state.pen.colour);
    }
  }
  if (Changes(m_state.pen.marker, std::int32_t(pen.marker != 0 ? 1 : 0))) PutTag(m_ar, m_state.pen.marker ? TAG_MARKER_ON : TAG_MARKER_OFF);
}

void NoteWriter::WriteTime(const DrawObject& o) {
  if (Changes(m_state.nYear, int(std::uint16_t(o.m_nYear)))) {
    PutTag(m_ar, TAG_YEAR);
    PutU16(m_ar, std::uint32_t(m_state.nYear));
  }
  if (Changes(m_state.nMonth, int(std::uint8_t(o.m_nMonth)))) {
    PutTag(m_ar, TAG_MONTH);
    PutU8(m_ar, std::uint32_t(m_state.nMonth));
  }
  if (Changes(m_state.nDay, int(std::uint8_t(o.m_nDay)))) {
    PutTag(m_ar, TAG_DAY);
    PutU8(m_ar, std::uint32_t(m_state.nDay));
  }
  // Out of range, an hour tag would read as a minute tag; keep to 0..24, 0..60.
  if (Changes(m_state.nHour, std::clamp(int(o.m_nHour), 0, 24))) PutTag(m_ar, TAG_HOUR + m_state.nHour);
  if (Changes(m_state.nMinute, std::clamp(int(o.m_nMinute), 0, 60))) PutTag(m_ar, TAG_MINUTE + m_state.nMinute);
}

void NoteWriter::WriteObject(const DrawObject& o) {
  // A stroke with points is written with a width the file can carry, and its
  // box is the outer box of the raw points it writes, edges rounded as the
  // outer bounds round them (a negative edge moves one unit right) but
  // without a pending scale and with the edges in order: with that width
  // every offset fits its coordinate size. Objects without points (edit
  // records) keep their own pen and the empty box.
  PenStyle pen = o.m_pen;
  I64 left = 0, top = 0, right = 0, bottom = 0;
  if (o.m_bHasBounds == 1) {
    pen.width = ClampPenWidth(pen.width);
    const Rect& r = o.m_rcBounds;
    auto edge = [](std::int32_t v) { return I64(RoundToInt(double(v))); };
    left = std::min(edge(r.left), edge(r.right)) - pen.width;
    right = std::max(edge(r.left), edge(r.right)) + pen.width;
    top = std::min(edge(r.top), edge(r.bottom)) - pen.width;
    bottom = std::max(edge(r.top), edge(r.bottom)) + pen.width;
  } else {
    left = o.OuterLeft();
    top = o.OuterTop();
    right = o.OuterRight();
    bottom = o.OuterBottom();
  }
  WritePen(pen);
  if (m_bTimes) WriteTime(o);

  const I64 extent = std::max(right - left, bottom - top) + 1;
  const int size = extent <= 255 ? 1 : extent <= 65535 ? 2 : 4;
  const I64 range = size == 1 ? 255 : 65535;
  bool keep = left >= m_state.nOriginX && top >= m_state.nOriginY;
  if (size != 4) keep = keep && right - range <= m_state.nOriginX && bottom - range <= m_state.nOriginY;
  if (!keep) {
    CloseRun();
    // Points lie in int32, so an origin clamped to it is still at or before them.
    constexpr I64 kMin = std::numeric_limits<std::int32_t>::min();
    constexpr I64 kMax = std::numeric_limits<std::int32_t>::max();
    m_state.nOriginX = std::int32_t(std::clamp(left, kMin, kMax));
    m_state.nOriginY = std::int32_t(std::clamp(top, kMin, kMax));
    const I64 m = std::max(std::abs(I64(m_state.nOriginX)), std::abs(I64(m_state.nOriginY)));
    const int bytes = m <= 127 ? 1 : m <= 32767 ? 2 : 4;
    PutTag(m_ar, bytes == 1 ? TAG_ORIGIN_8 : bytes == 2 ? TAG_ORIGIN_16 : TAG_ORIGIN_32);
    PutSized(m_ar, std::uint32_t(m_state.nOriginX), bytes);
    PutSized(m_ar, std::uint32_t(m_state.nOriginY), bytes);
  }
  if (m_nRunSize != size) {
    CloseRun();
    PutTag(m_ar, size == 1 ? TAG_POINTS_8 : size == 2 ? TAG_POINTS_16 : TAG_POINTS_32);
    m_nRunSize = size;
  }
  o.WritePoints(m_ar, size, m_state.nOriginX, m_state.nOriginY);
}

// Zoom as 16.16 fixed point, saturated rather than undefined when out of range.
std::uint32_t ZoomToFixed(double zoom) {
  double v = zoom * 65536.0 + 0.5;
  if (!(v >= 0.0)) return 0;
  if (v >= 4294967296.0) return 0xFFFFFFFFu;
  return std::uint32_t(v);
}

}  // namespace

void Note::Store(CArchive& ar, int version) const {
  ar.Write(kNoteMagic, 3);
  PutU8(ar, std::uint32_t(version));
  for (const MetadataEntry* e = m_pMetadata; e != nullptr; e = e->m_pNext) {
    PutTag(ar, TAG_METADATA);
    WriteText(ar, e->m_strKey);
    WriteText(ar, e->m_strValue);
  }
  if (m_nPaper != kDefaultPaper) {
    PutTag(ar, TAG_PAPER);
    PutU8(ar, std::uint32_t(m_nPaper));
  }
  if (m_crPaper != kDefaultPaperColour) {
    PutTag(ar, TAG_PAPER_COLOUR);
    PutColour(ar, m_crPaper);
  }
  if (m_crLines != kDefaultLineColour) {
    PutTag(ar, TAG_LINE_COLOUR);
    PutColour(ar, m_crLines);
  }
  if (m_nLineSpacing != kDefaultLineSpacing) {
    PutTag(ar, TAG_LINE_SPACING);
    PutU8(ar, std::uint32_t(m_nLineSpacing));
  }
  if (m_nLineWidth != kDefaultLineWidth) {
    PutTag(ar, TAG_LINE_WIDTH);
    PutU8(ar, std::uint32_t(m_nLineWidth));
  }

  NoteWriter writer(ar, version);
  for (const DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) writer.WriteObject(*o);
  writer.CloseRun();

  if (m_ptViewScroll.x != 0 || m_ptViewScroll.y != 0) {
    PutTag(ar, TAG_VIEW_SCROLL);
    PutU32(ar, std::uint32_t(m_ptViewScroll.x));
    PutU32(ar, std::uint32_t(m_ptViewScroll.y));
  }
  if (m_dViewZoom != 1.0) {
    PutTag(ar, TAG_VIEW_ZOOM);
    PutU32(ar, ZoomToFixed(m_dViewZoom));
  }
  PutTag(ar, TAG_END);
}
