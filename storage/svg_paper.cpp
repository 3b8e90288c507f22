/*
 * Writes the paper's background as SVG: a filled rectangle, and ruling with one path per series
 * and pass that holds the series' lines as subpaths.
 */
#include "storage/svg_paper.h"

#include <algorithm>

#include "model/note.h"
#include "model/ruling.h"
#include "storage/byte_stream.h"
#include "storage/svg_text.h"

void WriteSvgPaperGround(ByteStream& out, const Note& note, Size extent) {
  WriteSvgText(out, "\t<rect x=\"0\" y=\"0\" width=\"");
  WriteInt(out, std::max(0, extent.cx));
  WriteSvgText(out, "\" height=\"");
  WriteInt(out, std::max(0, extent.cy));
  WriteSvgText(out, "\" style=\"fill:#");
  WriteSvgColour(out, note.m_crPaper);
  WriteSvgText(out, ";stroke:none\"/>\n");
}

void WriteSvgRuling(ByteStream& out, const Note& note, Size extent) {
  const Ruling ruling = RulingOf(note);
  if (ruling.count == 0 || extent.cx <= 0 || extent.cy <= 0) return;
  const Color edge = RulingEdgeColour(note.m_crPaper, note.m_crLines);
  // All edges go down before anything in the line colour, so where two series cross, one's edge
  // cannot cover the other's line.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < ruling.count; ++i) {
      const RulingSeries& s = ruling.series[i];
      // Line width 3 and weight 2 give a 7px edge under a 6px line; line width 0 leaves a 1px edge
      // with nothing over it.
      const int units = std::max(0, note.m_nLineWidth) * s.weight;
      const int width = pass == 0 ? units + 1 : units;
      if (width <= 0) continue;
      WriteSvgText(out, "\t<path style=\"stroke:#");
      WriteSvgColour(out, pass == 0 ? edge : note.m_crLines);
      WriteSvgText(out, ";stroke-width:");
      WriteInt(out, width);
      WriteSvgText(out, "px;fill:none\" d=\"");
      const int length = s.horizontal ? extent.cx : extent.cy;
      bool first = true;
      // A horizontal line at 40 in an extent 800 wide becomes M 0 40 H 800.
      ForEachRulingLine(s, 0, s.horizontal ? extent.cy : extent.cx, [&](std::int64_t at) {
        WriteSvgText(out, first ? "M " : " M ");
        first = false;
        WriteInt(out, s.horizontal ? 0 : int(at));
        WriteSvgText(out, " ");
        WriteInt(out, s.horizontal ? int(at) : 0);
        WriteSvgText(out, s.horizontal ? " H " : " V ");
        WriteInt(out, length);
      });
      WriteSvgText(out, "\"/>\n");
    }
  }
}
