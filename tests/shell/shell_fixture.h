// A started application on the offscreen platform, with its own settings and
// documents folders, recorded message boxes and scripted file dialogs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/main_frame.h"
#include "app/shell/scrivlet_app.h"
#include "platform/core/message_box.h"
#include "platform/ui/file_dialog_ui.h"

class CScrivletDoc;
class CScrivletView;
class CCeDocList;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Constructs the application and runs InitInstance with these arguments
  // after the program name.
  void Start(const std::vector<std::string>& args = {});
  // Closes the main window if it is still there and destroys the application.
  void Stop();

  CMainFrame* Frame() const;
  CScrivletView* View() const;
  CScrivletDoc* Doc() const;
  CCeDocList* DocList() const;

  // A note file in the documents folder, written through a document.
  std::filesystem::path WriteNote(const std::string& name, int nPaper);
  void WriteFile(const std::filesystem::path& path, const std::string& bytes);
  static std::string ReadFile(const std::filesystem::path& path);

  std::filesystem::path m_root;
  std::filesystem::path m_config;
  std::filesystem::path m_notes;
  std::unique_ptr<CScrivletApp> m_pApp;
  std::unique_ptr<MessageBoxRecorder> m_pBoxes;
  std::vector<FileDialogRequest> m_dialogs;
  // What the save dialog answers; nullopt cancels.
  std::optional<std::filesystem::path> m_saveAnswer;
};
