// Note::Load: reads versions 1, 2 and 3. Damage inside a file is reported
// and reading keeps what was sound; a file that is not a note fails whole.
#include <cstdint>
#include <new>
#include <string>

#include "model/note.h"
#include "model/stroke.h"
#include "storage/archive_io.h"
#include "storage/note_format.h"
#include "storage/note_load.h"
#include "storage/note_text_io.h"
#include "storage/point_record_reader.h"

namespace {

Color GetColourBytes(const BYTE b[3]) { return Color(b[0]) | (Color(b[1]) << 8) | (Color(b[2]) << 16); }

// A point that finds no memory must not be dropped quietly: the note would
// look whole and a Save would write the loss over the file.
void AddLoadedPoint(Stroke& stroke, Point p) {
  if (!stroke.TryAddPoint(p)) throw std::bad_alloc();
}

class NoteReader {
 public:
  NoteReader(CArchive& ar, Note& note) : m_ar(ar), m_note(note) {}

  // False when the records ran past the end of the file.
  bool ReadVersion1();
  void ReadTagged();

 private:
  int ReadTag();
  void ReadRun(int size);
  void ReadRecordPoints(int size, std::uint32_t count);
  void ReadMetadata();
  void ReadNoteField(int tag);
  bool ReadColour(Color& out) {
    BYTE b[3];
    if (m_ar.Read(b, 3) != 3) return false;
    out = GetColourBytes(b);
    return true;
  }
  Stroke* StartStroke();

  CArchive& m_ar;
  Note& m_note;
  NoteCodingState m_state;
  PointRecordReader m_points;
};

int NoteReader::ReadTag() {
  BYTE tag;
  if (m_ar.Read(&tag, 1) != 1) {
    ReportNoteProblem(kTextUnexpectedEnd, kCaptionError);
    return TAG_END;
  }
  return tag;
}

Stroke* NoteReader::StartStroke() {
  // The record's time, not the clock's, which would cost more to read than
  // the rest of starting the stroke.
  m_note.AppendStroke(m_state.pen,
                      ObjectTime{m_state.nYear, m_state.nMonth, m_state.nDay, m_state.nHour, m_state.nMinute});
  return static_cast<Stroke*>(m_note.m_pLast);
}

// A record's points are read whole and merged as AddPoint would merge them,
// then stored in one go. A point cut short by the end of the file is
// dropped, and so is a stroke that did not get one whole point.
void NoteReader::ReadRecordPoints(int size, std::uint32_t count) {
  std::vector<Point>& points = m_points.Read(m_ar, size, count, Point{m_state.nOriginX, m_state.nOriginY});
  if (points.empty()) return;
  const int kept = MergeCollinearPoints(points.data(), int(points.size()));
  Stroke* stroke = StartStroke();
  if (stroke->AppendPoints(points.data(), kept)) return;
  // Short of memory for the whole record: point by point, until one finds
  // no memory either.
  for (int i = 0; i < kept; ++i) AddLoadedPoint(*stroke, points[std::size_t(i)]);
}

void NoteReader::ReadRun(int size) {
  for (;;) {
    std::uint32_t n = 0;
    if (!GetU16(m_ar, n) || n == 0) return;
    ReadRecordPoints(size, n);
  }
}

void NoteReader::ReadMetadata() {
  std::u16string key, value;
  // An entry cut short by the end of the file is dropped whole.
  if (ReadText(m_ar, key) && ReadText(m_ar, value)) m_note.AddMetadata(key, value);
}

void NoteReader::ReadNoteField(int tag) {
  std::uint32_t v = 0;
  Color c = 0;
  switch (tag) {
    case TAG_PAPER:
      if (GetU8(m_ar, v)) m_note.m_nPaper = PaperKind(v);
      break;
    case TAG_LINE_SPACING:
      if (GetU8(m_ar, v)) m_note.m_nLineSpacing = std::int32_t(v);
      break;
    case TAG_LINE_WIDTH:
      if (GetU8(m_ar, v)) m_note.m_nLineWidth = std::int32_t(v);
      break;
    case TAG_PAPER_COLOUR:
      if (ReadColour(c)) m_note.m_crPaper = c;
      break;
    case TAG_LINE_COLOUR:
      if (ReadColour(c)) m_note.m_crLines = c;
      break;
    default: break;
  }
}

void NoteReader::ReadTagged() {
  for (;;) {
    const int tag = ReadTag();
    if (tag == TAG_END) return;
    std::uint32_t a = 0, b = 0;
    Color c = 0;
    if (tag >= TAG_BLACK && tag <= TAG_GREY) {
      m_state.pen.colour = kShortcutColours[tag - TAG_BLACK];
    } else if (tag >= TAG_WIDTH_1 && tag <= TAG_WIDTH_4) {
      m_state.pen.width = tag - TAG_WIDTH_1 + 1;
    } else if (tag >= TAG_HOUR && tag < TAG_MINUTE) {
      m_state.nHour = tag - TAG_HOUR;
    } else if (tag >= TAG_MINUTE && tag < TAG_UNUSED) {
      m_state.nMinute = tag - TAG_MINUTE;
    } else if (tag >= TAG_POINTS_8 && tag <= TAG_POINTS_32) {
      ReadRun(tag == TAG_POINTS_8 ? 1 : tag == TAG_POINTS_16 ? 2 : 4);
    } else if (tag >= TAG_ORIGIN_8 && tag <= TAG_ORIGIN_32) {
      const int bytes = tag == TAG_ORIGIN_8 ? 1 : tag == TAG_ORIGIN_16 ? 2 : 4;
      if (GetSized(m_ar, bytes, a) && GetSized(m_ar, bytes, b)) {
        // Sign-extend from the operand's size.
        const int shift = 32 - 8 * bytes;
        m_state.nOriginX = std::int32_t(a << shift) >> shift;
        m_state.nOriginY = std::int32_t(b << shift) >> shift;
      }
    } else {
      switch (tag) {
        case TAG_RGB:
          if (ReadColour(c)) m_state.pen.colour = c;
          break;
        case TAG_WIDTH:
          if (GetU8(m_ar, a)) m_state.pen.width = std::int32_t(a) + 1;
          break;
        case TAG_MARKER_ON: m_state.pen.marker = 1; break;
        case TAG_MARKER_OFF: m_state.pen.marker = 0; break;
        case TAG_YEAR:
          if (GetU16(m_ar, a)) m_state.nYear = int(a);
          break;
        case TAG_MONTH:
          if (GetU8(m_ar, a)) m_state.nMonth = int(a);
          break;
        case TAG_DAY:
          if (GetU8(m_ar, a)) m_state.nDay = int(a);
          break;
        case TAG_VIEW_SCROLL:
          if (GetU32(m_ar, a) && GetU32(m_ar, b)) m_note.m_ptViewScroll = Point{std::int32_t(a), std::int32_t(b)};
          break;
        case TAG_VIEW_ZOOM:
          if (GetU32(m_ar, a)) m_note.m_dViewZoom = double(a) / 65536.0;
          break;
        case TAG_METADATA: ReadMetadata(); break;
        case TAG_PAPER:
        case TAG_PAPER_COLOUR:
        case TAG_LINE_COLOUR:
        case TAG_LINE_SPACING:
        case TAG_LINE_WIDTH: ReadNoteField(tag); break;
        default:
          // Unknown tags are single bytes of damage: report and read on.
          ReportNoteProblem(kTextBadTag, kCaptionError);
          break;
      }
    }
  }
}

// The flat layout of the first version. It has no end marker: the end of
// the file simply ends it, without a report.
bool NoteReader::ReadVersion1() {
  std::uint32_t strokes = 0;
  if (!GetU32(m_ar, strokes)) return false;
  for (std::uint32_t s = 0; s < strokes; ++s) {
    std::uint32_t width = 0, colour = 0, points = 0;
    if (!GetU32(m_ar, width) || !GetU32(m_ar, colour) || !GetU32(m_ar, points)) return false;
    // These files came from pens without limits; keep the width to what
    // the current format can carry and the colour to its three bytes.
    const PenStyle pen{ClampPenWidth(std::int32_t(width)), Color(colour & 0xFFFFFF), 0};
    // A stroke is made at its first whole point, as for the tagged versions:
    // one without points draws nothing, and stored it would leave only pen
    // and time records behind, so a stored note would not read back the same.
    Stroke* stroke = nullptr;
    for (std::uint32_t i = 0; i < points; ++i) {
      BYTE b[8];
      if (m_ar.Read(b, 8) != 8) return false;
      std::uint32_t x = 0, y = 0;
      for (int k = 0; k < 4; ++k) {
        x |= std::uint32_t(b[k]) << (8 * k);
        y |= std::uint32_t(b[4 + k]) << (8 * k);
      }
      if (stroke == nullptr) {
        m_note.AppendStroke(pen);
        stroke = static_cast<Stroke*>(m_note.m_pLast);
      }
      AddLoadedPoint(*stroke, Point{std::int32_t(x), std::int32_t(y)});
    }
  }
  return true;
}

}  // namespace

void Note::Load(CArchive& ar) {
  NoteLoadDetails details;
  LoadNote(ar, *this, details);
}

void LoadNote(CArchive& ar, Note& note, NoteLoadDetails& details) {
  note.ClearRedo();
  note.ClearMetadata();
  note.m_nPaper = kDefaultPaper;
  note.m_crPaper = kDefaultPaperColour;
  note.m_crLines = kDefaultLineColour;
  note.m_nLineSpacing = kDefaultLineSpacing;
  note.m_nLineWidth = kDefaultLineWidth;
  note.m_ptViewScroll = Point{};
  note.m_dViewZoom = 1.0;

  BYTE header[4];
  if (ar.Read(header, 4) != 4 || header[0] != 'Q' || header[1] != 'I' || header[2] != 'N') {
    ReportNoteProblem(kTextUnknownFormat, kCaptionCantLoad);
    return;
  }
  NoteReader reader(ar, note);
  switch (header[3]) {
    case 1: details.bVersion1CutShort = !reader.ReadVersion1(); break;
    case 2:
    case 3: reader.ReadTagged(); break;
    default: ReportNoteProblem(kTextVersionTooHigh, kCaptionCantLoad); break;
  }
}
