// The whole program on the offscreen platform, on a chosen 480 x 640 screen,
// with a new empty note, its settings and documents in a folder of its own,
// message boxes recorded and file dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/shell/main_frame.h"
#include "app/shell/scrivlet_app.h"
#include "model/geometry.h"
#include "platform/core/message_box.h"
#include "platform/ui/file_dialog_ui.h"

class CScrivletView;
class Note;

inline constexpr SIZE kScreen{480, 640};

class ModesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CMainFrame& Frame() const;
  CScrivletView& View() const;
  Note& TheNote() const;

  void Command(UINT nID);
  void KeyDown(UINT nKey);
  void KeyUp(UINT nKey);
  // One tick of the key-scroll timer, sent as the timer would.
  void KeyTick(int count = 1);
  // A stroke written with the stylus through these client points.
  void Write(const std::vector<CPoint>& points);
  RECT FrameRect() const;
  CPoint ScrollPosition() const;
  SIZE LineSize() const;

  std::filesystem::path m_root;
  std::unique_ptr<CScrivletApp> m_pApp;
  std::unique_ptr<MessageBoxRecorder> m_pBoxes;
  // What every file dialog was handed, and the answer it gives (nullopt
  // cancels).
  std::vector<FileDialogRequest> m_dialogs;
  std::optional<FileDialogAnswer> m_answer;
};

inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
