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

int RunShown(CMainFrame& frame, CScrivletView& view, QWidget& host) {
  // Somewhere that only a kept rectangle leads back to.
  frame.MoveWindow(30, 40, 400, 500);
  Settle();
  const SIZE screen = GetScreenSize();
  std::printf("screen %ld %ld\n", long(screen.cx), long(screen.cy));
  Report("windowed", view, frame);

  frame.SendMessage(WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
  Settle();
  Report("entered", view, frame);

  // The key goes through the window system to whichever window has the
  // keyboard, as a user's would.
  host.window()->activateWindow();
  view.SetFocus();
  Settle();
  if (std::system("xdotool key --clearmodifiers Return") != 0) {
    return 6;
  }
  PumpUntil([&] { return view.m_bFullScreen == FALSE; });
  Settle();
  Report("left", view, frame);
  std::fflush(stdout);
  frame.DestroyWindow();
  AfxPumpMessagesForTesting();
  return 0;
}
