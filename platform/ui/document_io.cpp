#include "platform/ui/document_io.h"

#include "platform/core/archive.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/file_exception.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"

#include <exception>

namespace {

std::u16string& Caption() {
  static std::u16string caption = u"Scrivlet";
  return caption;
}

void Report(const std::filesystem::path& path, bool bSaving, const std::string& reason) {
  const std::string text = std::string(bSaving ? "Can't save " : "Can't open ") + "\"" +
                           path.string() + "\": " + reason + ".";
  MessageBox(nullptr, Utf8ToUtf16(text), Caption(), MB_OK | MB_ICONEXCLAMATION);
}

// Runs body and reports what it throws; FALSE when it threw.
template <typename Body>
BOOL Reporting(const std::filesystem::path& path, bool bSaving, Body body) {
  try {
    body();
    return TRUE;
  } catch (const CFileException& e) {
    // The document's own file, even when a temporary file failed.
    Report(path, bSaving, e.GetErrorMessage());
  } catch (const std::bad_alloc&) {
    Report(path, bSaving, "Not enough memory");
  } catch (const std::exception& e) {
    Report(path, bSaving, e.what());
  }
  return FALSE;
}

}  // namespace

DocumentLoadResult LoadDocumentFile(const std::filesystem::path& path,
                                    const std::function<void(CArchive&)>& serialize) {
  DocumentLoadResult result;
  // Count what is reported while the file is read, and pass it on to the
  // sink that was there before (which may be the default, empty one).
  bool bReported = false;
  MessageBoxSink outer;
  outer = SetMessageBoxSink([&](HWND owner, std::u16string_view text, std::u16string_view caption,
                                UINT type) {
    bReported = true;
    MessageBoxSink self = SetMessageBoxSink(outer);
    const int answer = MessageBox(owner, text, caption, type);
    SetMessageBoxSink(std::move(self));
    return answer;
  });
  result.bOpened = Reporting(path, false, [&] {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    CArchive archive(&file, CArchive::load);
    serialize(archive);
    archive.Close();
    file.Close();
  });
  SetMessageBoxSink(std::move(outer));
  result.bReportedProblems = bReported;
  return result;
}

BOOL SaveDocumentFile(const std::filesystem::path& path,
                      const std::function<void(CArchive&)>& serialize) {
  return Reporting(path, true, [&] {
    AtomicFileWriter writer(path);
    {
      CArchive archive(&writer.File(), CArchive::store);
      serialize(archive);
      archive.Close();
    }
    writer.Commit();
  });
}

void SetFrameworkMessageCaption(std::u16string caption) { Caption() = std::move(caption); }

const std::u16string& FrameworkMessageCaption() { return Caption(); }
