// Export of the note as an SVG image.
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/file_exception.h"
#include "platform/core/file_target.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/win_app.h"
#include "storage/byte_stream.h"
#include "storage/doc/file_dialog.h"
#include "storage/doc/scrivlet_doc.h"
#include "storage/note_svg.h"
#include "view/scrivlet_view.h"

namespace {

std::u16string AppCaption() {
  const LPCTSTR pszName = AfxGetAppName();
  return pszName != nullptr ? std::u16string(pszName) : std::u16string();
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

// The image goes to a temporary file beside the chosen one and replaces it
// only when complete: a full disk or a failed write leaves whatever file had
// that name as it was, and no half-written image.
void CScrivletView::OnExportSvg() {
  FileDialog dialog(m_hWnd);
  dialog.AddFilter(u"SVG image", u"*.svg");
  if (!dialog.ShowSave()) {
    return;
  }
  const std::filesystem::path target(Utf16ToFileName(dialog.m_szFile));
  // The writer refuses what the user protected; the note's own file (under
  // any of its names) is refused here, as the image would replace the ink.
  const std::u16string& notePath = GetDocument()->GetPathName();
  if (!notePath.empty() && NamesSameFile(target, Utf16ToFileName(notePath))) {
    MessageBox(m_hWnd, u"Can't create the file\n\nThe image would replace the note itself.", AppCaption(), MB_OK);
    return;
  }
  std::optional<AtomicFileWriter> writer;
  try {
    writer.emplace(target);
  } catch (const CFileException& e) {
    const std::string reason = "\"" + target.string() + "\": " + e.GetErrorMessage() + ".";
    MessageBox(m_hWnd, u"Can't create the file\n\n" + Utf8ToUtf16(reason), AppCaption(), MB_OK);
    return;
  }

  std::string failure;
  {
    WaitCursor wait(*this);
    try {
      FileByteStream stream(writer->File());
      ExportSvg(GetNote(), stream);
      writer->Commit();
    } catch (const CFileException& e) {
      failure = "Can't write \"" + target.string() + "\": " + e.GetErrorMessage() + ".";
    } catch (const std::bad_alloc&) {
      // Not reported; the old file stays as it was.
    }
    writer.reset();  // an unfinished temporary file goes here
  }
  if (!failure.empty()) {
    MessageBox(m_hWnd, Utf8ToUtf16(failure), AppCaption(), MB_OK);
  }
}
