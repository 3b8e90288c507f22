/*
 * Rebuilds a note from the caller's bytes and writes it as PDF to a path or to standard output.
 * Failures, thrown or returned, end up in one string that is copied to the caller's buffer, so
 * callers see only a flag and text.
 */
#include "app/window/pdf_module.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <type_traits>
#include <string>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/file_exception.h"
#include "platform/core/mem_file.h"
#include "render/pdf_export.h"

namespace {

bool Write(const Note& note, const PdfOptions& options, const char* out, std::string& error) {
  if (std::strcmp(out, "-") != 0) return ExportNotePdf(note, options, out, error);
  try {
    // CFile gets a duplicate, so closing it leaves the process's own standard output open.
    const int fd = ::dup(STDOUT_FILENO);
    if (fd < 0) CFileException::ThrowErrno(errno, "standard output");
    CFile file(fd, "standard output");
    if (!WriteNotePdf(note, options, file, error)) return false;
    // Closed inside the try, so that a CFileException thrown while closing also becomes error
    // text.
    file.Close();
    return true;
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ScrivletWritePdf(const unsigned char* bytes, std::size_t size,
                                                                      int pages, int paper, const char* out,
                                                                      char* error, std::size_t errorSize) {
  // Breaks the build if this signature drifts from the type the loader casts the symbol to.
  static_assert(std::is_same_v<decltype(&ScrivletWritePdf), PdfModuleEntry>);
  std::string reason;
  bool written = false;
  try {
    // The caller stored the note it loaded; reading it back is lossless.
    Note note;
    CMemFile file(bytes, size);
    CArchive ar(&file, CArchive::load);
    note.Load(ar);
    const PdfOptions options{pages == 1 ? PdfPages::A4 : pages == 2 ? PdfPages::Letter : PdfPages::Ink, paper != 0};
    written = Write(note, options, out, reason);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // The size test also keeps errorSize - 1 from wrapping at 0. With a size of 8, seven characters
  // and the terminator fit.
  if (!written && errorSize > 0) {
    std::strncpy(error, reason.c_str(), errorSize - 1);
    error[errorSize - 1] = '\0';
  }
  return written ? 1 : 0;
}
