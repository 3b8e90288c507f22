// Runs on a real X server (started by the full-screen test): enters full
// screen through the view's command, waits until the window system has
// settled, leaves it with a real key press, and prints what it saw at each
// step: "entered FLAG X Y W H", "left FLAG X Y W H" and "screen W H".
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "app/shell/main_frame.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/screen.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"
#include "xvfb_child.h"

namespace {

void Settle() { PumpUntil([] { return false; }, 1000); }

void Report(const char* step, const CScrivletView& view, const CWnd& frame) {
  RECT rc{};
  frame.GetWindowRect(&rc);
  std::printf("%s %d %ld %ld %ld %ld\n", step, view.m_bFullScreen ? 1 : 0, long(rc.left), long(rc.top),
              long(rc.right - rc.left), long(rc.bottom - rc.top));
}

}  // namespace

int main(int argc, char** argv) {
  ShownProgram program;
  if (const int status = program.Start(argc, argv); status != 0) {
    return status;
  }
  CMainFrame* pFrame = &program.Frame();
  CScrivletView* pView = &program.View();
  QWidget* host = pView->GetHostWidget();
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
