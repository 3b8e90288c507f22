// A started application on the offscreen platform, with its own settings and
// documents folders, recorded message boxes and scripted file dialogs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "program_fixture.h"

class CCeDocList;

class ShellTest : public ProgramTest {
 protected:
  void SetUp() override { Prepare(); }

  CMainFrame* Frame() const { return MainFrame(); }
  CScrivletView* View() const { return ActiveView(); }
  CScrivletDoc* Doc() const { return ActiveDoc(); }
  CCeDocList* DocList() const;

  // A note file in the documents folder, written through a document.
  std::filesystem::path WriteNote(const std::string& name, int nPaper);
  void WriteFile(const std::filesystem::path& path, const std::string& bytes);
  static std::string ReadFile(const std::filesystem::path& path);

  // The file dialog picks m_saveAnswer, or cancels when it has none.
  std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest& request) override;

  std::optional<std::filesystem::path> m_saveAnswer;
};
