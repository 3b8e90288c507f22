/*
 * Puts notes and raw bytes on disk for the shell tests, reads them back, and answers file dialogs
 * from m_saveAnswer.
 */
#include "shell_fixture.h"

#include <fstream>
#include <sstream>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/doc_list_template.h"

CCeDocList* ShellTest::DocList() const {
  // Null without an application, or when its first template is of another class.
  auto* pTemplate = m_pApp ? dynamic_cast<CCeDocListDocTemplate*>(m_pApp->GetFirstDocTemplate())
                           : nullptr;
  return pTemplate != nullptr ? pTemplate->m_pWndDocList : nullptr;
}

std::filesystem::path ShellTest::WriteNote(const std::string& name, int nPaper) {
  const std::filesystem::path path = m_notes / name;
  Note note;
  note.m_nPaper = nPaper;
  // One stroke, so a loaded note has a non-null m_pFirst, unlike an empty one.
  note.BeginStroke(Point{10, 10}, PenStyle{2, 0x00800000, 0});
  note.AddPointToLast(Point{40, 30});
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  note.Store(ar, 3);
  // The archive buffers its output, so it closes before the file does.
  ar.Close();
  file.Close();
  return path;
}

void ShellTest::WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string.
std::string ShellTest::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::optional<FileDialogAnswer> ShellTest::AnswerFileDialog(const FileDialogRequest&) {
  // The answer stays set, so later dialogs get it too.
  if (!m_saveAnswer) {
    return std::nullopt;
  }
  return FileDialogAnswer{m_saveAnswer->string(), 1};
}
