// A PDF file of vector pages, written as it goes to an open file: each page's
// content is compressed (libdeflate) and written when the page ends, the
// cross-reference table and trailer when the document does. Failures of the
// file are raised as CFileException.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/file.h"
#include "render/pdf_page_canvas.h"

class PdfDocument {
 public:
  // A page's content is compressed in pieces of at most this size, each its
  // own stream, so that a very large page needs no second copy of all of it.
  static constexpr std::size_t kContentPiece = std::size_t(16) << 20;

  // Writes the file's header; `creator` names the program in its
  // information dictionary.
  PdfDocument(CFile& file, std::string creator, std::size_t contentPiece = kContentPiece);

  // A page of the size in points; the canvas is valid until EndPage (see
  // PdfPageCanvas for the unit and the origin).
  PdfPageCanvas& BeginPage(double widthPt, double heightPt, double unitPt, double originXPt, double originYPt);
  void EndPage();
  // The page tree, the cross-reference table and the trailer.
  void Finish();

 private:
  // The number of the next object, its offset noted.
  int StartObject();
  void Put(const std::string& text);
  void PutStream(const std::string& content);

  CFile& m_file;
  std::string m_creator;
  std::size_t m_piece;
  std::uint64_t m_offset = 0;
  std::vector<std::uint64_t> m_objects;  // offset of object i + 1
  std::vector<int> m_pages;              // page objects, in order
  std::vector<int> m_pendingContents;    // the open page's content streams
  double m_width = 0, m_height = 0;
  std::unique_ptr<PdfPageCanvas> m_page;
};
