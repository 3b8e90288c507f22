// Painting: the note through the optional off-screen buffer, and the
// selection overlay on top.
#include "view/scrivlet_view.h"

void CScrivletView::OnDraw(CDC* pDC) {
  // Pending: render paper, marker ink, ruling and ink, then the selection overlay.
}

void CScrivletView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  // Pending: rebuild the off-screen buffer for the new size.
  m_sizeClient.cx = cx;
  m_sizeClient.cy = cy;
  // Pending: update the scroll sizes and leave full screen when the stylus is up.
}

void CScrivletView::DrawSelectionOverlay(bool bWithHighlights, CDC* pDC) {
  // Pending: draw the lasso, the highlighted strokes and the eight handles.
}
