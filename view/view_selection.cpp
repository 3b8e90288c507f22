// The selection tool: lasso, moving and resizing the selection, erasing it.
#include "view/scrivlet_view.h"

void CScrivletView::DropSelection() {
  // Pending: clear the note's selection, delete the lasso and redraw through the buffer.
}

void CScrivletView::OnEraseSelection() {
  // Pending: erase the selected strokes as one undoable step.
}
