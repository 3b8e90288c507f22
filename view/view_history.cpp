// Undo and redo.
#include "model/edit_record.h"
#include "model/note.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// A step that turned the drawing turns the lasso with it, as the turn did.
void CScrivletView::FollowTurn(const DrawObject* pStep) {
  const auto* pTurn = dynamic_cast<const TurnRecord*>(pStep);
  if (pTurn != nullptr && m_pSelection != nullptr) {
    pTurn->TurnAsTheList(*m_pSelection);
  }
}

// The step goes whether or not anything changed: the note counts as modified
// and is shown again, and a pending auto scroll is dropped. A selection drag
// in progress ends first, so that it is a step of its own and never loses
// what it changed.
void CScrivletView::OnUndo() {
  EndSelectionDrag();
  Note& note = GetNote();
  const DrawObject* pStep = note.m_pLast;
  note.Undo();
  FollowTurn(pStep);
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
  EndSelectionDrag();
  Note& note = GetNote();
  const DrawObject* pStep = note.m_pRedoLast;
  note.Redo();
  FollowTurn(pStep);
  GetDocument()->SetModifiedFlag(TRUE);
  RedrawNow();
  StopAutoScroll();
}
