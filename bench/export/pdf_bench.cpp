// A note written as a PDF file: by the export's own writer, and beside it by
// cairo's PDF surface and Qt's PDF writer drawing the same vector page. The
// counters give the file's size; the time includes writing it to /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cairo-pdf.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cairo_canvas.h"
#include "model/note.h"
#include "platform/core/file.h"
#include "platform/ui/painter_canvas.h"
#include "render/note_vector.h"
#include "render/page_layout.h"
#include "render/pdf_export.h"
#include "scenes.h"

namespace {

// The width argument goes to DensePage and so sets the scene; all three benchmarks draw the same
// note for the same arguments.
std::unique_ptr<Note> DenseNote(int width) {
  auto note = std::make_unique<Note>();
  note->m_nPaper = 1;  // lines
  FillNote(*note, DensePage(width), RGB(0, 0, 255));
  return note;
}

std::string OutputPath(const char* name) {
  // The process id keeps two runs at once from writing to the same file, and the name keeps the
  // three writers apart.
  return (std::filesystem::temp_directory_path() / ("scrivlet-pdf-bench-" + std::to_string(::getpid()) + name))
      .string();
}

void Report(benchmark::State& state, const std::string& path) {
  // Measures the file left by the last iteration, since each one writes to the same path, then
  // removes it. The file must exist, as file_size throws otherwise; the error returns in the
  // benchmarks therefore skip this call.
  state.counters["bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

void BM_Pdf_Export(benchmark::State& state) {
  const auto note = DenseNote(int(state.range(0)));
  const PdfPages pages = state.range(1) != 0 ? PdfPages::A4 : PdfPages::Ink;
  const std::string path = OutputPath("-export.pdf");
  for (auto _ : state) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
      state.SkipWithError("cannot open the output file");
      return;
    }
    std::string error;
    if (!WriteNotePdf(*note, PdfOptions{pages, true}, file, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Closing is part of the timed work, and the file is complete before Report asks for its size.
    file.Close();
  }
  Report(state, path);
}
// The pairs are scene width and paging: {4, 0} is width 4 on a single page around the ink, {1, 1}
// is width 1 on A4 pages.
BENCHMARK(BM_Pdf_Export)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

void BM_Pdf_Cairo(benchmark::State& state) {
  const auto note = DenseNote(int(state.range(0)));
  // Worked out once ahead of the loop, so the layout's cost stays out of the timing.
  const PageLayout layout = state.range(1) != 0 ? PagedLayout(*note, kA4Page) : SinglePageLayout(*note);
  const std::string path = OutputPath("-cairo.pdf");
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), layout.widthPt, layout.heightPt);
    cairo_t* cr = cairo_create(surface);
    CairoCanvas canvas(cr);
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
      DrawNotePage(*note, layout, page, canvas, true);
      // Cairo needs this after every page, the last one included, to emit it and start afresh.
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so a write error may show only now. The
    // status has to be read between this call and the destroy, while the surface still exists.
    cairo_surface_finish(surface);
    const bool failed = cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (failed) {
      state.SkipWithError("cairo could not write the file");
      return;
    }
  }
  Report(state, path);
}
BENCHMARK(BM_Pdf_Cairo)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

void BM_Pdf_QtWriter(benchmark::State& state) {
  const auto note = DenseNote(int(state.range(0)));
  const PageLayout layout = state.range(1) != 0 ? PagedLayout(*note, kA4Page) : SinglePageLayout(*note);
  const std::string path = OutputPath("-qt.pdf");
  for (auto _ : state) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(layout.widthPt, layout.heightPt), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // The layout is in points and the writer in dots, so the canvas scales by 1200 / 72: an inch
    // of 72 points becomes 1200 dots.
    PainterCanvas canvas(painter, writer.resolution() / 72.0);
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
      // The writer starts with a page already open, so a layout of three pages calls newPage
      // twice; calling it for page 0 would put a blank page in front.
      if (page > 0) writer.newPage();
      DrawNotePage(*note, layout, page, canvas, true);
    }
    // Ends the document while the writer is still alive, within the timed iteration.
    painter.end();
  }
  Report(state, path);
}
BENCHMARK(BM_Pdf_QtWriter)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt's PDF writer needs the application object for its fonts, never a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform variable must be set before this constructor, which chooses the platform plugin.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
