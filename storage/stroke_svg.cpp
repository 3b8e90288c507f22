// The SVG element of one stroke: a path, or an ellipse for a single dot.
#include <cstddef>

#include "model/stroke.h"
#include "storage/byte_stream.h"
#include "storage/svg_text.h"

namespace {

// All points in the first run and on one spot: drawn as a dot.
bool IsDot(const Stroke& s) {
  const Stroke::PointRun r = s.FirstRun();
  if (!r.IsLast()) return false;
  for (int i = 1; i < r.count; ++i) {
    if (!(r.points[i] == r.points[0])) return false;
  }
  return true;
}

void WriteDot(ByteStream& out, const Stroke& s) {
  const Point p = s.FirstRun().points[0];
  const int radius = s.m_pen.width / 2 < 1 ? 1 : s.m_pen.width / 2;
  WriteSvgText(out, "\t<ellipse \n\t\t");
  WriteSvgText(out, "style=\"\n\t\t\t");
  WriteSvgText(out, "stroke:#");
  WriteSvgColour(out, s.m_pen.colour);
  WriteSvgText(out, ";\n\t\t\t");
  WriteSvgText(out, "stroke-width:1px;\n\t\t\t");
  WriteSvgText(out, "fill:#");
  WriteSvgColour(out, s.m_pen.colour);
  WriteSvgText(out, "\n\t\t");
  WriteSvgText(out, "\"\n\t\t");
  WriteSvgText(out, "cx=\"");
  WriteInt(out, p.x);
  WriteSvgText(out, "\" cy=\"");
  WriteInt(out, p.y);
  WriteSvgText(out, "\" rx=\"");
  WriteInt(out, radius);
  WriteSvgText(out, "\" ry=\"");
  WriteInt(out, radius);
  WriteSvgText(out, "\"");
  WriteSvgText(out, "\n\t/>\n");
}

// The point list is the bulk of a note's SVG: it is put together in a local
// buffer, the numbers formatted in place, and goes to the stream in pieces
// of a few kilobytes instead of four writes a point.
class PathText {
 public:
  explicit PathText(ByteStream& out) : m_out(out) {}
  ~PathText() { Flush(); }
  PathText(const PathText&) = delete;
  PathText& operator=(const PathText&) = delete;

  // One point: its command, then x and y; at most 6 + 11 + 1 + 11 bytes.
  void Add(const char (&command)[7], Point p) {
    if (m_n > sizeof m_text - 32) Flush();
    char* at = m_text + m_n;
    for (int i = 0; i < 6; ++i) at[i] = command[i];
    at = Int(at + 6, p.x);
    *at++ = ' ';
    at = Int(at, p.y);
    m_n = std::size_t(at - m_text);
  }

  void Flush() {
    if (m_n != 0) m_out.Write(m_text, unsigned(m_n));
    m_n = 0;
  }

 private:
  // Decimal with a minus sign for negative values, as WriteInt writes it;
  // the digits are counted first and written in place from the last one,
  // two at a time.
  static char* Int(char* at, int value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    if (value < 0) *at++ = '-';
    int length = 1;
    for (unsigned limit = 10; length < 10 && magnitude >= limit; limit *= 10) ++length;
    char* p = at + length;
    while (magnitude >= 100) {
      const unsigned pair = 2 * (magnitude % 100);
      magnitude /= 100;
      *--p = kPairs[pair + 1];
      *--p = kPairs[pair];
    }
    if (magnitude >= 10) {
      *--p = kPairs[2 * magnitude + 1];
      *--p = kPairs[2 * magnitude];
    } else {
      *--p = char('0' + magnitude);
    }
    return at + length;
  }

  ByteStream& m_out;
  char m_text[8192];
  std::size_t m_n = 0;
};

void WritePath(ByteStream& out, const Stroke& s) {
  WriteSvgText(out, "\t<path \n\t\t");
  WriteSvgText(out, "style=\"\n\t\t\t");
  WriteSvgText(out, "stroke:#");
  WriteSvgColour(out, s.m_pen.colour);
  WriteSvgText(out, ";\n\t\t\t");
  WriteSvgText(out, "stroke-width:");
  WriteInt(out, s.m_pen.width);
  WriteSvgText(out, "px;\n\t\t\t");
  WriteSvgText(out, "stroke-linecap:round;\n\t\t\t");
  WriteSvgText(out, "stroke-linejoin:round;\n\t\t\t");
  WriteSvgText(out, "fill:none\n\t\t");
  WriteSvgText(out, "\"\n\n\t\t");
  WriteSvgText(out, "d=\"");
  {
    PathText text(out);
    bool first = true;
    s.ForEachPoint([&](const Point& p) {
      text.Add(first ? "\n\t\t\tM " : "\n\t\t\tL ", p);
      first = false;
    });
  }
  WriteSvgText(out, "\n\t\t\"\n\t/>\n");
}

}  // namespace

void Stroke::ExportSvg(ByteStream& out) const {
  if (LastPoint() == nullptr) return;
  if (IsDot(*this)) {
    WriteDot(out, *this);
  } else {
    WritePath(out, *this);
  }
}
