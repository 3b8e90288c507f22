// Zoom, fit and scrolling, and restoring the note's kept position.
#include "model/note.h"
#include "view/scrivlet_view.h"

void CScrivletView::OnZoomIn() {
  // Pending: zoom in about the window centre.
}

void CScrivletView::OnZoomOut() {
  // Pending: zoom out about the window centre.
}

void CScrivletView::OnZoom100() {
  // Pending: zoom to 100% about the window centre.
}

void CScrivletView::OnZoom50() {
  // Pending: zoom to 50% about the window centre.
}

void CScrivletView::OnZoom200() {
  // Pending: zoom to 200% about the window centre.
}

void CScrivletView::OnFitWidth() { FitWidth(); }

void CScrivletView::OnFitHeight() { FitHeight(); }

void CScrivletView::OnFitAll() { FitAll(); }

void CScrivletView::OnFitSelection() { FitSelection(); }

void CScrivletView::SetZoom(double dZoom, int nScrollX, int nScrollY) {
  // Pending: apply zoom and scroll, redraw, set the View marks, keep the zoom in the note.
}

void CScrivletView::ZoomAboutCentre(double dZoom) {
  // Pending: keep the note point at the window centre in place while zooming.
}

void CScrivletView::FitWidth() {
  // Pending: zoom so that the note's width fills the window.
}

void CScrivletView::FitHeight() {
  // Pending: zoom so that the note's height fills the window.
}

void CScrivletView::FitAll() {
  // Pending: zoom so that the whole note fits the window.
}

void CScrivletView::FitSelection() {
  // Pending: zoom so that the selection lasso fills the window.
}

void CScrivletView::UpdateScrollSizes() {
  // Pending: recompute the scrollable size with the writing margin and clamp the scroll.
}

void CScrivletView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Pending: stop auto scroll and keep the scroll position in the note.
  CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CScrivletView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Pending: stop auto scroll and keep the scroll position in the note.
  CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CScrivletView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  const Note& note = GetNote();
  SetZoom(note.m_dViewZoom, note.m_ptViewScroll.x, note.m_ptViewScroll.y);
  RedrawNow();
  UpdateViewMarks();
}
