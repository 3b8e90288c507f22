// Auto scroll: after a lift near the bottom of the window the paper glides up.
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

void CScrivletView::UpdateAutoScroll(int y, BOOL bLift) {
  // Pending: track the lowest ink and start or stop the auto-scroll wait.
}

void CScrivletView::OnAutoScrollTick() {
  // Pending: the check after the delay, then the glide steps.
}

void CScrivletView::OnTimer(UINT_PTR nIDEvent) {
  if (m_nAutoScrollTimer != 0 && nIDEvent == m_nAutoScrollTimer) {
    OnAutoScrollTick();
  } else if (nIDEvent == TIMER_KEY_SCROLL) {
    OnKeyScrollTick();
  }
  CScrollView::OnTimer(nIDEvent);
}

void CScrivletView::OnAutoScroll() {
  // Pending: toggle auto scroll with its menu mark and toolbar button.
}
