#include "view/export_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/core/file.h"
#include "platform/core/file_exception.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/win_app.h"
#include "storage/doc/file_dialog.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

std::u16string AppCaption() {
  const LPCTSTR pszName = AfxGetAppName();
  return pszName != nullptr ? std::u16string(pszName) : std::u16string();
}

void Tell(CScrivletView& view, const std::string& text) { MessageBox(view.m_hWnd, Utf8ToUtf16(text), AppCaption(), MB_OK); }

bool IsOpenNote(CScrivletView& view, const std::filesystem::path& target) {
  const std::u16string& note = view.GetDocument()->GetPathName();
  if (note.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(target, std::filesystem::path(Utf16ToUtf8(note)), ec);
}

// Why the file cannot be created or replaced, or nothing when it can. The
// rename at the end of a write would replace a write-protected file as
// easily as any other, so the image only goes where it could have been
// written directly.
std::optional<std::string> CannotWrite(const std::filesystem::path& target) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(target, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::filesystem::file_status folderStatus = std::filesystem::status(folder, ec);
    if (folderStatus.type() == std::filesystem::file_type::not_found) return std::strerror(ENOENT);
    if (!std::filesystem::is_directory(folderStatus)) return std::strerror(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::nullopt;
  }
  if (ec) return ec.message();
  if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  CFile probe;
  CFileException error(CFileException::none, 0, target, "");
  if (!probe.Open(target, CFile::modeWrite, &error)) return error.GetErrorMessage();
  return std::nullopt;
}

// Ends the wait cursor however the export ends.
class WaitCursor {
 public:
  explicit WaitCursor(CCmdTarget& target) : m_target(target) { m_target.BeginWaitCursor(); }
  ~WaitCursor() { m_target.EndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  CCmdTarget& m_target;
};

}  // namespace

std::optional<ExportChoice> ChooseExportFile(CScrivletView& view,
                                             const std::vector<std::pair<std::u16string, std::u16string>>& types) {
  FileDialog dialog(view.m_hWnd);
  for (const auto& [description, pattern] : types) dialog.AddFilter(description, pattern);
  if (!dialog.ShowSave()) return std::nullopt;
  return ExportChoice{std::filesystem::path(Utf16ToUtf8(dialog.m_szFile)), dialog.m_nFilterIndex};
}

void WriteExport(CScrivletView& view, const std::filesystem::path& target,
                 const std::function<bool(std::string& error)>& write) {
  const std::string name = target.string();
  if (IsOpenNote(view, target)) {
    Tell(view, "Can't export over the open note \"" + name + "\".");
    return;
  }
  if (const std::optional<std::string> reason = CannotWrite(target)) {
    Tell(view, "Can't create the file \"" + name + "\": " + *reason + ".");
    return;
  }
  std::string error;
  bool written = false;
  {
    WaitCursor wait(view);
    try {
      written = write(error);
    } catch (const std::bad_alloc&) {
      error = "out of memory";
    }
  }
  if (!written) Tell(view, "Can't write \"" + name + "\": " + error + ".");
}
