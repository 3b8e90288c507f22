// Stylus input: writing, dragging the paper in read-only mode, and handing
// selection gestures to the selection tool.
#include "view/scrivlet_view.h"

void CScrivletView::OnLButtonDown(UINT nFlags, CPoint point) {
  // Pending: start a stroke, a paper drag or a selection gesture at the stylus-down.
}

void CScrivletView::OnMouseMove(UINT nFlags, CPoint point) {
  // Pending: extend the stroke in progress, drag the paper or the selection.
}

void CScrivletView::OnLButtonUp(UINT nFlags, CPoint point) {
  // Pending: finish the stroke, render the note and start the auto-scroll wait.
}
