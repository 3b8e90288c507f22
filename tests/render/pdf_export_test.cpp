// PDF files of notes, read back with poppler's tools: the page count and
// sizes, vector content only, and the pages rendered against the PNG export
// of the same note.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pdf_tools.h"
#include "png_file.h"
#include "render/page_layout.h"
#include "render/pdf_export.h"
#include "render/png_export.h"
#include "render_test_util.h"

namespace {

namespace fs = std::filesystem;

class PdfExport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("render_pdf_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Export(const Note& note, PdfOptions options, const std::string& name) {
    const fs::path path = dir / name;
    std::string error;
    EXPECT_TRUE(ExportNotePdf(note, options, path.string(), error)) << error;
    return path;
  }
  fs::path dir;
};

// A page of writing: lines paper on a pale paper, a marker band under two
// words, blue and red ink, a dot.
void Sample(Note& note) {
  note.m_nPaper = 1;
  note.m_crPaper = RGB(255, 255, 224);
  AddStroke(note, {{40, 110}, {200, 110}}, PenStyle{30, RGB(255, 255, 0), 1});
  AddStroke(note, {{40, 100}, {60, 120}, {80, 100}, {100, 120}, {120, 100}}, PenStyle{4, RGB(0, 0, 128), 0});
  AddStroke(note, {{140, 120}, {160, 95}, {180, 120}, {170, 110}}, PenStyle{3, RGB(255, 0, 0), 0});
  AddStroke(note, {{220, 115}}, PenStyle{8, RGB(0, 0, 128), 0});
  AddStroke(note, {{30, 230}, {230, 238}}, PenStyle{2, RGB(160, 160, 160), 0});
}

TEST_F(PdfExport, OnePageAroundTheInkMadeOfVectorPaths) {
  Note note;
  Sample(note);
  const PageLayout layout = SinglePageLayout(note);
  const fs::path pdf = Export(note, PdfOptions{PdfPages::Ink, true}, "page.pdf");
  const PdfInfo info = ReadPdfInfo(pdf);
  EXPECT_EQ(info.pages, 1);
  char size[64];
  std::snprintf(size, sizeof size, "%g x %g", layout.widthPt, layout.heightPt);
  ASSERT_EQ(info.sizes.size(), 1u);
  EXPECT_EQ(info.sizes[0], size);
  EXPECT_EQ(std::string(size), "196.5 x 150") << "the ink box 10..232 x 80..240 and 20 units around it";
  // No picture of the note inside: pdfimages lists a header and no image.
  const CommandResult images = RunCommand("pdfimages -list '" + pdf.string() + "'");
  EXPECT_EQ(images.status, 0) << images.out;
  EXPECT_EQ(std::count(images.out.begin(), images.out.end(), '\n'), 2) << images.out;
}

TEST_F(PdfExport, A4AndLetterPagesSplitTheNote) {
  Note note;
  // A column of writing 500 units wide and 3000 high, a row every 40.
  for (int y = 20; y < 3000; y += 40) AddStroke(note, {{0, y}, {250, y + 20}, {500, y}}, PenStyle{2, 0, 0});
  const struct {
    PdfPages pages;
    const char* size;
    PageFormat format;
  } cases[] = {{PdfPages::A4, "595.276 x 841.89", kA4Page}, {PdfPages::Letter, "612 x 792", kLetterPage}};
  for (const auto& c : cases) {
    const PageLayout layout = PagedLayout(note, c.format);
    ASSERT_GE(layout.pages.size(), 4u);
    const fs::path pdf = Export(note, PdfOptions{c.pages, true}, "paged.pdf");
    const CommandResult check = RunCommand("qpdf --check '" + pdf.string() + "'");
    EXPECT_EQ(check.status, 0) << check.out;
    const PdfInfo info = ReadPdfInfo(pdf);
    EXPECT_EQ(info.pages, int(layout.pages.size())) << c.size;
    ASSERT_EQ(info.sizes.size(), layout.pages.size());
    for (const std::string& s : info.sizes) EXPECT_EQ(s.substr(0, std::string(c.size).size()), c.size);
  }
  // Without a page size: one page.
  EXPECT_EQ(ReadPdfInfo(Export(note, PdfOptions{}, "one.pdf")).pages, 1);
}

// pdftoppm at 96 dpi gives a pixel a note unit; the page is the PNG export at
// zoom 1 moved by the margin, up to antialiasing at the edges of lines.
TEST_F(PdfExport, PagesRenderAsThePngExport) {
  Note note;
  Sample(note);
  std::string error;
  ASSERT_TRUE(ExportNotePng(note, 1.0, (dir / "note.png").string(), error)) << error;
  const fs::path pdf = Export(note, PdfOptions{}, "note.pdf");
  const CommandResult r = RunCommand("pdftoppm -r 96 -png -singlefile '" + pdf.string() + "' '" + (dir / "page").string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  Decoded png, page;
  ASSERT_TRUE(Decode((dir / "note.png").string(), png));
  ASSERT_TRUE(Decode((dir / "page.png").string(), page));
  const PageLayout layout = SinglePageLayout(note);
  ASSERT_EQ(page.width, RoundToInt(layout.widthPt / 0.75));
  const int dx = 20 - RoundToInt(layout.noteLeft), dy = 20 - RoundToInt(layout.pages[0].top);
  // An antialiased pixel blends the colours around it: each of its
  // components lies within those of the PNG's 3 x 3 pixels around it.
  auto blends = [&](COLORREF p, int x, int y) {
    for (int shift = 0; shift < 24; shift += 8) {
      int lo = 255, hi = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          const int v = int((png.At(x + i, y + j) >> shift) & 0xFF);
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
      const int v = int((p >> shift) & 0xFF);
      if (v < lo - 8 || v > hi + 8) return false;
    }
    return true;
  };
  int compared = 0, exact = 0, off = 0;
  for (int y = 1; y + 1 < png.height; ++y) {
    for (int x = 1; x + 1 < png.width; ++x) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
      ++compared;
      const COLORREF p = page.At(px, py);
      if (p == png.At(x, y)) ++exact;
      if (!blends(p, x, y)) ++off;
    }
  }
  ASSERT_GT(compared, 200 * 150);
  EXPECT_GT(exact, compared * 9 / 10) << "the paper, the ruling and the insides of the strokes match exactly";
  EXPECT_LT(off, compared / 1000) << "pixels that are no blend of the PNG's around them";
  // The colours are the pens' own: inside the marker band and the blue line.
  EXPECT_EQ(page.At(190 + dx, 103 + dy), RGB(255, 255, 0));
  EXPECT_EQ(page.At(50 + dx, 110 + dy), RGB(0, 0, 128));
  EXPECT_EQ(page.At(5 + dx, 160 + dy), RGB(255, 255, 224)) << "the paper colour";
}

TEST_F(PdfExport, WithoutPaperTheInkAlone) {
  Note note;
  Sample(note);
  const fs::path pdf = Export(note, PdfOptions{PdfPages::Ink, false}, "ink.pdf");
  ASSERT_EQ(RunCommand("pdftoppm -r 96 -png -singlefile '" + pdf.string() + "' '" + (dir / "ink").string() + "'").status, 0);
  Decoded page;
  ASSERT_TRUE(Decode((dir / "ink.png").string(), page));
  EXPECT_EQ(page.At(5, 5), RGB(255, 255, 255));
  const int ruling = 20 + 120 - 80;  // the line at note y 120, the page starting at note y 80 - 20
  EXPECT_EQ(page.At(5, ruling), RGB(255, 255, 255));
}

// A file-size limit makes the write fail half-way, as a full disk would.
TEST_F(PdfExport, FailuresKeepTheOldFileAndTellWhy) {
  Note note;
  Sample(note);
  const fs::path target = dir / "kept.pdf";
  std::ofstream(target) << "the previous file";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = ExportNotePdf(note, PdfOptions{}, target.string(), error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "File too large");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the previous file");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary file left";

  error.clear();
  EXPECT_FALSE(ExportNotePdf(note, PdfOptions{}, (dir / "missing" / "x.pdf").string(), error));
  EXPECT_EQ(error, "No such file or directory");

  Note tall;
  AddStroke(tall, {{0, 0}, {0, 2000000000}}, PenStyle{1, 0, 0});
  EXPECT_FALSE(ExportNotePdf(tall, PdfOptions{PdfPages::A4, true}, (dir / "tall.pdf").string(), error));
  EXPECT_EQ(error, "the note would need more than 10000 pages");
  EXPECT_FALSE(fs::exists(dir / "tall.pdf"));
}

}  // namespace
