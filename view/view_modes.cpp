// Full screen, read-only mode and the arrow keys.
#include "view/scrivlet_view.h"

void CScrivletView::OnFullScreen() {
  // Pending: hide the shell and the command bar and stretch the frame over the screen.
}

void CScrivletView::LeaveFullScreen() {
  // Pending: bring back the command bar, the frame's rectangle and the shell.
}

void CScrivletView::OnReadOnly() {
  // Pending: toggle read-only mode with its menu mark and recompute the scroll sizes.
}

void CScrivletView::SetKeyState(UINT nKey, BOOL bHeld) {
  // Pending: remember which arrow keys are held.
}

void CScrivletView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Pending: hold arrow keys, leave full screen on other keys.
  CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CScrivletView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Pending: release arrow keys.
  CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CScrivletView::OnKeyScrollTick() {
  // Pending: scroll one line per tick for each held arrow key.
}
