// The file side of a document: loading and saving through an archive, with
// every file-system error reported to the user in a message box.
#pragma once

#include "platform/core/types.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class CArchive;
class CFile;

struct DocumentLoadResult {
  BOOL bOpened = FALSE;
  // Something reported a problem (a message box) while the file was read.
  bool bReportedProblems = false;
  // Memory ran out while reading; nothing was reported yet, so that the
  // caller can free what was read before it tells the user.
  bool bOutOfMemory = false;
};

// Opens the file, runs serialize on a loading archive and closes it. The
// message boxes that serialize shows are gathered: one box at the end shows
// the first with its exact text and says how many more problems there were,
// so a damaged file cannot hold the user in a box for every damaged byte.
DocumentLoadResult LoadDocumentFile(const std::filesystem::path& path,
                                    const std::function<void(CArchive&)>& serialize);

// The same for a file that open gives (a copy in memory, say); path is what
// the reports name.
DocumentLoadResult LoadDocument(const std::filesystem::path& path, const std::function<std::unique_ptr<CFile>()>& open,
                                const std::function<void(CArchive&)>& serialize);

// Writes through a temporary file beside the target that replaces it only
// once every byte was written and flushed; on any failure the target keeps
// its previous contents.
BOOL SaveDocumentFile(const std::filesystem::path& path,
                      const std::function<void(CArchive&)>& serialize);

// "Not enough memory to load "PATH"." in a box.
void ReportOutOfMemoryWhileLoading(const std::filesystem::path& path);

// The caption of the framework's own message boxes; the application sets it.
void SetFrameworkMessageCaption(std::u16string caption);
const std::u16string& FrameworkMessageCaption();
