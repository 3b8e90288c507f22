// A loaded note as a PDF file. The reader ignores what follows the end tag,
// so the last byte of the input picks the pages (around the ink, A4 or
// Letter) and whether the paper is drawn. A note that needs too many pages
// must be refused with a reason; any other must give a file whose header,
// cross-reference table and trailer hold together and which has one page
// object per page of the layout.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/targets/fuzz_target.h"
#include "fuzz/targets/note_bytes.h"
#include "platform/core/mem_file.h"
#include "render/pdf_export.h"

namespace {

// Drawing many pages is slow and adds nothing the first ones do not cover.
constexpr std::size_t kPageBudget = 12;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long long NumberAt(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  long long v = 0;
  while (at < text.size() && IsDigit(text[at]) && v < (1LL << 40)) v = v * 10 + (text[at++] - '0');
  return v;
}

void SkipLineEnd(std::string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
}

// The classic table: "xref", "0 N", then N entries of 20 bytes; every entry
// in use must point at "I 0 obj" for its own object number I.
void CheckCrossReferences(std::string_view pdf) {
  const std::size_t start = pdf.rfind("startxref");
  FuzzCheck(start != std::string_view::npos, "no startxref");
  std::size_t at = start + 9;
  SkipLineEnd(pdf, at);
  const long long table = NumberAt(pdf, at);
  FuzzCheck(table >= 0 && std::size_t(table) < pdf.size() && pdf.substr(std::size_t(table), 4) == "xref",
            "startxref does not point at the table");
  at = std::size_t(table) + 4;
  SkipLineEnd(pdf, at);
  FuzzCheck(NumberAt(pdf, at) == 0, "the table does not start at object 0");
  ++at;
  const long long count = NumberAt(pdf, at);
  FuzzCheck(count > 0, "an empty table");
  SkipLineEnd(pdf, at);
  for (long long i = 0; i < count; ++i, at += 20) {
    FuzzCheck(at + 20 <= pdf.size(), "the table runs past the file");
    const std::string_view entry = pdf.substr(at, 20);
    if (entry[17] != 'n') continue;
    std::size_t p = 0;
    const long long offset = NumberAt(entry, p);
    const std::string object = std::to_string(i) + " 0 obj";
    FuzzCheck(offset >= 0 && std::size_t(offset) < pdf.size() && pdf.substr(std::size_t(offset), object.size()) == object,
              "a table entry misses its object");
  }
  FuzzCheck(pdf.find("trailer", at) != std::string_view::npos, "no trailer after the table");
}

std::size_t PageObjects(std::string_view pdf) {
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string_view::npos; at = pdf.find("/Type /Page", at + 1)) {
    const std::size_t next = at + 11;
    if (next >= pdf.size() || pdf[next] != 's') ++pages;
  }
  return pages;
}

}  // namespace

void FuzzPdf(const std::uint8_t* data, std::size_t size) {
  Note note;
  LoadNoteBytes(note, data, size);
  const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
  const PdfPages kinds[3] = {PdfPages::Ink, PdfPages::A4, PdfPages::Letter};
  const PageLayout layout = PdfLayout(note, kinds[choice % 3]);
  const bool paper = (choice & 4) != 0;
  CMemFile file;
  std::string error;
  if (layout.pages.empty()) {
    FuzzCheck(!WriteNotePdf(note, layout, paper, file, error) && !error.empty(),
              "a note without pages is written or refused without a reason");
    return;
  }
  if (layout.pages.size() > kPageBudget) return;
  if (!WriteNotePdf(note, layout, paper, file, error)) FuzzFail("a note with pages is not written: " + error);
  const std::string_view pdf(reinterpret_cast<const char*>(file.Data().data()), file.Data().size());
  FuzzCheck(pdf.substr(0, 7) == "%PDF-1.", "no PDF header");
  std::string_view tail = pdf;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.remove_suffix(1);
  FuzzCheck(tail.size() >= 5 && tail.substr(tail.size() - 5) == "%%EOF", "the file does not end with %%EOF");
  CheckCrossReferences(pdf);
  FuzzCheck(PageObjects(pdf) == layout.pages.size(), "the file does not hold one page object per page");
}
