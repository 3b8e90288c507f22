// Zoom, fit and scrolling, and restoring the note's kept position.
#include "model/note.h"
#include "render/view_geometry.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

Size ToSize(const SIZE& s) { return Size{s.cx, s.cy}; }

}  // namespace

void CScrivletView::OnZoomIn() { ZoomAboutCentre(m_dZoom * 2.0); }

void CScrivletView::OnZoomOut() { ZoomAboutCentre(m_dZoom * 0.5); }

void CScrivletView::OnZoom100() { ZoomAboutCentre(1.0); }

void CScrivletView::OnZoom50() { ZoomAboutCentre(0.5); }

void CScrivletView::OnZoom200() { ZoomAboutCentre(2.0); }

void CScrivletView::OnFitWidth() { FitWidth(); }

void CScrivletView::OnFitHeight() { FitHeight(); }

void CScrivletView::OnFitAll() { FitAll(); }

void CScrivletView::OnFitSelection() { FitSelection(); }

void CScrivletView::SetZoom(double dZoom, int nScrollX, int nScrollY) {
  // Fitting an empty note into a client of no size divides 0 by 0; such a
  // note is shown at full size, as it is in a window of any size.
  if (dZoom != dZoom) {
    dZoom = 1.0;
  }
  // A selection drag converts the stylus's way from its start with the zoom
  // of the moment, so under another zoom the selection would jump; as with
  // Undo, the drag ends here with what it has done, and the rest of that
  // gesture moves nothing.
  EndSelectionDrag();
  m_dZoom = ClampZoom(dZoom);
  m_ptScroll = POINT{nScrollX, nScrollY};
  UpdateScrollSizes();
  RedrawNow();

  // Exact comparisons on purpose: a fit is only checked while the zoom is the
  // very value that fit produced.
  Size extent;
  GetNote().GetExtent(extent);
  const ZoomChecks checks = ComputeZoomChecks(m_dZoom, extent, ToSize(m_sizeClient));
  CheckFrameMenuItem(ID_VIEW_ZOOM50, checks.zoom50);
  CheckFrameMenuItem(ID_VIEW_ZOOM100, checks.zoom100);
  CheckFrameMenuItem(ID_VIEW_ZOOM200, checks.zoom200);
  CheckFrameMenuItem(ID_VIEW_FITWIDTH, checks.fitWidth);
  CheckFrameMenuItem(ID_VIEW_FITHEIGHT, checks.fitHeight);
  CheckFrameMenuItem(ID_VIEW_FITALL, checks.fitAll);

  m_nInkBottom = 0;
  GetNote().m_dViewZoom = m_dZoom;
}

void CScrivletView::ChooseZoom(double dZoom, Point scroll) {
  SetZoom(dZoom, scroll.x, scroll.y);
  GetNote().m_ptViewScroll = Point{m_ptScroll.x, m_ptScroll.y};
}

void CScrivletView::ZoomAboutCentre(double dZoom) {
  ChooseZoom(dZoom, ZoomAboutCentreScroll(Point{m_ptScroll.x, m_ptScroll.y}, ToSize(m_sizeClient), m_dZoom, dZoom));
}

DoublePoint CScrivletView::CentreNotePoint() const {
  return DoublePoint{(m_ptScroll.x + m_sizeClient.cx * 0.5) / m_dZoom,
                     (m_ptScroll.y + m_sizeClient.cy * 0.5) / m_dZoom};
}

void CScrivletView::CentreOn(DoublePoint p) {
  const Point scroll = CentreScroll(p.x, p.y, ToSize(m_sizeClient), m_dZoom);
  m_ptScroll = POINT{scroll.x, scroll.y};
  UpdateScrollSizes();
  GetNote().m_ptViewScroll = Point{m_ptScroll.x, m_ptScroll.y};
}

void CScrivletView::FitWidth() {
  Size extent;
  GetNote().GetExtent(extent);
  const ZoomScroll fit =
      FitWidthZoom(extent, ToSize(m_sizeClient), m_dZoom, Point{m_ptScroll.x, m_ptScroll.y});
  ChooseZoom(fit.zoom, fit.scroll);
}

void CScrivletView::FitHeight() {
  Size extent;
  GetNote().GetExtent(extent);
  const ZoomScroll fit =
      FitHeightZoom(extent, ToSize(m_sizeClient), m_dZoom, Point{m_ptScroll.x, m_ptScroll.y});
  ChooseZoom(fit.zoom, fit.scroll);
}

void CScrivletView::FitAll() {
  Size extent;
  GetNote().GetExtent(extent);
  const ZoomScroll fit = FitAllZoom(extent, ToSize(m_sizeClient));
  ChooseZoom(fit.zoom, fit.scroll);
}

void CScrivletView::FitSelection() {
  // A lasso without points has no bounds to fit.
  if (m_pSelection == nullptr || m_pSelection->m_bHasBounds == 0) {
    return;
  }
  const Rect outer{m_pSelection->OuterLeft(), m_pSelection->OuterTop(), m_pSelection->OuterRight(),
                   m_pSelection->OuterBottom()};
  ZoomScroll fit;
  if (FitSelectionZoom(outer, ToSize(m_sizeClient), fit)) {
    ChooseZoom(fit.zoom, fit.scroll);
  }
}

void CScrivletView::UpdateScrollSizes() {
  if (GetDocument() == nullptr) {
    return;
  }
  Size extent;
  GetNote().GetExtent(extent);
  const Size total = ScrollTotal(extent, ToSize(m_sizeClient), m_dZoom, m_bReadOnly != FALSE);
  m_sizeTotal = SIZE{total.cx, total.cy};

  const Point limited = ClampScroll(Point{m_ptScroll.x, m_ptScroll.y}, total);
  const POINT target{limited.x, limited.y};
  m_ptScroll = target;

  // Showing or hiding a scroll bar resizes the client, and the nested OnSize
  // comes back here while the other bar's range is not yet set; that pass
  // may store a position short of the target, so the target is kept here.
  if (!(GetTotalSize() == m_sizeTotal)) {
    SetScrollSizes(MM_TEXT, m_sizeTotal);
  }
  // The scroll bar limits the position to what the client can show; pen
  // input maps through m_ptScroll, so it takes the position really reached.
  if (!(GetDeviceScrollPosition() == target)) {
    ScrollToDevicePosition(target);
  }
  m_ptScroll = GetDeviceScrollPosition();
}

// Both scroll bars: a running auto scroll stops, and the stored position
// follows the bar (at once for thumb codes, otherwise by the next message).
void CScrivletView::TrackScrollMessage(UINT nSBCode, UINT nPos, LONG POINT::*axis) {
  if (m_nAutoScrollTimer != 0) {
    KillTimer(m_nAutoScrollTimer);
    m_nAutoScrollTimer = 0;
    m_nInkBottom = 0;
  }
  m_ptScroll = GetDeviceScrollPosition();
  if ((nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) && int(nPos) != m_ptScroll.*axis) {
    m_ptScroll.*axis = LONG(nPos);
    UpdateWindow();
  }
  GetNote().m_ptViewScroll = Point{m_ptScroll.x, m_ptScroll.y};
}

void CScrivletView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  TrackScrollMessage(nSBCode, nPos, &POINT::x);
  CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CScrivletView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  TrackScrollMessage(nSBCode, nPos, &POINT::y);
  CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// A document update (a note opened, emptied or read) takes the note's kept
// zoom and position and leaves the drawing to the paint it queues: the steps
// of opening a note each update the view, and only the last picture counts.
// A selection belongs to the note it was made in and goes with it.
void CScrivletView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  ForgetSelection();
  const Note& note = GetNote();
  ++m_nHeldRedraws;
  SetZoom(note.m_dViewZoom, note.m_ptViewScroll.x, note.m_ptViewScroll.y);
  RedrawNow();
  --m_nHeldRedraws;
  UpdateViewMarks();
}
