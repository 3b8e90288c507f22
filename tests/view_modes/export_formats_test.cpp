// PNG and PDF exports and printing from the window: the choices offered in
// the dialogs, the files they produce read back, the refusal to write over
// the open note and the messages that give the system's reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/note.h"
#include "modes_fixture.h"
#include "pdf_tools.h"
#include "platform/core/utf.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/print_job.h"
#include "platform/ui/win_app.h"
#include "png_file.h"
#include "render/page_layout.h"
#include "render/pdf_export.h"
#include "render_test_util.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

constexpr COLORREF kBlue = RGB(0, 0, 128);

class ExportFormatsTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    m_folder = m_root / "exports";
    fs::create_directories(m_folder);
    // A blue line and a marker band across it, at known note positions.
    AddStroke(TheNote(), {{20, 100}, {300, 100}}, PenStyle{4, kBlue, 0});
    AddStroke(TheNote(), {{20, 150}, {300, 150}}, PenStyle{30, RGB(255, 255, 0), 1});
  }
  void TearDown() override {
    SetPrintDialogHookForTesting(nullptr);
    ModesTest::TearDown();
  }

  // The command with the save dialog answered by the file and file type.
  void Export(UINT nID, const fs::path& target, int nFilterIndex = 1) {
    m_answer = FileDialogAnswer{target.string(), nFilterIndex};
    m_dialogs.clear();
    m_pBoxes->m_entries.clear();
    Command(nID);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(AfxWaitCursorDepthForTesting(), 0);
  }

  std::vector<std::string> Filters() const {
    std::vector<std::string> names;
    for (const auto& f : m_dialogs.at(0).filters) names.push_back(f.first + " " + f.second);
    return names;
  }

  std::string OnlyBox() const {
    EXPECT_EQ(m_pBoxes->m_entries.size(), 1u);
    if (m_pBoxes->m_entries.empty()) return {};
    EXPECT_EQ(m_pBoxes->m_entries[0].owner, &View());
    EXPECT_EQ(m_pBoxes->m_entries[0].caption, std::u16string(AfxGetAppName()));
    return Utf16ToUtf8(m_pBoxes->m_entries[0].text);
  }

  // Many lines of writing, so that A4 pages split the note.
  void MakeTall() {
    for (int y = 200; y < 4000; y += 40) AddStroke(TheNote(), {{0, y}, {250, y + 20}, {600, y}}, PenStyle{2, 0, 0});
  }

  fs::path m_folder;
};

TEST_F(ExportFormatsTest, PngAtTheViewsZoomOrAtAChosenOne) {
  Command(ID_VIEW_ZOOM50);
  ASSERT_DOUBLE_EQ(View().m_dZoom, 0.5);
  Size extent;
  TheNote().GetExtent(extent);
  const struct {
    int index;
    double zoom;
  } cases[] = {{1, 0.5}, {2, 1.0}, {3, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const fs::path target = m_folder / ("note" + std::to_string(c.index) + ".png");
    Export(ID_EXPORT_PNG, target, c.index);
    EXPECT_EQ(Filters(), (std::vector<std::string>{"PNG image at the view's zoom (50%) *.png",
                                                   "PNG image at 100% *.png", "PNG image at 200% *.png"}));
    EXPECT_TRUE(m_pBoxes->m_entries.empty());
    Decoded png;
    ASSERT_TRUE(Decode(target.string(), png));
    EXPECT_EQ(png.width, int(extent.cx * c.zoom));
    EXPECT_EQ(png.height, int(extent.cy * c.zoom));
    const auto at = [&](int x, int y) { return png.At(int(x * c.zoom), int(y * c.zoom)); };
    EXPECT_EQ(at(160, 100), kBlue) << "the blue line";
    EXPECT_EQ(at(160, 150), RGB(255, 255, 0)) << "the marker";
    EXPECT_EQ(at(160, 125), TheNote().m_crPaper) << "the paper between them";
  }
  EXPECT_DOUBLE_EQ(View().m_dZoom, 0.5) << "the view keeps its zoom";
}

// The image is drawn as the window draws: with smooth ink a slanted line
// gets pixels between the ink's colour and the paper's, without it none.
TEST_F(ExportFormatsTest, PngFollowsTheSmoothInkSetting) {
  AddStroke(TheNote(), {{20, 300}, {300, 380}}, PenStyle{3, RGB(0, 0, 0), 0});
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    SetSmoothInk(smooth);
    const fs::path target = m_folder / (smooth ? "smooth.png" : "plain.png");
    Export(ID_EXPORT_PNG, target, 2);
    SetSmoothInk(false);
    Decoded png;
    ASSERT_TRUE(Decode(target.string(), png));
    int ink = 0, between = 0;
    ASSERT_GT(png.height, 380);
    for (int y = 290; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        const COLORREF c = png.At(x, y);
        if (c == RGB(0, 0, 0)) ++ink;
        else if (c != TheNote().m_crPaper) ++between;
      }
    }
    EXPECT_GT(ink, 200);
    if (smooth) EXPECT_GT(between, 200);
    else EXPECT_EQ(between, 0);
  }
}

TEST_F(ExportFormatsTest, PdfPagesChosenInTheDialog) {
  MakeTall();
  const struct {
    int index;
    PdfPages pages;
    const char* size;  // of every page; empty: the one page around the ink
  } cases[] = {{1, PdfPages::Ink, ""}, {2, PdfPages::A4, "595.276 x 841.89"}, {3, PdfPages::Letter, "612 x 792"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const fs::path target = m_folder / "note.pdf";
    Export(ID_EXPORT_PDF, target, c.index);
    EXPECT_EQ(Filters(), (std::vector<std::string>{"PDF, one page around the ink *.pdf", "PDF, A4 pages *.pdf",
                                                   "PDF, Letter pages *.pdf"}));
    EXPECT_TRUE(m_pBoxes->m_entries.empty());
    const PageLayout layout = PdfLayout(TheNote(), c.pages);
    const PdfInfo info = ReadPdfInfo(target);
    EXPECT_EQ(info.pages, int(layout.pages.size()));
    ASSERT_EQ(info.sizes.size(), layout.pages.size());
    for (const std::string& s : info.sizes) {
      if (*c.size != '\0') {
        EXPECT_EQ(s.rfind(c.size, 0), 0u) << s;
      }
    }
    if (c.pages != PdfPages::Ink) {
      EXPECT_GE(info.pages, 5);
    }
  }
}

// Qt's PDF printer stands in for the printer chosen in the dialog.
TEST_F(ExportFormatsTest, PrintingPaginatesAsThePdfExport) {
  MakeTall();
  const fs::path printed = m_folder / "printed.pdf";
  std::size_t offered = 0;
  SetPrintDialogHookForTesting([&](std::size_t pages) {
    offered = pages;
    return std::optional<PrintDialogAnswer>(PrintDialogAnswer{printed.string(), "A4", false});
  });
  Command(ID_FILE_PRINT);
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  const PageLayout a4 = PagedLayout(TheNote(), PageFormat{595, 842});
  EXPECT_EQ(offered, a4.pages.size());
  const PdfInfo info = ReadPdfInfo(printed);
  EXPECT_EQ(info.pages, int(a4.pages.size()));
  for (const std::string& s : info.sizes) EXPECT_EQ(s.rfind("595", 0), 0u) << s;

  // Each printed page shows what the same page of the PDF export shows on
  // Qt's A4 paper, which is whole points.
  const fs::path exported = m_folder / "exported.pdf";
  std::string error;
  ASSERT_TRUE(ExportNotePdf(TheNote(), PagedLayout(TheNote(), PageFormat{595, 842}), true, exported.string(), error))
      << error;
  for (int page : {1, info.pages}) {
    SCOPED_TRACE(page);
    Decoded p, e;
    ASSERT_TRUE(Decode(RenderPdfPage(printed, page, 48, m_folder / "p").string(), p));
    ASSERT_TRUE(Decode(RenderPdfPage(exported, page, 48, m_folder / "e").string(), e));
    ASSERT_EQ(p.width, e.width);
    ASSERT_EQ(p.height, e.height);
    // Up to antialiasing: a printed pixel lies within the range of the
    // exported page's 3 x 3 around it.
    const auto blends = [&](COLORREF c, int x, int y) {
      for (int shift = 0; shift < 24; shift += 8) {
        int lo = 255, hi = 0;
        for (int j = std::max(0, y - 1); j <= std::min(e.height - 1, y + 1); ++j)
          for (int i = std::max(0, x - 1); i <= std::min(e.width - 1, x + 1); ++i) {
            const int v = int((e.At(i, j) >> shift) & 0xFF);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        const int v = int((c >> shift) & 0xFF);
        if (v < lo - 16 || v > hi + 16) return false;
      }
      return true;
    };
    int inked = 0, different = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (e.At(x, y) != TheNote().m_crPaper) ++inked;
        if (!blends(p.At(x, y), x, y)) ++different;
      }
    }
    EXPECT_GT(inked, 500);
    EXPECT_LT(different, inked / 100);
  }

  // Letter turned sideways: a wider page, so fewer of them.
  const fs::path sideways = m_folder / "sideways.pdf";
  SetPrintDialogHookForTesting([&](std::size_t) {
    return std::optional<PrintDialogAnswer>(PrintDialogAnswer{sideways.string(), "Letter", true});
  });
  Command(ID_FILE_PRINT);
  const PdfInfo wide = ReadPdfInfo(sideways);
  EXPECT_EQ(wide.pages, int(PagedLayout(TheNote(), PageFormat{792, 612}).pages.size()));
  ASSERT_FALSE(wide.sizes.empty());
  EXPECT_EQ(wide.sizes[0], "792 x 612");
}

TEST_F(ExportFormatsTest, PrintCancelledOrFailed) {
  SetPrintDialogHookForTesting([](std::size_t) { return std::optional<PrintDialogAnswer>(); });
  Command(ID_FILE_PRINT);
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  EXPECT_TRUE(fs::is_empty(m_folder));

  const fs::path nowhere = m_folder / "missing" / "printed.pdf";
  SetPrintDialogHookForTesting(
      [&](std::size_t) { return std::optional<PrintDialogAnswer>(PrintDialogAnswer{nowhere.string(), "A4", false}); });
  Command(ID_FILE_PRINT);
  EXPECT_EQ(OnlyBox().rfind("Can't print the note: ", 0), 0u);
  EXPECT_FALSE(fs::exists(nowhere));
}

// The open note is never replaced by an image of itself, whatever the type
// and however the name is spelt.
TEST_F(ExportFormatsTest, NoExportReplacesTheOpenNote) {
  const fs::path note = m_notes / "page.qin";
  m_answer = FileDialogAnswer{note.string(), 1};
  Command(ID_FILE_SAVE_AS);
  ASSERT_TRUE(fs::is_regular_file(note));
  ASSERT_EQ(Utf16ToUtf8(Doc().GetPathName()), note.string());
  const std::string saved = ReadFile(note);
  const fs::path spellings[] = {note, m_notes / "." / "page.qin", m_folder / ".." / "notes" / "page.qin"};
  for (UINT nID : {ID_EXPORT_SVG, ID_EXPORT_PNG, ID_EXPORT_PDF}) {
    for (const fs::path& target : spellings) {
      SCOPED_TRACE(target.string());
      Export(nID, target);
      EXPECT_EQ(OnlyBox(), "Can't create the file\n\nThe image would replace the note itself.");
    }
  }
  EXPECT_EQ(ReadFile(note), saved);
}

// A failed write of each type keeps the file of that name as it was and
// names the file and the system's reason.
TEST_F(ExportFormatsTest, UncreatableFilesAreReportedWithTheReason) {
  WriteFile(m_folder / "plain", "not a folder");
  fs::create_directories(m_folder / "taken.png");
  const struct {
    fs::path target;
    const char* reason;
  } cases[] = {
      {m_folder / "missing" / "note.png", "No such file or directory"},
      {m_folder / "plain" / "note.png", "Not a directory"},
      {m_folder / "taken.png", "Is a directory"},
  };
  for (UINT nID : {ID_EXPORT_PNG, ID_EXPORT_PDF}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.target.string());
      Export(nID, c.target);
      EXPECT_EQ(OnlyBox(), "Can't create the file\n\n\"" + c.target.string() + "\": " + c.reason + ".");
    }
  }
  EXPECT_EQ(ReadFile(m_folder / "plain"), "not a folder");
  EXPECT_TRUE(fs::is_empty(m_folder / "taken.png"));
}

}  // namespace
