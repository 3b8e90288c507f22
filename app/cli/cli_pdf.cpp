/*
 * Exports a note to PDF through a separately loaded module: the note is stored as version-3 bytes
 * in memory, and the module's entry function gets those bytes with the page kind, paper flag and
 * output name.
 */
#include "app/cli/cli_pdf.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/window/pdf_module.h"
#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"

namespace {

PdfModuleEntry LoadEntry(std::string& error) {
  std::error_code failed;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    error = "the program's own path is unknown";
    return nullptr;
  }
  const std::filesystem::path path = (exe.parent_path() / kPdfModulePath).lexically_normal();
  // The handle is not closed after a successful lookup, because the returned entry function lives
  // in the module.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    error = std::string("PDF export not available: ") + ::dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<PdfModuleEntry>(::dlsym(module, kPdfModuleEntry));
  if (entry == nullptr) error = "'" + path.string() + "' is not Scrivlet's PDF export";
  return entry;
}

}  // namespace

bool WritePdfThroughModule(const Note& note, const std::string& pages, bool paper, const std::string& out,
                           std::string& error) {
  const PdfModuleEntry entry = LoadEntry(error);
  if (entry == nullptr) return false;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    note.Store(ar, 3);
    // The archive is closed before the bytes are taken, so nothing is left in its buffer.
    ar.Close();
  }
  // Zero-filled, so error becomes an empty string if the module writes no reason.
  std::vector<char> reason(1024, '\0');
  const int pageKind = pages == "a4" ? 1 : pages == "letter" ? 2 : 0;
  // Nonzero means success.
  if (entry(file.Data().data(), file.Data().size(), pageKind, paper ? 1 : 0, out.c_str(), reason.data(),
            reason.size()) != 0) {
    return true;
  }
  error = reason.data();
  return false;
}
