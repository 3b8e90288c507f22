// Quarter turns of the whole drawing about the note's extent.
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// A turn is an undo step, and the lasso turns with the ink it selects. The
// scroll range catches up with the turned extent at its next update.
void CScrivletView::OnRotateLeft() {
  EndSelectionDrag();
  const Size extent = GetNote().RotateLeft();
  if (m_pSelection != nullptr) {
    m_pSelection->RotateLeft(extent);
  }
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
}

void CScrivletView::OnRotateRight() {
  EndSelectionDrag();
  const Size extent = GetNote().RotateRight();
  if (m_pSelection != nullptr) {
    m_pSelection->RotateRight(extent);
  }
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
}
