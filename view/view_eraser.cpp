// The eraser: the tool, and the drag that erases whatever stroke it comes
// near, by the eraser tool or by the eraser end of a tablet's pen.
#include <algorithm>
#include <cstdint>

#include "model/note.h"
#include "model/path_eraser.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// The eraser's reach on the screen, the same at every zoom.
constexpr double kEraserRadiusPixels = 6.0;
// Beyond a stroke's outer bounds its selection outline (5 pixels out) and
// the rounding of the zoom still leave pixels of it.
constexpr int kRepaintMargin = 8;

// Client boxes that overlap are painted as one.
void MergeOverlapping(std::vector<CRect>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        CRect common;
        if (common.IntersectRect(boxes[i], boxes[j])) {
          boxes[i].UnionRect(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + std::ptrdiff_t(j));
          merged = true;
          break;
        }
      }
    }
  }
}

LONG ToClient(std::int32_t v, double zoom, LONG scroll, int margin) {
  const std::int64_t d = std::int64_t(RoundToInt(v * zoom)) - scroll + margin;
  return LONG(std::clamp<std::int64_t>(d, -1000000, 1000000));
}

}  // namespace

void CScrivletView::OnEraserTool() {
  SetEraserTool(true);
  UpdatePenMarks(ID_TOOLS_ERASER);
}

// One tool at a time: the eraser ends the selection tool, and with it the
// selection.
void CScrivletView::SetEraserTool(bool bOn) {
  if (bOn) {
    SetSelectTool(false);
  }
  m_bEraserTool = bOn;
}

void CScrivletView::EraserPenDown(CPoint s) {
  m_pEraser = std::make_unique<PathEraser>(GetNote());
  m_ptEraserLast = ClientToNote(Point{s.x, s.y}, Point{m_ptScroll.x, m_ptScroll.y}, m_dZoom);
  EraserPenMove(s);
}

void CScrivletView::EraserPenMove(CPoint s) {
  if (m_pEraser == nullptr) {
    return;
  }
  const Point p = ClientToNote(Point{s.x, s.y}, Point{m_ptScroll.x, m_ptScroll.y}, m_dZoom);
  std::vector<Rect> erased;
  if (m_pEraser->EraseAlong(m_ptEraserLast, p, kEraserRadiusPixels / m_dZoom, erased) > 0) {
    GetDocument()->SetModifiedFlag(TRUE);
    RepaintNoteBoxes(erased);
  }
  m_ptEraserLast = p;
}

void CScrivletView::EraserPenUp() { m_pEraser.reset(); }

// A command that changes the history while the eraser is down (Undo, Redo,
// Paste, a turn, Cut, Select all) ends the drag: its step is complete as it
// stands, and the rest of the press erases nothing. The eraser keeps its step
// by address, and that step may be freed once it is off the undo list.
void CScrivletView::EndEraserDrag() { m_pEraser.reset(); }

// Only where strokes went is painted again, at once, through the buffer when
// double buffering is on; without it the paint first wipes the box white.
void CScrivletView::RepaintNoteBoxes(const std::vector<Rect>& boxes) {
  CRect client;
  GetClientRect(&client);
  std::vector<CRect> dirty;
  for (const Rect& r : boxes) {
    const CRect box(ToClient(std::min(r.left, r.right), m_dZoom, m_ptScroll.x, -kRepaintMargin),
                    ToClient(std::min(r.top, r.bottom), m_dZoom, m_ptScroll.y, -kRepaintMargin),
                    ToClient(std::max(r.left, r.right), m_dZoom, m_ptScroll.x, kRepaintMargin + 1),
                    ToClient(std::max(r.top, r.bottom), m_dZoom, m_ptScroll.y, kRepaintMargin + 1));
    CRect visible;
    if (visible.IntersectRect(box, client)) {
      dirty.push_back(visible);
    }
  }
  MergeOverlapping(dirty);
  for (const CRect& box : dirty) {
    InvalidateRect(&box, m_bDoubleBuffer ? FALSE : TRUE);
    UpdateWindow();
  }
}
