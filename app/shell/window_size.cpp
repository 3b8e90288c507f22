#include "app/shell/window_size.h"

#include "platform/ui/geometry.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

namespace {
constexpr const char* kSection = "Window";
constexpr const char* kWidth = "client_width";
constexpr const char* kHeight = "client_height";
constexpr int kSmallest = 120;
}  // namespace

SIZE LoadMainClientSize(CWinApp& app) {
  const int cx = int(app.GetProfileInt(kSection, kWidth, 0));
  const int cy = int(app.GetProfileInt(kSection, kHeight, 0));
  // A size too small to work in (or none) falls back to the first size.
  if (cx < kSmallest || cy < kSmallest) {
    return kFirstClientSize;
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
  wnd.MoveWindow(window.left, window.top, size.cx + extraX, size.cy + extraY, TRUE);
}
