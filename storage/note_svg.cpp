/*
 * Writes a note as one SVG document, straight to the stream in paint order. The extent taken at
 * the start sizes the svg element, the paper ground and the ruling alike. Later elements cover
 * earlier ones, so the object list is walked twice, split by the marker flag, with the optional
 * ruling between the two walks.
 */
#include "storage/note_svg.h"

#include "model/note.h"
#include "storage/byte_stream.h"
#include "storage/svg_paper.h"
#include "storage/svg_text.h"

void ExportSvg(Note& note, ByteStream& out) { ExportSvg(note, out, SvgOptions{}); }

void ExportSvg(Note& note, ByteStream& out, const SvgOptions& options) {
  Size extent;
  note.GetExtent(extent);
  WriteSvgText(out, "<?xml version=\"1.0\"?>\n\n");
  WriteSvgText(out,
               "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
               "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
  WriteSvgText(out, "<svg \n\t");
  WriteSvgText(out, "xmlns=\"http://www.w3.org/2000/svg\"\n\t");
  WriteSvgText(out, "xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n\t");
  WriteSvgText(out, "xmlns:ev=\"http://www.w3.org/2001/xml-events\"\n\t");
  WriteSvgText(out, "version=\"1.0\"\n\t");
  WriteSvgText(out, "height=\"");
  WriteInt(out, extent.cy);
  WriteSvgText(out, "px\"\n\t");
  WriteSvgText(out, "width=\"");
  WriteInt(out, extent.cx);
  WriteSvgText(out, "px\"\n");
  WriteSvgText(out, ">\n\n");
  if (options.paper) WriteSvgPaperGround(out, note, extent);
  // Marker ink first, as the screen lays it under the other ink.
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext)
    if (o->m_pen.marker != 0) o->ExportSvg(out);
  if (options.paper) WriteSvgRuling(out, note, extent);
  // This test is the exact complement of the first walk's, so each object is exported once, in
  // list order within its walk.
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext)
    if (o->m_pen.marker == 0) o->ExportSvg(out);
  WriteSvgText(out, "\n</svg>");
}
