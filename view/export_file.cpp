#include "view/export_file.h"

#include <algorithm>
#include <new>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/file_exception.h"
#include "platform/core/file_target.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/doc_list_folder.h"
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
  return !note.empty() && NamesSameFile(target, Utf16ToFileName(note));
}

// Why the file cannot be created or replaced, or nothing when it can: the
// writer's own checks, made before the image is drawn. The writer refuses
// what the user protected; its temporary file goes at once.
std::optional<std::string> CannotWrite(const std::filesystem::path& target) {
  try {
    AtomicFileWriter probe(target);
    probe.Abandon();
  } catch (const CFileException& e) {
    return e.GetErrorMessage();
  }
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
  // It opens where the note is (the notes folder for a new one) with the
  // note's name and the first type's extension.
  const std::u16string& notePath = view.GetDocument()->GetPathName();
  std::filesystem::path proposed;
  if (!notePath.empty()) {
    const std::filesystem::path note(Utf16ToFileName(notePath));
    dialog.m_strInitialDir = FileNameToUtf16(note.parent_path().string());
    proposed = note.stem();
  } else {
    dialog.m_strInitialDir = Utf8ToUtf16(GetDocumentsFolder());
    proposed = Utf16ToFileName(view.GetDocument()->GetTitle());
  }
  if (!types.empty() && types.front().second.rfind(u"*.", 0) == 0) {
    proposed += Utf16ToFileName(types.front().second.substr(1));
  }
  const std::u16string name = FileNameToUtf16(proposed.string());
  if (name.size() < FileDialog::kMaxFile) std::copy(name.begin(), name.end(), dialog.m_szFile);
  // An existing file of that name may be anything of the user's: they are
  // asked before it is replaced, as Save As asks.
  dialog.m_ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (!dialog.ShowSave()) return std::nullopt;
  return ExportChoice{std::filesystem::path(Utf16ToFileName(dialog.m_szFile)), dialog.m_nFilterIndex};
}

void WriteExport(CScrivletView& view, const std::filesystem::path& target,
                 const std::function<bool(std::string& error)>& write) {
  const std::string name = target.string();
  if (IsOpenNote(view, target)) {
    Tell(view, "Can't create the file\n\nThe image would replace the note itself.");
    return;
  }
  if (const std::optional<std::string> reason = CannotWrite(target)) {
    Tell(view, "Can't create the file\n\n\"" + name + "\": " + *reason + ".");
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
