// Window geometry, visibility, text, parents, ids and focus.
#include <QApplication>
#include <QScreen>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/wnd_host.h"
#include "platform/ui/wnd_state.h"

// Answers geometry, visibility, text, parent, id and focus calls from two sources: the Qt host
// widget holds position and focus, WndState holds style, text, id, menu and parent. Without a
// host, moving and showing do nothing and the window rectangle is empty, while text, id and menu
// are still stored. The free functions that take a handle test it for null and then call the
// member of the same name.
void CWnd::GetClientRect(LPRECT lpRect) const {
  const CSize size = m_pState->ClientSize();
  *lpRect = CRect(0, 0, size.cx, size.cy);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  const WndHost* host = m_pState->pHost;
  if (host == nullptr) {
    *lpRect = CRect();
    return;
  }
  // Qt's geometry() leaves out the title bar and border, as setGeometry in MoveWindow does, so a
  // rectangle read here can be passed back unchanged. The right edge is left plus width because
  // QRect::right() is one less: left 10 and width 100 give 110, not 109.
  const QRect g = host->geometry();
  *lpRect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  WndState& s = *m_pState;
  if (s.pHost == nullptr) return;
  s.pHost->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
  // Sizes are reported at once, as the move returns.
  s.Relayout();
  // Relayout can run size handling, so the handle is tested only after it.
  if (bRepaint && m_hWnd != nullptr) Invalidate(TRUE);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
             bRepaint);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  WndHost* host = m_pState->pHost;
  if (host == nullptr) return FALSE;
  // Read before the switch, since the result is the earlier visibility. Qt reports a child of a
  // hidden parent as not visible, whatever its style bit says.
  const BOOL bWasVisible = host->isVisible() ? TRUE : FALSE;
  switch (nCmdShow) {
    case SW_HIDE: host->hide(); break;
    case SW_MAXIMIZE: host->showMaximized(); break;
    case SW_MINIMIZE: host->showMinimized(); break;
    case SW_RESTORE: host->showNormal(); break;
    default: host->show(); break;
  }
  if (nCmdShow == SW_HIDE) {
    m_pState->dwStyle &= ~WS_VISIBLE;
  } else {
    m_pState->dwStyle |= WS_VISIBLE;
  }
  return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  // Tests this window's own style bit as ShowWindow leaves it, so a shown child counts as visible
  // even while its parent is hidden.
  return m_pState->pHost != nullptr && (m_pState->dwStyle & WS_VISIBLE) != 0 ? TRUE : FALSE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  CWnd* pOwner = pAlternateOwner != nullptr ? pAlternateOwner : GetParent();
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  CRect rcArea;
  // The area must use the coordinates MoveWindow expects: screen pixels for a top-level window,
  // the parent's client pixels for a child.
  if (pOwner != nullptr && pOwner->m_hWnd != nullptr && (GetStyle() & WS_CHILD) == 0) {
    pOwner->GetWindowRect(&rcArea);
  } else if (pOwner != nullptr && pOwner->m_hWnd != nullptr) {
    pOwner->GetClientRect(&rcArea);
  } else {
    const SIZE screen = GetScreenSize();
    rcArea = CRect(0, 0, screen.cx, screen.cy);
  }
  // An area at left 100, 800 wide, puts a 300 wide window at 100 + 250 = 350. A window wider than
  // the area starts left of it.
  const int x = rcArea.left + (rcArea.Width() - rcWindow.Width()) / 2;
  const int y = rcArea.top + (rcArea.Height() - rcWindow.Height()) / 2;
  MoveWindow(x, y, rcWindow.Width(), rcWindow.Height(), FALSE);
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
  m_pState->strText = lpszString != nullptr ? lpszString : u"";
  if (m_pState->pHost != nullptr) {
    m_pState->pHost->setWindowTitle(QString::fromStdU16String(m_pState->strText));
  }
}

std::u16string CWnd::GetWindowText() const { return m_pState->strText; }

DWORD CWnd::GetStyle() const { return m_pState->dwStyle; }

CWnd* CWnd::GetParent() const { return m_hWnd != nullptr ? m_pState->pParent : nullptr; }

CFrameWnd* CWnd::GetParentFrame() const {
  // The search starts at the parent, so a frame never finds itself.
  for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(p)) return pFrame;
  }
  return nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  if (m_pState->pHost == nullptr) return nullptr;
  for (QObject* o : m_pState->pHost->children()) {
    // Only direct children are searched. The cast skips Qt children that are not window hosts, and
    // a detached host has no window; with duplicate ids the first match wins.
    auto* host = dynamic_cast<WndHost*>(o);
    if (host != nullptr && host->Wnd() != nullptr && host->Wnd()->GetDlgCtrlID() == nID) {
      return host->Wnd();
    }
  }
  return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_pState->nID; }
void CWnd::SetDlgCtrlID(int nID) { m_pState->nID = nID; }

CWnd* CWnd::SetFocus() {
  // Taken before the focus moves, or the previous holder would be lost.
  CWnd* pOld = GetFocus();
  if (m_pState->pHost != nullptr) m_pState->pHost->setFocus(Qt::OtherFocusReason);
  return pOld;
}

CWnd* CWnd::GetFocus() { return WndFromWidget(QApplication::focusWidget()); }

CMenu* CWnd::GetMenu() const { return m_pState->pMenu; }

BOOL CWnd::SetMenu(CMenu* pMenu) {
  m_pState->pMenu = pMenu;
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
  if (hWnd == nullptr) return FALSE;
  hWnd->GetClientRect(lpRect);
  return TRUE;
}
BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
  if (hWnd == nullptr) return FALSE;
  hWnd->GetWindowRect(lpRect);
  return TRUE;
}
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  if (hWnd == nullptr) return FALSE;
  hWnd->MoveWindow(x, y, nWidth, nHeight, bRepaint);
  return TRUE;
}
BOOL ShowWindow(HWND hWnd, int nCmdShow) { return hWnd != nullptr ? hWnd->ShowWindow(nCmdShow) : FALSE; }
HWND GetParent(HWND hWnd) { return hWnd != nullptr ? hWnd->GetParent() : nullptr; }
HWND SetFocus(HWND hWnd) { return hWnd != nullptr ? hWnd->SetFocus() : nullptr; }
HWND GetFocus() { return CWnd::GetFocus(); }
