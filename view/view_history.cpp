// Undo and redo, and the quarter-turn rotations of the whole drawing.
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// The step goes whether or not anything changed: the note counts as modified
// and is shown again, and a pending auto scroll is dropped. The lasso and the
// scroll sizes stay as they are.
void CScrivletView::OnUndo() {
  GetNote().Undo();
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
  StopAutoScroll();
}

void CScrivletView::OnRedo() {
  GetNote().Redo();
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
  StopAutoScroll();
}

void CScrivletView::OnRotateLeft() {
  // Pending: rotate the drawing a quarter turn to the left.
}

void CScrivletView::OnRotateRight() {
  // Pending: rotate the drawing a quarter turn to the right.
}
