// The SVG element of one stroke: a path, or an ellipse for a single dot.
#include "model/stroke.h"
#include "storage/byte_stream.h"
#include "storage/svg_text.h"

namespace {

// All points in the first block and on one spot: drawn as a dot.
bool IsDot(const Stroke& s) {
  const PointBlock* b = s.m_pFirstBlock;
  if (b->m_pNext != nullptr && b->m_pNext->m_nCount > 0) return false;
  for (int i = 1; i < b->m_nCount; ++i) {
    if (!(b->m_points[i] == b->m_points[0])) return false;
  }
  return true;
}

void WriteDot(ByteStream& out, const Stroke& s) {
  const Point p = s.m_pFirstBlock->m_points[0];
  const int radius = s.m_pen.width / 2 < 1 ? 1 : s.m_pen.width / 2;
  WriteString(out, u"\t<ellipse \n\t\t");
  WriteString(out, u"style=\"\n\t\t\t");
  WriteString(out, u"stroke:#");
  WriteSvgColour(out, s.m_pen.colour);
  WriteString(out, u";\n\t\t\t");
  WriteString(out, u"stroke-width:1px;\n\t\t\t");
  WriteString(out, u"fill:#");
  WriteSvgColour(out, s.m_pen.colour);
  WriteString(out, u"\n\t\t");
  WriteString(out, u"\"\n\t\t");
  WriteString(out, u"cx=\"");
  WriteInt(out, p.x);
  WriteString(out, u"\" cy=\"");
  WriteInt(out, p.y);
  WriteString(out, u"\" rx=\"");
  WriteInt(out, radius);
  WriteString(out, u"\" ry=\"");
  WriteInt(out, radius);
  WriteString(out, u"\"");
  WriteString(out, u"\n\t/>\n");
}

void WritePath(ByteStream& out, const Stroke& s) {
  WriteString(out, u"\t<path \n\t\t");
  WriteString(out, u"style=\"\n\t\t\t");
  WriteString(out, u"stroke:#");
  WriteSvgColour(out, s.m_pen.colour);
  WriteString(out, u";\n\t\t\t");
  WriteString(out, u"stroke-width:");
  WriteInt(out, s.m_pen.width);
  WriteString(out, u"px;\n\t\t\t");
  WriteString(out, u"fill:none\n\t\t");
  WriteString(out, u"\"\n\n\t\t");
  WriteString(out, u"d=\"");
  bool first = true;
  s.ForEachPoint([&](const Point& p) {
    WriteString(out, first ? u"\n\t\t\tM " : u"\n\t\t\tL ");
    WriteInt(out, p.x);
    WriteString(out, u" ");
    WriteInt(out, p.y);
    first = false;
  });
  WriteString(out, u"\n\t\t\"\n\t/>\n");
}

}  // namespace

void Stroke::ExportSvg(ByteStream& out) const {
  if (m_pLastPoint == nullptr) return;
  if (IsDot(*this)) {
    WriteDot(out, *this);
  } else {
    WritePath(out, *this);
  }
}
