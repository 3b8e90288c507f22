// The whole program started on the offscreen platform: its settings and
// documents in folders of the test's own, its resources registered, message
// boxes recorded and file dialogs answered by the test.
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

// The screen the tests run on, unless a test picks another.
inline constexpr SIZE kScreen{480, 640};

class ProgramTest : public ::testing::Test {
 protected:
  // Closes the program if it still runs and gives back the folders, the
  // screen and the hooks.
  void TearDown() override;

  // Everything the program meets at its start, but not the program itself.
  void Prepare(SIZE screen = kScreen);
  // Constructs the application and runs InitInstance with these arguments
  // after the program name.
  void Start(const std::vector<std::string>& args = {});
  // Closes the main window if it is still there and destroys the application.
  void Stop();

  // The main window, its active view and that view's document; null where
  // there is none.
  CMainFrame* MainFrame() const;
  CScrivletView* ActiveView() const;
  CScrivletDoc* ActiveDoc() const;

  // The answer of every file dialog, which m_dialogs records first; by
  // default m_answer (nullopt cancels).
  virtual std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest& request);

  std::filesystem::path m_root;
  std::filesystem::path m_config;
  std::filesystem::path m_notes;
  std::unique_ptr<CScrivletApp> m_pApp;
  std::unique_ptr<MessageBoxRecorder> m_pBoxes;
  std::vector<FileDialogRequest> m_dialogs;
  std::optional<FileDialogAnswer> m_answer;
};
