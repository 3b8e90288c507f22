// Quarter turns of the whole drawing about the note's extent.
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// A turn is an undo step, and the lasso turns with the ink it selects. The
// view turns with the drawing: the point at the window centre is turned as
// the ink is and brought back to the centre, so what was in sight stays in
// sight, and the scroll range takes the turned extent at once.
void CScrivletView::OnRotateLeft() {
  EndSelectionDrag();
  EndEraserDrag();
  const DoublePoint centre = CentreNotePoint();
  const Size extent = GetNote().RotateLeft();
  if (m_pSelection != nullptr) {
    m_pSelection->RotateLeft(extent);
  }
  GetDocument()->SetModifiedFlag(TRUE);
  CentreOn(DoublePoint{extent.cy - centre.y, centre.x});
  RedrawNow();
}

void CScrivletView::OnRotateRight() {
  EndSelectionDrag();
  EndEraserDrag();
  const DoublePoint centre = CentreNotePoint();
  const Size extent = GetNote().RotateRight();
  if (m_pSelection != nullptr) {
    m_pSelection->RotateRight(extent);
  }
  GetDocument()->SetModifiedFlag(TRUE);
  CentreOn(DoublePoint{centre.y, extent.cx - centre.x});
  RedrawNow();
}
