#include "xopp_writer.h"

#include <zlib.h>

#include <cstdio>

#include "model/stroke.h"

namespace {

void AppendColour(std::string& xml, Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02xff", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                unsigned((c >> 16) & 0xFF));
  xml += buf;
}

// Xournal++ wants two points at least; a tap repeats its point.
void AppendStroke(std::string& xml, const Stroke& s) {
  xml += s.m_pen.marker != 0 ? "<stroke tool=\"highlighter\" color=\"" : "<stroke tool=\"pen\" color=\"";
  AppendColour(xml, s.m_pen.colour);
  xml += "\" width=\"" + std::to_string(s.m_pen.width) + "\">";
  int count = 0;
  Point first;
  s.ForEachPoint([&](const Point& p) {
    if (count++ == 0) first = p;
    xml += std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ';
  });
  if (count == 1) xml += std::to_string(first.x) + ' ' + std::to_string(first.y) + ' ';
  xml.back() = '<';
  xml += "/stroke>\n";
}

const char* Ruling(PaperKind kind) {
  switch (kind) {
    case 1:
    case 2: return "lined";
    case 3:
    case 4: return "graph";
    default: return "plain";
  }
}

}  // namespace

bool WriteXopp(const Note& note, const std::string& path, std::string& error) {
  Size extent;
  note.GetExtent(extent);
  std::string xml = "<?xml version=\"1.0\" standalone=\"no\"?>\n<xournal creator=\"Scrivlet benchmark\" fileversion=\"4\">\n";
  xml += "<title>Xournal++ document</title>\n";
  xml += "<page width=\"" + std::to_string(extent.cx < 1 ? 1 : extent.cx) + "\" height=\"" +
         std::to_string(extent.cy < 1 ? 1 : extent.cy) + "\">\n";
  xml += "<background type=\"solid\" color=\"";
  AppendColour(xml, note.m_crPaper);
  xml += "\" style=\"" + std::string(Ruling(note.m_nPaper)) + "\"/>\n<layer>\n";
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    const auto* s = dynamic_cast<const Stroke*>(o);
    if (s != nullptr && s->m_pLastPoint != nullptr) AppendStroke(xml, *s);
  }
  xml += "</layer>\n</page>\n</xournal>\n";

  gzFile out = gzopen(path.c_str(), "wb");
  if (out == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  const bool written = gzwrite(out, xml.data(), unsigned(xml.size())) == int(xml.size());
  if (gzclose(out) != Z_OK || !written) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
