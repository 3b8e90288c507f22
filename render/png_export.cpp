/*
 * Makes a PNG of a note in steps that each can stop the export: check the zoom, size the image,
 * create it in memory, draw the note, encode it and write the bytes. EncodeNotePng does all but
 * the last, so it can serve without a file, and ExportNotePng adds the writing through an
 * AtomicFileWriter.
 */
#include "render/png_export.h"

#include <cmath>
#include <vector>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/file_exception.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/png_writer.h"
#include "render/image_dc.h"
#include "render/note_render.h"

namespace {

// Each side at most this many pixels; far beyond any screen, and a bound on
// the memory an export can ask for.
constexpr double kMaxSide = 16384.0;

}  // namespace

void DrawNoteImage(const Note& note, CDC& dc, double zoom) { RenderNoteForExport(note, dc, Point{0, 0}, zoom); }

bool NoteImageSize(const Note& note, double zoom, int& width, int& height) {
  Size e;
  note.GetExtent(e);
  const double w = std::trunc(e.cx * zoom), h = std::trunc(e.cy * zoom);
  // Written as negated comparisons so that a NaN is refused too. An extent 1000 wide at zoom 20
  // would need 20000 pixels and fails, leaving width and height as they were.
  if (!(w <= kMaxSide) || !(h <= kMaxSide)) return false;
  // An extent of 30 at zoom 0.02 truncates from 0.6 to 0 and is raised to one pixel.
  width = w < 1.0 ? 1 : static_cast<int>(w);
  height = h < 1.0 ? 1 : static_cast<int>(h);
  return true;
}

bool EncodeNotePng(const Note& note, double zoom, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (!(zoom > 0.0) || !std::isfinite(zoom)) {
    error = "the zoom must be a positive number";
    return false;
  }
  int width = 0, height = 0;
  if (!NoteImageSize(note, zoom, width, height)) {
    error = "the image would be too large at this zoom";
    return false;
  }
  ImageDC image;
  if (!image.Create(width, height)) {
    error = "out of memory";
    return false;
  }
  DrawNoteImage(note, image.dc, zoom);
  return EncodePng(image.bitmap->surface, bytes, error);
}

bool ExportNotePng(const Note& note, double zoom, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  // The whole image is encoded before the writer is created, so a failure up to here never
  // involves the path.
  if (!EncodeNotePng(note, zoom, bytes, error)) return false;
  try {
    AtomicFileWriter writer(path);
    writer.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    writer.Commit();
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  }
  return true;
}
