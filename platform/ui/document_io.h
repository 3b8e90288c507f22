// The file side of a document: loading and saving through an archive, with
// every file-system error reported to the user in a message box.
#pragma once

#include "platform/core/types.h"

#include <filesystem>
#include <functional>
#include <string>

class CArchive;

struct DocumentLoadResult {
  BOOL bOpened = FALSE;
  // Something reported a problem (a message box) while the file was read.
  bool bReportedProblems = false;
};

// Opens the file, runs serialize on a loading archive and closes it.
DocumentLoadResult LoadDocumentFile(const std::filesystem::path& path,
                                    const std::function<void(CArchive&)>& serialize);

// Writes through a temporary file beside the target that replaces it only
// once every byte was written and flushed; on any failure the target keeps
// its previous contents.
BOOL SaveDocumentFile(const std::filesystem::path& path,
                      const std::function<void(CArchive&)>& serialize);

// The caption of the framework's own message boxes; the application sets it.
void SetFrameworkMessageCaption(std::u16string caption);
const std::u16string& FrameworkMessageCaption();
