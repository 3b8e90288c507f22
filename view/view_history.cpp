// Undo, redo and the quarter-turn rotations of the whole drawing.
#include "view/scrivlet_view.h"

void CScrivletView::OnUndo() {
  // Pending: undo the last step, stop auto scroll and redraw.
}

void CScrivletView::OnRedo() {
  // Pending: redo the next step, stop auto scroll and redraw.
}

void CScrivletView::OnRotateLeft() {
  // Pending: rotate the drawing a quarter turn to the left.
}

void CScrivletView::OnRotateRight() {
  // Pending: rotate the drawing a quarter turn to the right.
}
