/*
 * Passes notes through in-memory archives and compares two notes field by field. Loading counts
 * the reader's message boxes, and storing hands back the bytes the archive wrote. The comparison
 * first flattens the linked lists of strokes and metadata into vectors, then stops at the first
 * mismatch, so its text names a single difference.
 */
#include "fuzz/targets/note_bytes.h"

#include <algorithm>

#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"

namespace {

std::vector<const Stroke*> StrokesWithPoints(const Note& note) {
  std::vector<const Stroke*> out;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    const auto* s = dynamic_cast<const Stroke*>(o);
    // Strokes without points are left out on both sides, so the index in a reported difference
    // counts only strokes that have points.
    if (s != nullptr && s->LastPoint() != nullptr) out.push_back(s);
  }
  return out;
}

std::vector<Point> PointsOf(const Stroke& s) {
  std::vector<Point> points;
  s.ForEachPoint([&points](const Point& p) { points.push_back(p); });
  return points;
}

std::vector<std::pair<std::u16string, std::u16string>> MetadataOf(const Note& note) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (const MetadataEntry* e = note.m_pMetadata; e != nullptr; e = e->m_pNext) out.emplace_back(e->m_strKey, e->m_strValue);
  return out;
}

std::string StrokeDifference(const Stroke& a, const Stroke& b) {
  // The file keeps three bytes of a colour.
  if (a.m_pen.width != b.m_pen.width || (a.m_pen.colour & 0xFFFFFF) != (b.m_pen.colour & 0xFFFFFF) ||
      a.m_pen.marker != b.m_pen.marker)
    return "pen";
  if (a.m_nYear != b.m_nYear || a.m_nMonth != b.m_nMonth || a.m_nDay != b.m_nDay || a.m_nHour != b.m_nHour ||
      a.m_nMinute != b.m_nMinute)
    return "time stamp";
  if (PointsOf(a) != PointsOf(b)) return "points";
  return "";
}

}  // namespace

int LoadNoteBytes(Note& note, const void* data, std::size_t size) {
  int reports = 0;
  // Must be in place before Load runs; every box is answered with IDOK, so loading goes on without
  // a user.
  ScopedMessageBoxSink sink([&reports](HWND, std::u16string_view, std::u16string_view, UINT) {
    ++reports;
    return IDOK;
  });
  CMemFile file(data, size);
  CArchive ar(&file, CArchive::load);
  note.Load(ar);
  return reports;
}

std::vector<std::uint8_t> StoreNoteBytes(const Note& note) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  note.Store(ar, 3);
  // Close comes before Data() so that bytes the archive still buffers reach the file.
  ar.Close();
  return file.Data();
}

std::string NoteDifference(const Note& a, const Note& b, bool reversedMetadata) {
  const std::vector<const Stroke*> sa = StrokesWithPoints(a), sb = StrokesWithPoints(b);
  // Equal counts also keep sb[i] in range below.
  if (sa.size() != sb.size()) return "number of strokes";
  for (std::size_t i = 0; i < sa.size(); ++i) {
    const std::string d = StrokeDifference(*sa[i], *sb[i]);
    if (!d.empty()) return "stroke " + std::to_string(i) + ": " + d;
  }
  if (a.m_nPaper != b.m_nPaper || a.m_crPaper != b.m_crPaper || a.m_crLines != b.m_crLines ||
      a.m_nLineSpacing != b.m_nLineSpacing || a.m_nLineWidth != b.m_nLineWidth)
    return "paper";
  if (!(a.m_ptViewScroll == b.m_ptViewScroll)) return "scroll";
  // A NaN zoom on either side counts as a difference, as NaN equals nothing.
  if (a.m_dViewZoom != b.m_dViewZoom) return "zoom";
  auto ma = MetadataOf(a);
  // Entries k1, k2, k3 in a must appear as k3, k2, k1 in b.
  if (reversedMetadata) std::reverse(ma.begin(), ma.end());
  if (ma != MetadataOf(b)) return "metadata";
  return "";
}
