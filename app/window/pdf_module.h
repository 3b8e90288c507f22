// PDF export needs cairo, which brings a score of shared libraries (X11,
// fontconfig, freetype) that every other command would map for nothing. It
// lives in a module of its own that the command line loads for PDF output
// only. Only plain C types cross: the note goes as the bytes of a version-3
// file, the reason of a failure comes back as text in the caller's buffer.
#pragma once

#include <cstddef>

// Relative to the folder of the `scrivlet` executable, as the window module.
inline constexpr const char* kPdfModulePath = "../lib/scrivlet/scrivlet-pdf.so";

inline constexpr const char* kPdfModuleEntry = "ScrivletWritePdf";
// pages: 0 one page around the ink, 1 A4, 2 Letter. out "-" is standard
// output. Nonzero when the document was written.
using PdfModuleEntry = int (*)(const unsigned char* note, std::size_t size, int pages, int paper, const char* out,
                               char* error, std::size_t errorSize);
