// Undo and redo.
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// The step goes whether or not anything changed: the note counts as modified
// and is shown again, and a pending auto scroll is dropped. The lasso and the
// scroll sizes stay as they are.
void CScrivletView::OnUndo() {
  GetNote().Undo();
  // An undo while a stroke is being written takes that stroke away; its
  // further moves must not extend the stroke that is last now, so they start
  // a new one instead.
  if (m_bPenDown && !m_bSelectTool && !m_bReadOnly) {
    m_bPenDown = FALSE;
  }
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
