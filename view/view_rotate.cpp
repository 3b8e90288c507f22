// Quarter turns of the whole drawing about the note's extent.
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// The view turns with the drawing: the point at the window centre is turned
// as the ink is and brought back to the centre, so what was in sight stays
// in sight, and the scroll range takes the turned extent at once.
void CScrivletView::OnRotateLeft() {
  Size extent;
  GetNote().GetExtent(extent);
  const DoublePoint centre = CentreNotePoint();
  GetNote().RotateLeft();
  GetDocument()->SetModifiedFlag(TRUE);
  CentreOn(DoublePoint{extent.cy - centre.y, centre.x});
  RedrawNow();
}

void CScrivletView::OnRotateRight() {
  Size extent;
  GetNote().GetExtent(extent);
  const DoublePoint centre = CentreNotePoint();
  GetNote().RotateRight();
  GetDocument()->SetModifiedFlag(TRUE);
  CentreOn(DoublePoint{centre.y, extent.cx - centre.x});
  RedrawNow();
}
