/*
 * Carries the main window's client size from one run to the next through two profile integers, and
 * applies a size to a window. Loading checks the stored pair and otherwise derives a size from the
 * screen; SetClientSize then adds the frame and limits the result.
 */
#include "app/shell/window_size.h"

#include <algorithm>

#include "platform/ui/geometry.h"
#include "platform/ui/screen.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

namespace {
constexpr const char* kSection = "Window";
constexpr const char* kWidth = "client_width";
constexpr const char* kHeight = "client_height";
constexpr int kSmallest = 120;
// What a window manager adds that the window's own size leaves out.
constexpr int kTitleAllowance = 30;
constexpr int kBorderAllowance = 8;
}  // namespace

SIZE FirstClientSize(SIZE screen) {
  if (screen.cx <= 1024 && screen.cy <= 768) {
    return kFirstClientSize;
  }
  // Height leads and width follows from it: a 1920 x 1080 screen gives cy = 720 and cx = 540.
  const int cy = int(screen.cy) * 2 / 3;
  return SIZE{cy * 3 / 4, cy};
}

SIZE LoadMainClientSize(CWinApp& app) {
  const int cx = int(app.GetProfileInt(kSection, kWidth, 0));
  // Missing entries read as 0 and so fail the check below.
  const int cy = int(app.GetProfileInt(kSection, kHeight, 0));
  // A size too small to work in (or none) falls back to the first size.
  if (cx < kSmallest || cy < kSmallest) {
    return FirstClientSize(GetScreenSize());
  }
  return SIZE{cx, cy};
}

void SaveMainClientSize(CWinApp& app, SIZE size) {
  app.WriteProfileInt(kSection, kWidth, size.cx);
  app.WriteProfileInt(kSection, kHeight, size.cy);
}

void SetClientSize(CWnd& wnd, SIZE size) {
  CRect window;
  CRect client;
  wnd.GetWindowRect(window);
  wnd.GetClientRect(client);
  const int extraX = window.Width() - client.Width();
  const int extraY = window.Height() - client.Height();
  const SIZE screen = GetScreenSize();
  if (size.cx + extraX > screen.cx) {
    size.cx = std::max(kSmallest, int(screen.cx) - extraX - kBorderAllowance);
  }
  // With a 1080 high screen, extraY 20 and a wanted height of 1100, the sum 1120 is too tall, so
  // the client gets 1080 - 20 - 30 = 1030.
  if (size.cy + extraY > screen.cy) {
    size.cy = std::max(kSmallest, int(screen.cy) - extraY - kTitleAllowance);
  }
  wnd.MoveWindow(window.left, window.top, size.cx + extraX, size.cy + extraY, TRUE);
}
