// Quarter turns of the whole drawing about the note's extent.
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// A turn is no undo step, and the scroll range catches up with the turned
// extent at its next update; the lasso stays where it was.
void CScrivletView::OnRotateLeft() {
  GetNote().RotateLeft();
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
}

void CScrivletView::OnRotateRight() {
  GetNote().RotateRight();
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
}
