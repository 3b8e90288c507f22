/*
 * Loads and saves a document's file by running the caller's serialize function on an archive,
 * turning exceptions into a message box and a FALSE result. Both directions pass through
 * Reporting, which names the document's path in the box. A load also collects the boxes raised
 * while reading in GatheredReports and shows them as one once the archive and the file are gone.
 * Running out of memory during a load takes another way: it comes back as a flag, for the caller
 * to report.
 */
#include "platform/ui/document_io.h"

#include "platform/core/archive.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/file_exception.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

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
  // bad_alloc is itself a std::exception, so its handler must stand before the general one;
  // otherwise a load would lose the rethrow that LoadDocument catches.
  try {
    body();
    return TRUE;
  } catch (const CFileException& e) {
    // The document's own file, even when a temporary file failed.
    Report(path, bSaving, e.GetErrorMessage());
  } catch (const std::bad_alloc&) {
    if (!bSaving) {
      throw;  // the caller frees what was read before it says so
    }
    Report(path, bSaving, "Not enough memory");
  } catch (const std::exception& e) {
    Report(path, bSaving, e.what());
  }
  return FALSE;
}

}  // namespace

namespace {

// The first report of a load and how many followed it.
struct GatheredReports {
  HWND owner = nullptr;
  std::u16string text;
  std::u16string caption;
  UINT type = MB_OK;
  unsigned long long count = 0;

  void Add(HWND boxOwner, std::u16string_view boxText, std::u16string_view boxCaption, UINT boxType) {
    // Later boxes are only counted: five of them leave the first text and a count of 5, which Show
    // words as 4 more problems.
    if (count++ == 0) {
      owner = boxOwner;
      text = boxText;
      caption = boxCaption;
      type = boxType;
    }
  }

  // Shown through the sink that was there before the load.
  void Show() const {
    if (count == 0) {
      return;
    }
    std::u16string shown = text;
    if (count == 2) {
      shown += u"\n\n(1 more problem was found in this note.)";
    } else if (count > 2) {
      shown += u"\n\n(" + Utf8ToUtf16(std::to_string(count - 1)) + u" more problems were found in this note.)";
    }
    MessageBox(owner, shown, caption, type);
  }
};

}  // namespace

DocumentLoadResult LoadDocumentFile(const std::filesystem::path& path,
                                    const std::function<void(CArchive&)>& serialize) {
  return LoadDocument(path, [&]() -> std::unique_ptr<CFile> {
    return std::make_unique<CFile>(path, CFile::modeRead | CFile::shareDenyWrite);
  }, serialize);
}

DocumentLoadResult LoadDocument(const std::filesystem::path& path, const std::function<std::unique_ptr<CFile>()>& open,
                                const std::function<void(CArchive&)>& serialize) {
  DocumentLoadResult result;
  GatheredReports reports;
  {
    // The enclosing block ends this sink before Show runs; otherwise the summary box would be
    // gathered too. Reporting runs inside it, so a file that fails to open also sets
    // bReportedProblems.
    ScopedMessageBoxSink gather([&](HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
      reports.Add(owner, text, caption, type);
      return DefaultMessageBoxAnswer(type);
    });
    try {
      result.bOpened = Reporting(path, false, [&] {
        const std::unique_ptr<CFile> file = open();
        CArchive archive(file.get(), CArchive::load);
        serialize(archive);
        // The archive works on the file through a pointer, so it is closed first. Closing both
        // inside the body lets an error from closing reach Reporting.
        archive.Close();
        file->Close();
      });
    } catch (const std::bad_alloc&) {
      result.bOutOfMemory = true;
    }
  }
  // The gathered boxes are dropped unshown and bOpened is still FALSE, as the exception skipped
  // its assignment.
  if (result.bOutOfMemory) {
    return result;
  }
  reports.Show();
  result.bReportedProblems = reports.count != 0;
  return result;
}

void ReportOutOfMemoryWhileLoading(const std::filesystem::path& path) {
  const std::string text = "Not enough memory to load \"" + path.string() + "\".";
  MessageBox(nullptr, Utf8ToUtf16(text), Caption(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL SaveDocumentFile(const std::filesystem::path& path,
                      const std::function<void(CArchive&)>& serialize) {
  return Reporting(path, true, [&] {
    AtomicFileWriter writer(path);
    {
      // The inner block destroys the archive before Commit. If serialize or Close throws, Commit
      // is never reached and Reporting returns FALSE.
      CArchive archive(&writer.File(), CArchive::store);
      serialize(archive);
      archive.Close();
    }
    writer.Commit();
  });
}

void SetFrameworkMessageCaption(std::u16string caption) { Caption() = std::move(caption); }

const std::u16string& FrameworkMessageCaption() { return Caption(); }
