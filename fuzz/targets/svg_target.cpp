// A loaded note exported as SVG must be a well-formed XML document whose
// root is an svg element as large as the note's extent, with one shape per
// stroke that has points.
#include <string>

#include "fuzz/targets/fuzz_target.h"
#include "fuzz/targets/note_bytes.h"
#include "fuzz/targets/xml_check.h"
#include "model/stroke.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"

namespace {

// Keeps the export in memory so that the finished text can be parsed as a whole. Appending by
// length keeps zero bytes, and the full count is returned since a string takes everything.
class StringStream : public ByteStream {
 public:
  int Write(const char* buffer, unsigned length) override {
    text.append(buffer, length);
    return int(length);
  }
  std::string text;
};

// Exact, case-sensitive names; a shape exported under another name would go uncounted and fail the
// last check.
bool IsShape(const std::string& name) {
  return name == "path" || name == "ellipse" || name == "circle" || name == "line" || name == "polyline";
}

}  // namespace

void FuzzSvg(const std::uint8_t* data, std::size_t size) {
  Note note;
  LoadNoteBytes(note, data, size);
  StringStream svg;
  ExportSvg(note, svg);

  std::vector<XmlElement> elements;
  std::string error;
  if (!CheckXml(svg.text, elements, error)) FuzzFail("the SVG is not well-formed: " + error);
  // A document that passed CheckXml has a root, listed first, so front() is valid here.
  FuzzCheck(elements.front().name == "svg", "the root element is not svg");
  Size extent;
  note.GetExtent(extent);
  const std::string* width = elements.front().Attribute("width");
  const std::string* height = elements.front().Attribute("height");
  // Compared as text: an extent of 120 needs exactly "120px", and "120.0px" fails. A missing
  // attribute is null and must be tested before it is read.
  FuzzCheck(width != nullptr && *width == std::to_string(extent.cx) + "px", "the SVG width is not the extent");
  FuzzCheck(height != nullptr && *height == std::to_string(extent.cy) + "px", "the SVG height is not the extent");

  std::size_t strokes = 0, shapes = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    // The list also holds edit records, which export nothing; the cast leaves them out.
    const auto* s = dynamic_cast<const Stroke*>(o);
    if (s != nullptr && s->LastPoint() != nullptr) ++strokes;
  }
  for (const XmlElement& e : elements)
    if (IsShape(e.name)) ++shapes;
  FuzzCheck(shapes == strokes, "the SVG does not hold one shape per stroke");
}
