// What the selection tool does outside the stylus: ending a drag, dropping
// or forgetting the selection, and the Erase selection command (32814).

#include "model/note.h"
#include "model/stroke.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

// A resize is baked in as the lift would bake it; a move has moved already.
// The drag's undo step, if any, is complete afterwards.
void CScrivletView::EndSelectionDrag() {
  if (m_bResizingSelection && m_bDragRecorded) {
    GetNote().ApplySelectedTransform();
    if (m_pSelection != nullptr) {
      m_pSelection->ApplyTransform();
    }
  }
  m_bMovingSelection = FALSE;
  m_bResizingSelection = FALSE;
  m_bDragRecorded = false;
  m_ptDragShift = Point{};
}

void CScrivletView::DropSelection() {
  EndSelectionDrag();
  GetNote().SelectByLasso(nullptr);
  if (m_pSelection == nullptr) {
    return;
  }
  delete m_pSelection;
  m_pSelection = nullptr;
  RedrawBuffered();
  UpdateEditMarks();
}

// For a note that the document replaced: the old lasso and any drag belong
// to ink that is gone, and the caller redraws.
void CScrivletView::ForgetSelection() {
  EndEraserDrag();
  m_bMovingSelection = FALSE;
  m_bResizingSelection = FALSE;
  m_bDragRecorded = false;
  delete m_pSelection;
  m_pSelection = nullptr;
  GetNote().SelectByLasso(nullptr);
  UpdateEditMarks();
}

void CScrivletView::OnEraseSelection() {
  if (m_pSelection == nullptr) {
    return;
  }
  EndEraserDrag();
  // Erased during a handle drag (the Delete key with the stylus down), the
  // strokes must not keep the drag's pending scale: it is drawn but never
  // stored, so after an undo they would show where the file has none of
  // them. The drag ends here, unfinished.
  if (m_bResizingSelection) {
    GetNote().SetSelectedTransform(1.0, 1.0, Point{0, 0});
    m_bResizingSelection = FALSE;
  }
  GetNote().EraseSelected();
  GetDocument()->SetModifiedFlag(TRUE);
  DropSelection();
}
