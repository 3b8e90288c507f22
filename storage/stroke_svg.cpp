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
  bool first = true;
  s.ForEachPoint([&](const Point& p) {
    WriteSvgText(out, first ? "\n\t\t\tM " : "\n\t\t\tL ");
    WriteInt(out, p.x);
    WriteSvgText(out, " ");
    WriteInt(out, p.y);
    first = false;
  });
  WriteSvgText(out, "\n\t\t\"\n\t/>\n");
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
