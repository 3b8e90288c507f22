#include "modes_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/shell/resources.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

void ModesTest::SetUp() {
  static int counter = 0;
  m_root = std::filesystem::temp_directory_path() /
           ("scrivlet-modes-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(m_root);
  std::filesystem::create_directories(m_root / "config");
  std::filesystem::create_directories(m_root / "notes");
  setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
  setenv("SCRIVLET_DOCUMENTS", (m_root / "notes").c_str(), 1);

  AfxEnsureQtApplication();
  SetScreenSizeForTesting(kScreen);
  RegisterScrivletResources();
  SetFileDialogHookForTesting([this](const FileDialogRequest& request) {
    m_dialogs.push_back(request);
    return m_answer;
  });
  m_pBoxes = std::make_unique<MessageBoxRecorder>();
  m_pApp = std::make_unique<CScrivletApp>();
  m_pApp->SetCommandLineArguments({"scrivlet"});
  ASSERT_TRUE(m_pApp->InitInstance());
  AfxPumpMessagesForTesting();
  ASSERT_NE(dynamic_cast<CMainFrame*>(AfxGetMainWnd()), nullptr);
  ASSERT_NE(dynamic_cast<CScrivletView*>(Frame().GetActiveView()), nullptr);
  AfxPumpMessagesForTesting();
}

void ModesTest::TearDown() {
  if (m_pApp) {
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr) {
      pMain->DestroyWindow();
    }
    AfxPumpMessagesForTesting();
    m_pApp.reset();
  }
  m_pBoxes.reset();
  SetFileDialogHookForTesting(nullptr);
  SetScreenSizeForTesting(SIZE{0, 0});
  std::filesystem::remove_all(m_root);
}

CMainFrame& ModesTest::Frame() const { return *dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CScrivletView& ModesTest::View() const {
  return *dynamic_cast<CScrivletView*>(Frame().GetActiveView());
}

Note& ModesTest::TheNote() const { return View().GetNote(); }

void ModesTest::Command(UINT nID) { Frame().SendMessage(WM_COMMAND, nID, 0); }

void ModesTest::KeyDown(UINT nKey) { View().SendMessage(WM_KEYDOWN, nKey, 1); }

void ModesTest::KeyUp(UINT nKey) { View().SendMessage(WM_KEYUP, nKey, 0xC0000001u); }

void ModesTest::KeyTick(int count) {
  for (int i = 0; i < count; ++i) {
    View().SendMessage(WM_TIMER, TIMER_KEY_SCROLL, 0);
  }
}

void ModesTest::Write(const std::vector<CPoint>& points) {
  auto at = [](const CPoint& p) { return MAKELPARAM(WORD(p.x), WORD(p.y)); };
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(points.front()));
  for (size_t i = 1; i < points.size(); ++i) {
    View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(points[i]));
  }
  View().SendMessage(WM_LBUTTONUP, 0, at(points.back()));
}

RECT ModesTest::FrameRect() const {
  RECT rc{};
  Frame().GetWindowRect(&rc);
  return rc;
}

CPoint ModesTest::ScrollPosition() const { return View().GetDeviceScrollPosition(); }

SIZE ModesTest::LineSize() const {
  int nMapMode = 0;
  SIZE total{}, page{}, line{};
  View().GetDeviceScrollSizes(nMapMode, total, page, line);
  return line;
}
