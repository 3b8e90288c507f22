// The selection tool: lasso, moving and resizing the selection, erasing it.
#include <algorithm>
#include <cstdint>

#include "model/note.h"
#include "model/stroke.h"
#include "render/view_geometry.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

// Handle squares are hit with their right and bottom edges included, one
// pixel more than they are drawn.
bool HandleHit(const RECT& square, CPoint s) {
  return square.left <= s.x && s.x <= square.right && square.top <= s.y && s.y <= square.bottom;
}

// A mirror leaves the box edge for edge inverted; the lasso is ours alone, so
// it is put back in order to stay hittable and keep its handles outside it.
void OrderBounds(Stroke& lasso) {
  Rect& r = lasso.m_rcBounds;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

}  // namespace

void CScrivletView::SelectionPenDown(CPoint s, Point p) {
  if (m_pSelection != nullptr && m_pSelection->ContainsPoint(p)) {
    m_bMovingSelection = TRUE;
    GetNote().RecordModification();
    GetDocument()->SetModifiedFlag(TRUE);
    return;
  }

  m_nHandle = -1;
  if (m_pSelection != nullptr && m_pSelection->m_bClosed) {
    // Small lassos have overlapping squares: the higher index wins.
    for (int i = 7; i >= 0; --i) {
      if (HandleHit(m_rcHandles[i], s)) {
        m_nHandle = i;
        break;
      }
    }
  }
  if (m_nHandle >= 0) {
    m_bResizingSelection = TRUE;
    GetNote().RecordModification();
    GetDocument()->SetModifiedFlag(TRUE);
    m_rcResizeStart = RECT{m_pSelection->OuterLeft(), m_pSelection->OuterTop(),
                           m_pSelection->OuterRight(), m_pSelection->OuterBottom()};
    return;
  }

  DropSelection();
  m_pSelection = new Stroke(p, m_pen);
}

void CScrivletView::SelectionPenMove(CPoint s, Point p) {
  if (m_pSelection == nullptr) {
    return;
  }
  if (m_bMovingSelection) {
    // Each message converts only its own movement; what the rounding loses
    // is gone, so slow drags at low zoom stand still.
    const Point d{ClientDeltaToNote(s.x - m_ptLastPen.x, m_dZoom),
                  ClientDeltaToNote(s.y - m_ptLastPen.y, m_dZoom)};
    m_ptLastPen = s;
    m_pSelection->Translate(d);
    GetNote().TranslateSelected(d);
    RedrawBuffered();
    return;
  }
  if (m_bResizingSelection) {
    const RECT& start = m_rcResizeStart;
    const HandleTransform h =
        HandleDragTransform(Rect{start.left, start.top, start.right, start.bottom}, m_nHandle, p);
    m_pSelection->m_dScaleX = h.sx;
    m_pSelection->m_dScaleY = h.sy;
    m_pSelection->m_ptOffset = h.offset;
    GetNote().SetSelectedTransform(h.sx, h.sy, h.offset);
    RedrawBuffered();
    return;
  }
  m_pSelection->AddPoint(p);
  DrawSelectionOverlay(false, nullptr);
}

void CScrivletView::SelectionPenUp() {
  if (m_bMovingSelection) {
    m_bMovingSelection = FALSE;
    return;
  }
  if (m_pSelection == nullptr) {
    m_bResizingSelection = FALSE;
    return;
  }
  if (m_bResizingSelection) {
    GetNote().ApplySelectedTransform();
    m_pSelection->ApplyTransform();
    OrderBounds(*m_pSelection);
    DrawSelectionOverlay(true, nullptr);
    m_bResizingSelection = FALSE;
    return;
  }
  if (m_pSelection->m_pLastPoint != nullptr) {
    m_pSelection->AddPoint(m_pSelection->m_pFirstBlock->m_points[0]);
    m_pSelection->m_bClosed = true;
  }
  GetNote().SelectByLasso(m_pSelection);
  DrawSelectionOverlay(true, nullptr);
  UpdateEditMarks();
}

void CScrivletView::DropSelection() {
  GetNote().SelectByLasso(nullptr);
  if (m_pSelection == nullptr) {
    return;
  }
  delete m_pSelection;
  m_pSelection = nullptr;
  RedrawBuffered();
  UpdateEditMarks();
}

void CScrivletView::OnEraseSelection() {
  if (m_pSelection == nullptr) {
    return;
  }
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
