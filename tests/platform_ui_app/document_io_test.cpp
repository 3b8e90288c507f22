/*
 * Checks saving and loading through an archive, mainly when something goes wrong. The functions
 * under test open the file and hand an archive to a callback; errors thrown there or by the file
 * system end as a message box and a result, not as an exception in the caller. A
 * MessageBoxRecorder in each test catches those boxes. Saving must be whole or leave the old file
 * as it was.
 */
#include "platform/ui/document_io.h"

#include "platform/core/archive.h"
#include "platform/core/file_exception.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"

#include "temp_env.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

void WriteText(CArchive& ar, const std::string& text) { ar.Write(text.data(), UINT(text.size())); }

// Reads byte by byte until the archive gives none, so the length need not be known beforehand.
std::string ReadAll(CArchive& ar) {
  std::string text;
  char c;
  while (ar.Read(&c, 1) == 1) {
    text += c;
  }
  return text;
}

// Counts the direct entries of a folder, which reveals a temporary file left beside the document.
std::size_t FilesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++n;
  }
  return n;
}

TEST(DocumentIo, SaveReplacesTheFileAndLoadReadsItBack) {
  TempEnvironment env;
  MessageBoxRecorder boxes;
  const std::string path = env.WriteFile("n.qin", "old contents");
  ASSERT_TRUE(SaveDocumentFile(path, [](CArchive& ar) { WriteText(ar, "new"); }));
  EXPECT_EQ(env.ReadFile(path), "new");
  // Still a single entry: the new contents took the old file's place and nothing else remained.
  EXPECT_EQ(FilesIn(env.DocumentsDir()), 1u);

  std::string loaded;
  const DocumentLoadResult result = LoadDocumentFile(path, [&](CArchive& ar) { loaded = ReadAll(ar); });
  EXPECT_TRUE(result.bOpened);
  EXPECT_FALSE(result.bReportedProblems);
  EXPECT_EQ(loaded, "new");
  EXPECT_TRUE(boxes.m_entries.empty());
}

TEST(DocumentIo, FailedSaveKeepsThePreviousFileAndNamesTheReason) {
  TempEnvironment env;
  MessageBoxRecorder boxes;
  const std::string path = env.WriteFile("n.qin", "old contents");
  const BOOL saved = SaveDocumentFile(path, [&](CArchive& ar) {
    WriteText(ar, std::string(10000, 'x'));  // more than one buffer reached the file
    // Thrown from within the callback, as a full disk would, after part of the text was written.
    // The old contents must survive this.
    CFileException::ThrowErrno(ENOSPC, path);
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(env.ReadFile(path), "old contents");
  EXPECT_EQ(FilesIn(env.DocumentsDir()), 1u) << "the temporary file stays behind";
  ASSERT_EQ(boxes.m_entries.size(), 1u);
  const std::string text = Utf16ToUtf8(boxes.m_entries[0].text);
  // The user needs both the path and the system's reason, so the box must hold the two.
  EXPECT_NE(text.find(path), std::string::npos) << text;
  EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
}

TEST(DocumentIo, FileSystemErrorsAreReported) {
  TempEnvironment env;
  MessageBoxRecorder boxes;
  // The folder none does not exist, so saving cannot create a file there and loading cannot open
  // one. Both fail with the same system error.
  const std::string missing = env.DocumentsDir() + "/none/n.qin";
  EXPECT_FALSE(SaveDocumentFile(missing, [](CArchive& ar) { WriteText(ar, "x"); }));
  EXPECT_FALSE(LoadDocumentFile(missing, [](CArchive&) {}).bOpened);
  ASSERT_EQ(boxes.m_entries.size(), 2u);
  for (const auto& entry : boxes.m_entries) {
    const std::string text = Utf16ToUtf8(entry.text);
    EXPECT_NE(text.find(missing), std::string::npos) << text;
    EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
  }
  // Entries are in call order, save first and load second. rfind at position 0 requires the text
  // to begin with these words.
  EXPECT_EQ(Utf16ToUtf8(boxes.m_entries[0].text).rfind("Can't save", 0), 0u);
  EXPECT_EQ(Utf16ToUtf8(boxes.m_entries[1].text).rfind("Can't open", 0), 0u);
}

TEST(DocumentIo, ReportsDuringLoadingAreNoticedAndStillShown) {
  TempEnvironment env;
  MessageBoxRecorder boxes;
  const std::string path = env.WriteFile("n.qin", "XYZ");
  // The callback throws nothing; the box alone is what marks the load as having problems. The file
  // did open, so bOpened stays true.
  const DocumentLoadResult result = LoadDocumentFile(path, [](CArchive&) {
    MessageBox(nullptr, u"Unknown file format", u"Can't load file", MB_OK);
  });
  EXPECT_TRUE(result.bOpened);
  EXPECT_TRUE(result.bReportedProblems);
  ASSERT_EQ(boxes.m_entries.size(), 1u);
  EXPECT_EQ(boxes.m_entries[0].caption, u"Can't load file");
  // The sink is the recorder's again once loading ended.
  MessageBox(nullptr, u"after", u"c", MB_OK);
  EXPECT_EQ(boxes.m_entries.size(), 2u);
}

}  // namespace
