// The PDF writer's own file, read back with qpdf: a valid structure, the
// content as the drawing calls gave it, and a page's content split into
// streams only between two operators.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pdf_tools.h"
#include "platform/core/file.h"
#include "render/pdf_document.h"

namespace {

namespace fs = std::filesystem;

struct Written {
  fs::path file;
  std::string content;  // every content stream, uncompressed, in file order
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file as qpdf's uncompressed form gives it: the content streams' text.
std::string ContentOf(const fs::path& pdf) {
  const fs::path plain = pdf.string() + ".qdf";
  const CommandResult r =
      RunCommand("qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" + plain.string() + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string all = ReadAll(plain);
  fs::remove(plain);
  std::string content;
  for (std::size_t at = all.find("%% Contents for page"); at != std::string::npos;
       at = all.find("%% Contents for page", at + 1)) {
    const std::size_t start = all.find("stream\n", at) + 7, end = all.find("endstream", start);
    content += all.substr(start, end - start);
  }
  return content;
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir = fs::temp_directory_path() / ("pdf_document_" + std::to_string(::getpid()));
};

TEST_F(PdfDocumentTest, ValidFileWithEachPathsStateBeforeIt) {
  const fs::path path = dir / "two.pdf";
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    PdfDocument pdf(file, "Test (1)");
    // Half a point a unit, the origin 10 units right of and 4 below the corner.
    PdfPageCanvas& first = pdf.BeginPage(200, 100, 0.5, 5, 2);
    first.FillRect(0, 0, 200, 100, RGB(255, 255, 224));
    first.MoveTo(5 + 0.5 * 30, 2 + 0.5 * 40);
    first.LineTo(5 + 0.5 * 31.25, 2 + 0.5 * -7);
    first.StrokePath(1.5, RGB(0, 0, 128), LineEnds::Round);
    first.PushClip(0, 10, 200, 50);
    first.MoveTo(5, 2);
    first.LineTo(5, 2);
    first.StrokePath(1.5, RGB(255, 0, 0), LineEnds::Round);
    first.PopClip();
    first.MoveTo(5, 2);
    first.LineTo(55, 2);
    first.StrokePath(1.5, RGB(255, 0, 0), LineEnds::Flat);
    pdf.EndPage();
    pdf.BeginPage(300, 400, 1, 0, 0);
    pdf.Finish();
    file.Close();
  }
  const CommandResult check = RunCommand("qpdf --check '" + path.string() + "'");
  EXPECT_EQ(check.status, 0) << check.out;
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 2);
  ASSERT_EQ(info.sizes.size(), 2u);
  EXPECT_EQ(info.sizes[0], "200 x 100");
  EXPECT_EQ(info.sizes[1], "300 x 400");
  EXPECT_NE(RunCommand("pdfinfo '" + path.string() + "'").out.find("Creator:         Test (1)"), std::string::npos);

  // The units come out whole where the calls gave whole units; the state
  // stands before each path, and a clip's end brings the state before it
  // back, so the last path sets its colour again.
  EXPECT_EQ(ContentOf(path),
            "0.5 0 0 -0.5 5 98 cm\n"
            "1 1 .8784 rg\n-10 -4 400 200 re f\n"
            "0 0 .502 RG\n3 w\n1 J 1 j\n30 40 m\n31.25 -7 l\nS\n"
            "q -10 16 400 100 re W n\n1 0 0 RG\n0 0 m\n0 0 l\nS\nQ\n"
            "1 0 0 RG\n0 J 0 j\n0 0 m\n100 0 l\nS\n"
            "1 0 0 -1 0 400 cm\n");
}

TEST_F(PdfDocumentTest, LargeContentIsSplitBetweenOperators) {
  const fs::path path = dir / "pieces.pdf";
  std::string drawn;
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    PdfDocument pdf(file, "Test", 100);
    PdfPageCanvas& page = pdf.BeginPage(500, 500, 1, 0, 0);
    page.MoveTo(0, 0);
    for (int i = 1; i < 200; ++i) page.LineTo(i, i % 7);
    page.StrokePath(1, 0, LineEnds::Flat);
    drawn = page.Content();
    pdf.Finish();
    file.Close();
  }
  EXPECT_EQ(RunCommand("qpdf --check '" + path.string() + "'").status, 0);
  const std::string all = ReadAll(path);
  std::size_t streams = 0;
  for (std::size_t at = all.find("/FlateDecode"); at != std::string::npos; at = all.find("/FlateDecode", at + 1))
    ++streams;
  EXPECT_GT(streams, drawn.size() / 100) << "pieces of at most 100 bytes";
  // qpdf gives each piece ending in its own line end: none was cut in a line.
  EXPECT_EQ(ContentOf(path), drawn);
}

}  // namespace
