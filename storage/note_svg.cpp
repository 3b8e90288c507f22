#include "storage/note_svg.h"

#include "model/note.h"
#include "storage/byte_stream.h"

void ExportSvg(Note& note, ByteStream& out) {
  Size extent;
  note.GetExtent(extent);
  WriteString(out, u"<?xml version=\"1.0\"?>\n\n");
  WriteString(out,
              u"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
              u"\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
  WriteString(out, u"<svg \n\t");
  WriteString(out, u"xmlns=\"http://www.w3.org/2000/svg\"\n\t");
  WriteString(out, u"xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n\t");
  WriteString(out, u"xmlns:ev=\"http://www.w3.org/2001/xml-events\"\n\t");
  WriteString(out, u"version=\"1.0\"\n\t");
  WriteString(out, u"height=\"");
  WriteInt(out, extent.cy);
  WriteString(out, u"px\"\n\t");
  WriteString(out, u"width=\"");
  WriteInt(out, extent.cx);
  WriteString(out, u"px\"\n");
  WriteString(out, u">\n\n");
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) o->ExportSvg(out);
  WriteString(out, u"\n</svg>");
}
