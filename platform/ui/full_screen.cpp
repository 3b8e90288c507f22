#include "platform/ui/full_screen.h"

#include <QWidget>
#include <set>

#include "platform/ui/screen.h"

namespace {

std::set<const CWnd*>& FullScreenWindows() {
  static std::set<const CWnd*> windows;
  return windows;
}

CWnd* TopLevelOf(HWND hWnd) {
  CWnd* p = hWnd;
  while (p != nullptr && p->GetParent() != nullptr && (p->GetStyle() & WS_CHILD) != 0) p = p->GetParent();
  return p;
}

}  // namespace

BOOL SHFullScreen(HWND hwndRequester, DWORD dwState) {
  CWnd* pTop = TopLevelOf(hwndRequester);
  if (pTop == nullptr || pTop->m_hWnd == nullptr) return FALSE;
  QWidget* host = pTop->GetHostWidget();
  // A chosen screen size is not the real screen's, so the window is only
  // marked; the caller moves it over the chosen screen.
  const bool bReal = !IsScreenSizeChosen();
  if (dwState & SHFS_HIDETASKBAR) {
    FullScreenWindows().insert(pTop);
    if (bReal) host->showFullScreen();
  } else if (dwState & SHFS_SHOWTASKBAR) {
    FullScreenWindows().erase(pTop);
    if (bReal) host->showNormal();
  }
  return TRUE;
}

bool IsFullScreenWindow(HWND hWnd) {
  CWnd* pTop = TopLevelOf(hWnd);
  return pTop != nullptr && pTop->m_hWnd != nullptr && FullScreenWindows().count(pTop) != 0;
}

void ForgetFullScreenWindow(HWND hWnd) { FullScreenWindows().erase(hWnd); }
