/*
 * Turns a note into a PDF by laying out its pages, drawing each on a canvas of a PdfDocument and
 * finishing the document. The overloads taking PdfOptions only compute the layout and pass it on.
 * WriteNotePdf writes to a file the caller has opened, while ExportNotePdf wraps it in an
 * AtomicFileWriter and commits only after success. Exceptions for file errors and lack of memory
 * during writing end here as false with a message.
 */
#include "render/pdf_export.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "model/stroke.h"
#include "platform/core/atomic_file_writer.h"
#include "render/note_vector.h"
#include "render/pdf_document.h"

namespace {

// Room for the content of a page showing all the ink: about a dozen bytes a
// point. Reserved room that no page fills is never touched.
std::size_t ContentEstimate(const Note& note) {
  std::size_t points = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext)
    if (const auto* s = dynamic_cast<const Stroke*>(o)) points += static_cast<std::size_t>(s->PointCount());
  // 1000 points give 16096 bytes; the cap of 256 MiB keeps a huge note from asking for more up
  // front, and the content can still grow past it.
  return std::min<std::size_t>(points * 12 + 4096, std::size_t(256) << 20);
}

}  // namespace

PageLayout PdfLayout(const Note& note, PdfPages pages) {
  switch (pages) {
    case PdfPages::A4: return PagedLayout(note, kA4Page);
    case PdfPages::Letter: return PagedLayout(note, kLetterPage);
    case PdfPages::Ink: break;
  }
  return SinglePageLayout(note);
}

bool WriteNotePdf(const Note& note, const PdfOptions& options, CFile& file, std::string& error) {
  return WriteNotePdf(note, PdfLayout(note, options.pages), options.paper, file, error);
}

bool WriteNotePdf(const Note& note, const PageLayout& layout, bool paper, CFile& file, std::string& error) {
  // A layout without pages is how PagedLayout reports too many. The test comes before the
  // PdfDocument exists, as its constructor already writes to the file.
  if (layout.pages.empty()) {
    error = "the note would need more than " + std::to_string(kMaxPages) + " pages";
    return false;
  }
  try {
    const std::size_t estimate = ContentEstimate(note);
    PdfDocument pdf(file, "Scrivlet");
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
      // Content in note units from a whole note position at the page's
      // corner: the points the note holds are written as the integers they are.
      const double originX = std::floor(layout.noteLeft - layout.marginPt / layout.scale);
      const double originY = std::floor(layout.pages[page].top - layout.marginPt / layout.scale);
      // The canvas is told where the whole note position falls on the page. With noteLeft 10, a
      // margin of 20 pt and scale 0.75, originX is floor(-16.67) = -17 and PageX gives -0.25 pt,
      // just outside the edge.
      PdfPageCanvas& canvas = pdf.BeginPage(layout.widthPt, layout.heightPt, layout.scale, layout.PageX(originX),
                                            layout.PageY(page, originY));
      canvas.Reserve(estimate);
      DrawNotePage(note, layout, page, canvas, paper);
      pdf.EndPage();
    }
    // The document has no destructor that would do this, and without the table and trailer the
    // file cannot be opened normally.
    pdf.Finish();
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
  return true;
}

bool ExportNotePdf(const Note& note, const PdfOptions& options, const std::string& path, std::string& error) {
  return ExportNotePdf(note, PdfLayout(note, options.pages), options.paper, path, error);
}

bool ExportNotePdf(const Note& note, const PageLayout& layout, bool paper, const std::string& path,
                   std::string& error) {
  try {
    AtomicFileWriter writer(path);
    // Leaving before Commit keeps the file at path as it was; the reason is already in error.
    if (!WriteNotePdf(note, layout, paper, writer.File(), error)) return false;
    writer.Commit();
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  }
  return true;
}
