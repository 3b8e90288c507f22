// Runs on a real X server (started by the full-screen test): enters full
// screen through the view's command, waits until the window system has
// settled, leaves it with a real key press, and prints what it saw at each
// step: "entered FLAG X Y W H", "left FLAG X Y W H" and "screen W H".
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/shell/main_frame.h"
#include "app/shell/resources.h"
#include "app/shell/scrivlet_app.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// Handles events until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, int ms = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) {
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    AfxPumpMessagesForTesting();
  }
  return true;
}

void Settle() { PumpUntil([] { return false; }, 1000); }

void Report(const char* step, const CScrivletView& view, const CWnd& frame) {
  RECT rc{};
  frame.GetWindowRect(&rc);
  std::printf("%s %d %ld %ld %ld %ld\n", step, view.m_bFullScreen ? 1 : 0, long(rc.left), long(rc.top),
              long(rc.right - rc.left), long(rc.bottom - rc.top));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s WORKFOLDER\n", argv[0]);
    return 2;
  }
  const std::string work = argv[1];
  setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
  setenv("SCRIVLET_DOCUMENTS", (work + "/notes").c_str(), 1);
  AfxEnsureQtApplication();
  RegisterScrivletResources();
  CScrivletApp app;
  app.SetCommandLineArguments({"scrivlet"});
  if (!app.InitInstance()) {
    return 3;
  }
  auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  auto* pView = pFrame != nullptr ? dynamic_cast<CScrivletView*>(pFrame->GetActiveView()) : nullptr;
  if (pView == nullptr) {
    return 4;
  }
  QWidget* host = pView->GetHostWidget();
  if (!PumpUntil([&] { return host->isVisible() && host->window()->windowHandle() != nullptr &&
                              host->window()->windowHandle()->isExposed(); })) {
    std::fprintf(stderr, "the window never showed\n");
    return 5;
  }
  // Somewhere that only a kept rectangle leads back to.
  pFrame->MoveWindow(30, 40, 400, 500);
  Settle();
  const SIZE screen = GetScreenSize();
  std::printf("screen %ld %ld\n", long(screen.cx), long(screen.cy));
  Report("windowed", *pView, *pFrame);

  pFrame->SendMessage(WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
  Settle();
  Report("entered", *pView, *pFrame);

  // The key goes through the window system to whichever window has the
  // keyboard, as a user's would.
  host->window()->activateWindow();
  pView->SetFocus();
  Settle();
  if (std::system("xdotool key --clearmodifiers Return") != 0) {
    return 6;
  }
  PumpUntil([&] { return pView->m_bFullScreen == FALSE; });
  Settle();
  Report("left", *pView, *pFrame);
  std::fflush(stdout);
  pFrame->DestroyWindow();
  AfxPumpMessagesForTesting();
  return 0;
}
