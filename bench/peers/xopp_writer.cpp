/*
 * Turns a note into Xournal++'s XML and writes it through zlib. XoppText builds the whole document
 * in one string: the page and its background from the note's extent and paper, then one layer with
 * the strokes picked from the note's object list. The helpers append to that string in place, and
 * WriteXopp compresses it with a single gzwrite.
 */
#include "xopp_writer.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>

#include "model/note.h"
#include "model/stroke.h"

namespace {

constexpr double kPointsPerUnit = 0.75;

// to_chars ignores the locale and gives the shortest text that reads back as the same double, at
// most 24 characters: 3 units become 2.25.
void AppendNumber(std::string& xml, double v) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  xml.append(buf, end);
}

// Our colours are 0x00BBGGRR; Xournal++ writes #RRGGBBAA.
void AppendColour(std::string& xml, Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02xff", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                unsigned((c >> 16) & 0xFF));
  xml += buf;
}

const char* Style(PaperKind kind) {
  switch (kind) {
    case 1:
    case 2: return "ruled";
    case 3:
    case 4: return "graph";
    default: return "plain";
  }
}

// Xournal++ drops a stroke of fewer than two points: a tap repeats its point.
void AppendStroke(std::string& xml, const Stroke& s) {
  xml += s.m_pen.marker != 0 ? "<stroke tool=\"highlighter\" color=\"" : "<stroke tool=\"pen\" color=\"";
  AppendColour(xml, s.m_pen.colour);
  xml += "\" width=\"";
  AppendNumber(xml, s.m_pen.width * kPointsPerUnit);
  xml += "\">";
  const std::size_t start = xml.size();
  s.ForEachPoint([&](const Point& p) {
    AppendNumber(xml, p.x * kPointsPerUnit);
    xml += ' ';
    AppendNumber(xml, p.y * kPointsPerUnit);
    xml += ' ';
  });
  // Each point ends in a space, so a lone point (4, 8) gives "3 6 ", doubled here to "3 6 3 6 "
  // before the last space is dropped. With no points the pop_back would eat the tag's closing
  // bracket, hence the caller's LastPoint check.
  if (s.PointCount() == 1) xml += xml.substr(start);
  xml.pop_back();
  xml += "</stroke>\n";
}

}  // namespace

std::string XoppText(const Note& note) {
  Size extent;
  note.GetExtent(extent);
  std::string xml =
      "<?xml version=\"1.0\" standalone=\"no\"?>\n"
      "<xournal creator=\"Scrivlet benchmarks\" fileversion=\"4\">\n"
      "<title>Xournal++ document</title>\n<page width=\"";
  AppendNumber(xml, (extent.cx < 1 ? 1 : extent.cx) * kPointsPerUnit);
  xml += "\" height=\"";
  AppendNumber(xml, (extent.cy < 1 ? 1 : extent.cy) * kPointsPerUnit);
  xml += "\">\n<background type=\"solid\" color=\"";
  AppendColour(xml, note.m_crPaper);
  xml += "\" style=\"";
  xml += Style(note.m_nPaper);
  xml += "\"/>\n<layer>\n";
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    const auto* s = dynamic_cast<const Stroke*>(o);
    if (s != nullptr && s->LastPoint() != nullptr) AppendStroke(xml, *s);
  }
  xml += "</layer>\n</page>\n</xournal>\n";
  return xml;
}

bool WriteXopp(const Note& note, const std::string& path, std::string& error) {
  const std::string xml = XoppText(note);
  gzFile out = gzopen(path.c_str(), "wb");
  if (out == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  const bool written = gzwrite(out, xml.data(), unsigned(xml.size())) == int(xml.size());
  // gzclose flushes what zlib still holds, so an error may show only here; it stands first in the
  // condition so that it runs after a failed write too.
  if (gzclose(out) != Z_OK || !written) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
