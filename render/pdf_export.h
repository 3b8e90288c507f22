// A note as a PDF file of vector pages: one page as large as the ink, or A4
// or Letter pages the note's width fills.
#pragma once

#include <string>

#include "model/note.h"
#include "platform/core/file.h"
#include "render/page_layout.h"

enum class PdfPages { Ink, A4, Letter };

struct PdfOptions {
  PdfPages pages = PdfPages::Ink;
  bool paper = true;
};

PageLayout PdfLayout(const Note& note, PdfPages pages);

// Writes the pages to an open file. On failure returns false with the reason
// in error; the file may then hold part of the document.
bool WriteNotePdf(const Note& note, const PdfOptions& options, CFile& file, std::string& error);
// The same for pages laid out by the caller, with or without the paper.
bool WriteNotePdf(const Note& note, const PageLayout& layout, bool paper, CFile& file, std::string& error);

// Writes the file as a whole or not at all: on failure the reason is in
// error and an existing file at path is left untouched.
bool ExportNotePdf(const Note& note, const PdfOptions& options, const std::string& path, std::string& error);
bool ExportNotePdf(const Note& note, const PageLayout& layout, bool paper, const std::string& path,
                   std::string& error);
