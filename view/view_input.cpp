// Stylus input: writing, dragging the paper in read-only mode, and handing
// selection gestures to the selection tool.
#include <algorithm>
#include <cstdint>

#include "model/note.h"
#include "model/stroke.h"
#include "render/note_render.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

std::int64_t ToDevice(std::int32_t v, double zoom, std::int32_t origin) {
  return std::int64_t(RoundToInt(v * zoom)) + origin;
}

// The client pixels that drawing the stroke in progress again can change:
// around its newest segment, or its only point. Every earlier segment was
// drawn in the same opaque pen by an earlier move and stands unchanged on the
// window, so the rest of the redraw would rewrite identical pixels. False
// when the last object is no stroke with points.
bool NewestSegmentBox(const Note& note, Point origin, double zoom, const RECT& client, RECT& box) {
  const auto* stroke = dynamic_cast<const Stroke*>(note.m_pLast);
  if (stroke == nullptr || stroke->LastPoint() == nullptr) return false;
  const Point last = *stroke->LastPoint();
  const Point prev = stroke->PrevPoint() != nullptr ? *stroke->PrevPoint() : last;
  const std::int64_t width = RoundToInt(double(stroke->m_pen.width) * zoom);
  const std::int64_t margin = std::max<std::int64_t>(width, 1) / 2 + 2;
  const std::int64_t x0 = ToDevice(prev.x, zoom, origin.x), x1 = ToDevice(last.x, zoom, origin.x);
  const std::int64_t y0 = ToDevice(prev.y, zoom, origin.y), y1 = ToDevice(last.y, zoom, origin.y);
  const std::int64_t l = std::max<std::int64_t>(std::min(x0, x1) - margin, client.left);
  const std::int64_t t = std::max<std::int64_t>(std::min(y0, y1) - margin, client.top);
  const std::int64_t r = std::min<std::int64_t>(std::max(x0, x1) + margin + 1, client.right);
  const std::int64_t b = std::min<std::int64_t>(std::max(y0, y1) + margin + 1, client.bottom);
  box = RECT{LONG(std::min(l, r)), LONG(std::min(t, b)), LONG(r), LONG(b)};
  return true;
}

}  // namespace

// The stroke so far, straight onto the window, limited to where the newest
// segment lies so that only that rectangle reaches the screen.
void CScrivletView::DrawLiveStroke() {
  CDC* pDC = GetDC();
  if (pDC == nullptr) {
    return;
  }
  const Note& note = GetNote();
  const Point origin{-m_ptScroll.x, -m_ptScroll.y};
  RECT client{};
  GetClientRect(&client);
  RECT box{};
  CRgn tip;
  if (NewestSegmentBox(note, origin, m_dZoom, client, box) && tip.CreateRectRgnIndirect(&box)) {
    pDC->SelectClipRgn(&tip);
  }
  DrawStrokeInProgress(note, *pDC, origin, m_dZoom);
  ReleaseDC(pDC);
}

// Marker ink lies under the ruling and the other ink, so the newest segment
// cannot just be drawn over the window: the box it touches is rendered again
// (paper, marker ink, ruling, ink, then the selection overlay), through the
// buffer when buffering is on, and only that box reaches the window.
// Nothing is invalidated, so no queued paint draws the view a second time.
void CScrivletView::RedrawMarkerTip() {
  RECT client{};
  GetClientRect(&client);
  const CPoint scroll = GetDeviceScrollPosition();
  const Point origin{-scroll.x, -scroll.y};
  const Note& note = GetNote();
  RECT box{};
  if (!NewestSegmentBox(note, origin, m_dZoom, client, box)) {
    RedrawBuffered();
    return;
  }
  // Until the second point the stroke was drawn as a dot, which reaches
  // half the pen's note width of device pixels beyond its point.
  const auto* stroke = static_cast<const Stroke*>(note.m_pLast);
  if (stroke->PointCount() <= 2) {
    const LONG dot = stroke->m_pen.width / 2;
    box = RECT{std::max(box.left - dot, client.left), std::max(box.top - dot, client.top),
               std::min(box.right + dot, client.right), std::min(box.bottom + dot, client.bottom)};
  }
  if (box.left >= box.right || box.top >= box.bottom) {
    return;  // the segment lies outside the client
  }
  CDC* pDC = GetDC();
  if (pDC == nullptr) {
    return;
  }
  CRgn tip;
  if (!tip.CreateRectRgnIndirect(&box)) {
    ReleaseDC(pDC);
    RedrawBuffered();
    return;
  }
  pDC->SelectClipRgn(&tip);
  if (m_bDoubleBuffer && m_hbmBuffer != nullptr) {
    m_dcBuffer.SelectClipRgn(&tip);
    RenderNote(note, m_dcBuffer, origin, m_dZoom, true);
    pDC->BitBlt(box.left, box.top, box.right - box.left, box.bottom - box.top, &m_dcBuffer, box.left, box.top,
                SRCCOPY);
  } else {
    RenderNote(note, *pDC, origin, m_dZoom, true);
  }
  DrawSelectionOverlay(true, pDC);
  ReleaseDC(pDC);
}

// The whole client is drawn at once, so nothing is left for a paint: a
// queued one would only draw the same picture again (twice the work of every
// move of a selection or a marker). Without a window DC the paint does it.
void CScrivletView::RedrawBuffered() {
  CDC* pDC = GetDC();
  if (pDC == nullptr) {
    InvalidateRect(nullptr, FALSE);
    return;
  }
  // Validated before the drawing: an erase still pending must not cover it.
  ValidateRect(nullptr);
  const BOOL bWasBuffered = m_bDoubleBuffer;
  m_bDoubleBuffer = TRUE;
  OnDraw(pDC);
  m_bDoubleBuffer = bWasBuffered;
  ReleaseDC(pDC);
}

void CScrivletView::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bMovingSelection = FALSE;
  m_ptLastPen = point;
  m_ptScrollAtPenDown = GetDeviceScrollPosition();
  m_bPenDown = TRUE;
  m_bModifiedAtPress = GetDocument()->IsModified();
  // The pen's eraser end erases whatever the tool, for this press only; in
  // read-only mode it is the stylus like the other end.
  m_bErasing = !m_bReadOnly && (m_bEraserTool || (nFlags & MK_ERASER) != 0);
  if (m_bReadOnly && !m_bSelectTool) {
    return;  // the paper drag works from the anchor just kept
  }
  if (m_bErasing) {
    EraserPenDown(point);
    return;
  }
  if (!m_bSelectTool) {
    UpdateAutoScroll(point.y, FALSE);
  }
  const Point p = ClientToNote(Point{point.x, point.y}, Point{m_ptScroll.x, m_ptScroll.y}, m_dZoom);
  if (m_bSelectTool) {
    SelectionPenDown(point, p);
    return;
  }
  // A finger's stroke may turn out to be the palm and be taken back; the redo
  // list it would clear waits aside until then.
  DropRedoSetAside();
  if ((nFlags & MK_TOUCH) != 0) {
    SetRedoAside();
  }
  GetNote().BeginStroke(p, m_pen);
  GetDocument()->SetModifiedFlag(TRUE);
  if (m_pen.marker != 0) {
    RedrawNow();
  } else {
    DrawLiveStroke();
  }
}

// A move that arrives without a stylus-down stands in for one, so a missed
// press still starts a stroke where the stylus is.
void CScrivletView::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bReadOnly && !(m_bSelectTool && m_bPenDown)) {
    if (m_bPenDown) {
      DragPaper(point);
    } else {
      OnLButtonDown(nFlags, point);
    }
    return;
  }
  if (!m_bPenDown) {
    OnLButtonDown(nFlags, point);
    return;
  }
  if (m_bErasing) {
    EraserPenMove(point);
    return;
  }
  if (!m_bSelectTool) {
    UpdateAutoScroll(point.y, FALSE);
  }
  // The selection drag works on client positions only.
  Point p;
  if (!(m_bSelectTool && m_bMovingSelection)) {
    p = ClientToNote(Point{point.x, point.y}, Point{m_ptScroll.x, m_ptScroll.y}, m_dZoom);
  }
  if (m_bSelectTool) {
    SelectionPenMove(point, p);
    return;
  }
  GetNote().AddPointToLast(p);
  if (m_pen.marker != 0) {
    RedrawMarkerTip();
  } else {
    DrawLiveStroke();
  }
}

// The stroke has been in the note since the stylus-down; the lift only shows
// the whole note again and lets the scrollable area grow with the new ink.
void CScrivletView::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
  if (m_bReadOnly && !m_bSelectTool) {
    m_bPenDown = FALSE;
    return;
  }
  if (m_bErasing) {
    // As after Erase selection or Undo, the scroll range stays: a smaller
    // one could move the paper away from under the eraser.
    EraserPenUp();
    m_bErasing = false;
    m_bPenDown = FALSE;
    return;
  }
  DropRedoSetAside();
  if (m_bSelectTool) {
    SelectionPenUp();
  } else {
    if (!m_bDoubleBuffer && m_pen.marker == 0) {
      CDC* pDC = GetDC();
      if (pDC != nullptr) {
        RenderNote(GetNote(), *pDC, Point{-m_ptScroll.x, -m_ptScroll.y}, m_dZoom, false);
        ReleaseDC(pDC);
      }
    } else {
      RedrawNow();
    }
    UpdateAutoScroll(point.y, TRUE);
  }
  UpdateScrollSizes();
  m_bPenDown = FALSE;
}

// Each move works from the anchor of the stylus-down, so the paper stays
// under the stylus however many moves arrive.
void CScrivletView::DragPaper(CPoint point) {
  // 64-bit sums: a far drag on a huge scroll range must not wrap.
  ScrollPaperTo(std::int64_t(m_ptScrollAtPenDown.x) + (std::int64_t(m_ptLastPen.x) - point.x),
                std::int64_t(m_ptScrollAtPenDown.y) + (std::int64_t(m_ptLastPen.y) - point.y), true);
}

void CScrivletView::ScrollPaperTo(std::int64_t x, std::int64_t y, bool bWholeLines) {
  int nMapMode = 0;
  SIZE total{};
  SIZE page{};
  SIZE line{};
  GetDeviceScrollSizes(nMapMode, total, page, line);
  const CPoint cur = GetDeviceScrollPosition();
  x = std::clamp<std::int64_t>(x, 0, std::max<LONG>(total.cx, 0));
  y = std::clamp<std::int64_t>(y, 0, std::max<LONG>(total.cy, 0));
  if (bWholeLines && line.cx > 1) {
    x -= x % line.cx;
  }
  if (bWholeLines && line.cy > 1) {
    y -= y % line.cy;
  }
  const int dx = int(x - cur.x);
  const int dy = int(y - cur.y);
  CRect rc;
  GetClientRect(&rc);

  ScrollToDevicePosition(POINT{cur.x, LONG(y)});
  if (dy < 0) {
    InvalidateRect(CRect(rc.left, rc.top, rc.right, rc.top - dy), TRUE);
    UpdateWindow();
  } else if (dy > 0) {
    InvalidateRect(CRect(rc.left, rc.bottom - dy, rc.right, rc.bottom), TRUE);
    UpdateWindow();
  }
  ScrollToDevicePosition(POINT{LONG(x), LONG(y)});
  if (dx < 0) {
    InvalidateRect(CRect(rc.left, rc.top, rc.left - dx, rc.bottom), TRUE);
    UpdateWindow();
  } else if (dx > 0) {
    InvalidateRect(CRect(rc.right - dx, rc.top, rc.right, rc.bottom), TRUE);
    UpdateWindow();
  }

  const CPoint reached = GetDeviceScrollPosition();
  m_ptScroll = reached;
  GetNote().m_ptViewScroll = Point{reached.x, reached.y};
}
