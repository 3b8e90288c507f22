/*
 * Writes a PDF front to back, counting the bytes so that the cross-reference table can say where
 * each object starts. Numbers 1 to 3 are set aside for the catalog, the page tree and the
 * information dictionary, which are written last because the page tree needs the list of finished
 * pages. Between BeginPage and EndPage the caller draws on a canvas in memory; EndPage writes its
 * compressed streams and then the page object that refers to them. Finish must come once, after
 * the last page, and nothing already written is changed, so the file is never rewound.
 */
#include "render/pdf_document.h"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <new>
#include <string_view>

namespace {

constexpr int kCatalog = 1, kPageTree = 2, kInfo = 3;

// The fastest setting: it already makes files a fifth smaller than a
// general writer's, as the content is short integer text.
constexpr int kDeflateLevel = 1;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// Writes at most three decimals and drops what adds nothing: 595.2756 gives 595.276, and 612 goes
// from 612.000 to 612. The point stops the stripping of zeros, so 100 keeps its own. to_chars
// ignores the locale, which could otherwise put a comma in the number.
std::string Number(double v) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 3);
  std::string s(text, r.ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// A string of the information dictionary: its letters and digits as they
// are, anything else escaped.
std::string Literal(const std::string& s) {
  std::string out = "(";
  for (const unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '(' && c != ')' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // Three octal digits in each escape keep a digit that follows from being read as part of it;
      // an opening parenthesis becomes \050.
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", c);
      out += esc;
    }
  }
  return out + ")";
}

}  // namespace

// A piece size of at least 1 lets the loop in PutStream move forward on each round.
PdfDocument::PdfDocument(CFile& file, std::string creator, std::size_t contentPiece)
    : m_file(file), m_creator(std::move(creator)), m_piece(std::max<std::size_t>(contentPiece, 1)) {
  // Zero offsets hold the places of the three reserved objects until Finish fills them in; the
  // first object from StartObject is therefore number 4.
  m_objects.assign(kInfo, 0);
  // A comment of bytes above 127 tells tools the file is binary.
  Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Call this right before writing the object's header, as the current offset is recorded as its
// start. The new length of the list is the object's number, since numbers count from 1.
int PdfDocument::StartObject() {
  m_objects.push_back(m_offset);
  return static_cast<int>(m_objects.size());
}

// The offsets in the cross-reference table rest on m_offset, so bytes written past this method, as
// in PutStream, must be added to it by hand.
void PdfDocument::Put(const std::string& text) {
  m_file.Write(text.data(), static_cast<UINT>(text.size()));
  m_offset += text.size();
}

// Splits the content into pieces, each written as a complete stream object whose number is added
// to m_pendingContents. The compressor is made once per thread and reused by later pages and
// documents.
void PdfDocument::PutStream(const std::string& content) {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kDeflateLevel));
  if (compressor == nullptr) throw std::bad_alloc();
  std::unique_ptr<char[]> packed;
  std::size_t room = 0;
  for (std::size_t at = 0; at < content.size();) {
    // Pieces end after a line: between two operators.
    std::size_t end = std::min(content.size(), at + m_piece);
    // Looks back for the last line end within the piece. With 4-byte lines and a piece size of 10,
    // the newline at index 7 is found and the piece ends at 8.
    if (end < content.size()) {
      std::size_t line = content.rfind('\n', end - 1);
      // A newline before the start of this piece belongs to the previous one and would leave this
      // piece empty, so the search goes forward instead, and without a newline there the piece
      // takes all the rest.
      if (line == std::string::npos || line < at) line = content.find('\n', end);  // a line longer than a piece
      end = line == std::string::npos ? content.size() : line + 1;
    }
    const std::string_view piece(content.data() + at, end - at);
    at = end;
    // Left as it comes from the allocator: only what the compressor writes is touched.
    if (const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), piece.size()); bound > room) {
      packed.reset(new char[bound]);
      room = bound;
    }
    // The buffer holds at least the compressor's bound for this piece, so the result always fits
    // and the size is not 0.
    const std::size_t size = libdeflate_zlib_compress(compressor.get(), piece.data(), piece.size(), packed.get(), room);
    const int object = StartObject();
    m_pendingContents.push_back(object);
    // The length counts the compressed bytes alone, not the line end written before endstream.
    Put(std::to_string(object) + " 0 obj\n<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n");
    m_file.Write(packed.get(), static_cast<UINT>(size));
    m_offset += size;
    Put("\nendstream\nendobj\n");
  }
}

// A page still open is ended first, which destroys the canvas returned for it.
PdfPageCanvas& PdfDocument::BeginPage(double widthPt, double heightPt, double unitPt, double originXPt,
                                      double originYPt) {
  if (m_page != nullptr) EndPage();
  m_width = widthPt;
  m_height = heightPt;
  m_page = std::make_unique<PdfPageCanvas>(heightPt, unitPt, originXPt, originYPt);
  return *m_page;
}

void PdfDocument::EndPage() {
  if (m_page == nullptr) return;
  // Taking the canvas out of m_page closes the page even when a write throws, and frees its
  // content on return.
  const std::unique_ptr<PdfPageCanvas> page = std::move(m_page);
  m_pendingContents.clear();
  // The streams must be complete before StartObject is called for the page, as objects cannot lie
  // inside one another and the page lists the streams' numbers.
  PutStream(page->Content());
  std::string contents;
  for (const int c : m_pendingContents) contents += ' ' + std::to_string(c) + " 0 R";
  const int object = StartObject();
  m_pages.push_back(object);
  Put(std::to_string(object) + " 0 obj\n<< /Type /Page /Parent " + std::to_string(kPageTree) +
      " 0 R /MediaBox [0 0 " + Number(m_width) + ' ' + Number(m_height) + "] /Resources << >> /Contents [" +
      contents + " ] >>\nendobj\n");
}

void PdfDocument::Finish() {
  EndPage();
  // Notes the current offset for a reserved object, so it has to be called just before that object
  // is written.
  const auto at = [this](int object) { m_objects[static_cast<std::size_t>(object - 1)] = m_offset; };
  at(kCatalog);
  Put(std::to_string(kCatalog) + " 0 obj\n<< /Type /Catalog /Pages " + std::to_string(kPageTree) +
      " 0 R >>\nendobj\n");
  at(kPageTree);
  std::string kids;
  for (const int p : m_pages) kids += std::to_string(p) + " 0 R ";
  Put(std::to_string(kPageTree) + " 0 obj\n<< /Type /Pages /Kids [ " + kids + "] /Count " +
      std::to_string(m_pages.size()) + " >>\nendobj\n");
  at(kInfo);
  Put(std::to_string(kInfo) + " 0 obj\n<< /Creator " + Literal(m_creator) + " /Producer " + Literal(m_creator) +
      " >>\nendobj\n");
  // Every entry is exactly 20 bytes, its end of line included.
  const std::uint64_t xref = m_offset;
  // The count is one more than the objects because entry 0, the head of the free list, is part of
  // the table: a document with one page in one stream has objects 1 to 5 and a count of 6.
  std::string table = "xref\n0 " + std::to_string(m_objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::uint64_t offset : m_objects) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
    table += entry;
  }
  Put(table);
  Put("trailer\n<< /Size " + std::to_string(m_objects.size() + 1) + " /Root " + std::to_string(kCatalog) +
      " 0 R /Info " + std::to_string(kInfo) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
}
