// The selection tool's side of the stylus: drawing the lasso, moving the
// selection and resizing it with the handles.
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

std::int32_t ClampToInt(std::int64_t v) {
  return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Nothing is recorded yet: a press that never moves leaves no undo step and
// keeps the redo list (RecordDragStep makes the step at the first change).
void CScrivletView::SelectionPenDown(CPoint s, Point p) {
  m_bDragRecorded = false;
  m_ptDragShift = Point{};
  if (m_pSelection != nullptr && m_pSelection->ContainsPoint(p)) {
    m_bMovingSelection = TRUE;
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
    m_rcResizeStart = RECT{m_pSelection->OuterLeft(), m_pSelection->OuterTop(), m_pSelection->OuterRight(),
                           m_pSelection->OuterBottom()};
    m_ptResizeAnchor = p;
    return;
  }

  DropSelection();
  m_pSelection = new Stroke(p, kLassoPen);
}

void CScrivletView::SelectionPenMove(CPoint s, Point p) {
  if (m_pSelection == nullptr) {
    return;
  }
  if (m_bMovingSelection) {
    MoveSelectionWith(s);
    return;
  }
  if (m_bResizingSelection) {
    ResizeSelectionTo(p);
    return;
  }
  // A closed lasso here belongs to a drag that a command ended (Undo with the
  // stylus down): the rest of that gesture draws nothing.
  if (m_pSelection->m_bClosed) {
    return;
  }
  m_pSelection->AddPoint(p);
  DrawSelectionOverlay(false, nullptr);
}

void CScrivletView::SelectionPenUp() {
  if (m_bMovingSelection || m_bResizingSelection) {
    const bool bResized = m_bResizingSelection && m_bDragRecorded;
    EndSelectionDrag();
    if (bResized) {
      DrawSelectionOverlay(true, nullptr);
    }
    return;
  }
  if (m_pSelection == nullptr || m_pSelection->m_bClosed) {
    return;
  }
  if (m_pSelection->LastPoint() != nullptr) {
    m_pSelection->AddPoint(m_pSelection->FirstRun().points[0]);
    m_pSelection->m_bClosed = true;
  }
  GetNote().SelectByLasso(m_pSelection);
  DrawSelectionOverlay(true, nullptr);
  UpdateEditMarks();
}

void CScrivletView::RecordDragStep() {
  if (m_bDragRecorded) {
    return;
  }
  GetNote().RecordModification();
  GetDocument()->SetModifiedFlag(TRUE);
  m_bDragRecorded = true;
}

// The whole drag is converted from the stylus-down anchor, on the sheet (so
// scrolling under a held stylus counts), and rounded once; each message moves
// the selection by what the total gained since the last one.
void CScrivletView::MoveSelectionWith(CPoint s) {
  const CPoint scroll = GetDeviceScrollPosition();
  const std::int64_t dx = std::int64_t(scroll.x) + s.x - m_ptScrollAtPenDown.x - m_ptLastPen.x;
  const std::int64_t dy = std::int64_t(scroll.y) + s.y - m_ptScrollAtPenDown.y - m_ptLastPen.y;
  Point total{ClientDeltaToNote(ClampToInt(dx), m_dZoom), ClientDeltaToNote(ClampToInt(dy), m_dZoom)};
  // The scroll range starts at the paper's top left corner, so the selected
  // ink stops there rather than go where no scrolling reaches; ink that
  // already lay beyond it may still come back but goes no further out.
  bool bInk = false;
  Point corner{};
  for (const DrawObject* o = GetNote().m_pFirst; o != nullptr; o = o->m_pNext) {
    if (!o->m_bSelected || o->m_bHasBounds != 1) continue;
    corner = bInk ? Point{std::min(corner.x, o->OuterLeft()), std::min(corner.y, o->OuterTop())}
                  : Point{o->OuterLeft(), o->OuterTop()};
    bInk = true;
  }
  if (bInk) {
    auto stop = [](std::int32_t t, std::int32_t edge, std::int32_t shift) {
      const std::int64_t start = std::int64_t(edge) - shift;
      return ClampToInt(std::max<std::int64_t>(t, std::min<std::int64_t>(0, start) - start));
    };
    total = Point{stop(total.x, corner.x, m_ptDragShift.x), stop(total.y, corner.y, m_ptDragShift.y)};
  }
  const Point step{ClampToInt(std::int64_t(total.x) - m_ptDragShift.x),
                   ClampToInt(std::int64_t(total.y) - m_ptDragShift.y)};
  if (step == Point{}) {
    return;
  }
  RecordDragStep();
  m_ptDragShift = total;
  m_pSelection->Translate(step);
  GetNote().TranslateSelected(step);
  RedrawBuffered();
}

// Always from the start box, so the pending transform never accumulates; it
// maps the start box onto the dragged one and is baked in at the lift. The
// stylus takes a handle anywhere in its square, some pixels off the edges it
// drags, so the edges move by what the stylus has moved since the press
// rather than jumping to where it is.
void CScrivletView::ResizeSelectionTo(Point p) {
  const RECT& start = m_rcResizeStart;
  const Rect box{start.left, start.top, start.right, start.bottom};
  const bool left = m_nHandle == 0 || m_nHandle == 6 || m_nHandle == 7;
  const bool top = m_nHandle <= 2;
  const Point corner{left ? box.left : box.right, top ? box.top : box.bottom};
  const Point dragged{ClampToInt(std::int64_t(corner.x) + p.x - m_ptResizeAnchor.x),
                      ClampToInt(std::int64_t(corner.y) + p.y - m_ptResizeAnchor.y)};
  const HandleTransform h = HandleDragTransform(box, m_nHandle, dragged);
  if (!m_bDragRecorded && h.sx == 1.0 && h.sy == 1.0 && h.offset == Point{}) {
    return;  // still the start box
  }
  RecordDragStep();
  m_pSelection->m_dScaleX = h.sx;
  m_pSelection->m_dScaleY = h.sy;
  m_pSelection->m_ptOffset = h.offset;
  GetNote().SetSelectedTransform(h.sx, h.sy, h.offset);
  RedrawBuffered();
}
