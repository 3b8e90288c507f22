// Full screen, read-only mode and the arrow keys.
#include "model/note.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/full_screen.h"
#include "render/view_geometry.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

constexpr DWORD kHideShell = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;
constexpr DWORD kShowShell = SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON;

bool IsArrowKey(UINT nKey) { return nKey >= VK_LEFT && nKey <= VK_DOWN; }

}  // namespace

// The flag goes up last: moving the frame and hiding the bar resize the view,
// and OnSize must not take those resizes for a reason to leave. The command
// also comes from a key (F11), which in full screen takes the user back.
void CScrivletView::OnFullScreen() {
  if (m_bFullScreen) {
    LeaveFullScreen();
    return;
  }
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame == nullptr) {
    return;
  }
  // A wider client can have a shorter scroll range (at zooms above 1 the
  // room beyond the ink shrinks as the client grows), so the position may be
  // cut back here; LeaveFullScreen gives it back.
  m_ptScrollBeforeFullScreen = GetDeviceScrollPosition();
  m_dZoomBeforeFullScreen = m_dZoom;
  Rect screen;
  GetScreenRect(screen);
  SHFullScreen(pFrame->m_hWnd, kHideShell);
  pFrame->GetWindowRect(&m_rcSavedFrame);
  pFrame->MoveWindow(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                     TRUE);
  CommandBar_Show(pFrame->GetCommandBar(), FALSE);
  m_bFullScreen = TRUE;
}

// The flag goes down first, so the resizes below do not come back here.
void CScrivletView::LeaveFullScreen() {
  m_bFullScreen = FALSE;
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame == nullptr) {
    return;
  }
  // The paper stayed where entering full screen left it when its position
  // is still the one kept then, limited to the full-screen range, axis by
  // axis; only such an axis gets its old position back.
  const Point kept{m_ptScrollBeforeFullScreen.x, m_ptScrollBeforeFullScreen.y};
  const Point limited =
      ClampToScrollRange(kept, Size{m_sizeTotal.cx, m_sizeTotal.cy}, Size{m_sizeClient.cx, m_sizeClient.cy});
  const CPoint now = GetDeviceScrollPosition();
  const bool bSameZoom = m_dZoom == m_dZoomBeforeFullScreen;
  const bool bKeepX = bSameZoom && now.x == limited.x;
  const bool bKeepY = bSameZoom && now.y == limited.y;

  CommandBar_Show(pFrame->GetCommandBar(), TRUE);
  pFrame->MoveWindow(m_rcSavedFrame.left, m_rcSavedFrame.top,
                     m_rcSavedFrame.right - m_rcSavedFrame.left,
                     m_rcSavedFrame.bottom - m_rcSavedFrame.top, TRUE);
  SHFullScreen(pFrame->m_hWnd, kShowShell);

  if (bKeepX || bKeepY) {
    const CPoint back = GetDeviceScrollPosition();
    m_ptScroll = POINT{bKeepX ? kept.x : back.x, bKeepY ? kept.y : back.y};
    UpdateScrollSizes();
    GetNote().m_ptViewScroll = Point{m_ptScroll.x, m_ptScroll.y};
    RedrawNow();
  }
}

// Writing mode leaves room beyond the ink; reading mode scrolls over the ink
// alone, so the scroll range changes with the mode.
void CScrivletView::OnReadOnly() {
  m_bReadOnly = !m_bReadOnly;
  CheckFrameMenuItem(ID_VIEW_READONLY, m_bReadOnly != FALSE);
  UpdateScrollSizes();
}

void CScrivletView::SetKeyState(UINT nKey, BOOL bHeld) {
  switch (nKey) {
    case VK_LEFT:
      m_bKeyLeft = bHeld;
      break;
    case VK_UP:
      m_bKeyUp = bHeld;
      break;
    case VK_RIGHT:
      m_bKeyRight = bHeld;
      break;
    case VK_DOWN:
      m_bKeyDown = bHeld;
      break;
    default:
      break;
  }
}

// In full screen any key but the arrows and F21 is the way back out, and it
// does nothing else.
void CScrivletView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Delete erases the selection while there is one; otherwise it is a key
  // like any other and leaves full screen.
  if (nChar == VK_DELETE && m_pSelection != nullptr) {
    OnEraseSelection();
  } else if (IsArrowKey(nChar)) {
    SetKeyState(nChar, TRUE);
  } else {
    // Escape lets go of the selection, and leaves full screen as any key
    // does. A drag under way keeps its lasso until the stylus lifts.
    if (nChar == VK_ESCAPE && !m_bPenDown) {
      DropSelection();
    }
    if (m_bFullScreen && nChar != VK_F21) {
      LeaveFullScreen();
    }
  }
  CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CScrivletView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SetKeyState(nChar, FALSE);
  CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

// The scroll messages take the scroll bars' path, which also stops a running
// auto scroll. That path keeps the position from before a line step until the
// closing SB_ENDSCROLL that a released scroll bar sends; the keys send one
// too, or the stylus would write a line away from where it touches.
void CScrivletView::OnKeyScrollTick() {
  const bool bVertical = (m_bKeyDown != FALSE) != (m_bKeyUp != FALSE);
  const bool bHorizontal = (m_bKeyRight != FALSE) != (m_bKeyLeft != FALSE);
  if (m_bKeyDown && !m_bKeyUp) {
    SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  }
  if (m_bKeyUp && !m_bKeyDown) {
    SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  }
  if (m_bKeyRight && !m_bKeyLeft) {
    SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  }
  if (m_bKeyLeft && !m_bKeyRight) {
    SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  }
  if (bVertical) {
    SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
  }
  if (bHorizontal) {
    SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
  }
}
