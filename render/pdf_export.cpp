#include "render/pdf_export.h"

#include <cairo-pdf.h>

#include <memory>
#include <optional>

#include "platform/core/atomic_file_writer.h"
#include "render/cairo_canvas.h"
#include "render/note_vector.h"

namespace {

// cairo's output goes through the platform's file; the first failure of the
// file is kept and ends the writing.
struct Sink {
  CFile& file;
  std::optional<std::string> error;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->error) return CAIRO_STATUS_WRITE_ERROR;
  try {
    sink->file.Write(data, length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const CFileException& e) {
    sink->error = e.GetErrorMessage();
  } catch (const std::bad_alloc&) {
    sink->error = "out of memory";
  }
  return CAIRO_STATUS_WRITE_ERROR;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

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
  if (layout.pages.empty()) {
    error = "the note would need more than " + std::to_string(kMaxPages) + " pages";
    return false;
  }
  Sink sink{file, std::nullopt};
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(WriteToFile, &sink, layout.widthPt, layout.heightPt));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Scrivlet");
  {
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    CairoCanvas canvas(cr.get());
    for (std::size_t page = 0; page < layout.pages.size() && !sink.error; ++page) {
      DrawNotePage(note, layout, page, canvas, paper);
      cairo_show_page(cr.get());
    }
    if (!sink.error && cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      error = cairo_status_to_string(cairo_status(cr.get()));
  }
  cairo_surface_finish(surface.get());
  if (sink.error) {
    error = *sink.error;
    return false;
  }
  if (error.empty() && cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    error = cairo_status_to_string(cairo_surface_status(surface.get()));
  return error.empty();
}

bool ExportNotePdf(const Note& note, const PdfOptions& options, const std::string& path, std::string& error) {
  return ExportNotePdf(note, PdfLayout(note, options.pages), options.paper, path, error);
}

bool ExportNotePdf(const Note& note, const PageLayout& layout, bool paper, const std::string& path,
                   std::string& error) {
  try {
    AtomicFileWriter writer(path);
    if (!WriteNotePdf(note, layout, paper, writer.File(), error)) return false;
    writer.Commit();
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  }
  return true;
}
