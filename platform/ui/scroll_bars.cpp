// A window's own scroll bars: real Qt scroll bars whose actions become
// WM_HSCROLL and WM_VSCROLL with the SB_ codes.
#include <QApplication>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/thumb_scroll_bar.h"
#include "platform/ui/wnd_host.h"
#include "platform/ui/wnd_state.h"

namespace {

// The highest position the bar can take. nMax is inclusive, so with nMax 99 and a page of 20 the
// limit is 99 - 20 + 1 = 80, where the last page shows 80 to 99. A page larger than the range
// gives nMin, meaning nothing to scroll.
int LimitOf(const SCROLLINFO& info) {
  const int page = int(info.nPage);
  const int limit = page > 0 ? info.nMax - page + 1 : info.nMax;
  return std::max(limit, info.nMin);
}

UINT MessageOf(int nBar) { return nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL; }

// The code takes the low 16 bits and the position sits above them: code 5 at position 3 gives
// 0x30005.
WPARAM ScrollWParam(UINT code, int pos) { return WPARAM(code) | (WPARAM(UINT(pos)) << 16); }

// Turns each user action on the bar into messages and leaves the new position to the window. The
// bar is also the context of the connections, so they end with it. Both directions use the
// vertical code names, as the horizontal ones have the same values in Win32.
void Connect(CWnd* pWnd, int nBar, QScrollBar* bar) {
  // Without tracking, value() keeps the old position during a drag while sliderPosition() follows
  // the mouse.
  bar->setTracking(false);
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [pWnd, nBar, bar](int action) {
    UINT code = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      case QAbstractSlider::SliderMove: {
        // A drag arrives through sliderMoved; a move with the slider up is
        // the wheel, which must not move the bar behind the window's back.
        if (bar->isSliderDown()) return;
        // It goes as many of the window's own lines as the desktop asks for
        // a notch.
        const int pos = bar->sliderPosition();
        if (pos == bar->value()) return;
        DispatchScope scope;
        // The direction is taken from the saved position before the next line puts the slider
        // back.
        const UINT step = pos > bar->value() ? SB_LINEDOWN : SB_LINEUP;
        bar->setSliderPosition(bar->value());
        // A handler may destroy the window, so the handle is tested before each send. With 3 lines
        // a notch, one notch down sends SB_LINEDOWN three times and then SB_ENDSCROLL.
        for (int i = 0; i < std::max(QApplication::wheelScrollLines(), 1) && pWnd->m_hWnd != nullptr; ++i) {
          pWnd->SendMessage(MessageOf(nBar), ScrollWParam(step, 0), 0);
        }
        if (pWnd->m_hWnd != nullptr) pWnd->SendMessage(MessageOf(nBar), ScrollWParam(SB_ENDSCROLL, 0), 0);
        return;
      }
      default: return;
    }
    DispatchScope scope;
    // The window decides where the bar goes; undo Qt's own step.
    bar->setSliderPosition(bar->value());
    pWnd->SendMessage(MessageOf(nBar), ScrollWParam(code, 0), 0);
    if (pWnd->m_hWnd != nullptr) pWnd->SendMessage(MessageOf(nBar), ScrollWParam(SB_ENDSCROLL, 0), 0);
  });
  QObject::connect(bar, &QAbstractSlider::sliderMoved, bar, [pWnd, nBar](int pos) {
    DispatchScope scope;
    // Stored before the message, so a handler that calls GetScrollInfo with SIF_TRACKPOS reads the
    // position of this very move.
    StateOf(pWnd)->bars[nBar].info.nTrackPos = pos;
    pWnd->SendMessage(MessageOf(nBar), ScrollWParam(SB_THUMBTRACK, pos), 0);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [pWnd, nBar, bar] {
    DispatchScope scope;
    const int pos = bar->sliderPosition();
    pWnd->SendMessage(MessageOf(nBar), ScrollWParam(SB_THUMBPOSITION, pos), 0);
    if (pWnd->m_hWnd != nullptr) pWnd->SendMessage(MessageOf(nBar), ScrollWParam(SB_ENDSCROLL, 0), 0);
  });
}

// Carries the stored info over to the Qt bar, creating and connecting the bar the first time it is
// needed. It leaves bShown and the layout to the callers.
void Apply(WndState& s, int nBar) {
  WndState::Bar& b = s.bars[nBar];
  if (b.pBar == nullptr) {
    b.pBar = new ThumbScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, s.pHost);
    b.pBar->setObjectName(nBar == SB_HORZ ? "hscroll" : "vscroll");
    b.pBar->setFocusPolicy(Qt::NoFocus);
    Connect(s.pWnd, nBar, b.pBar);
  }
  // Setting a value during a drag would otherwise emit sliderMoved and send the window another
  // SB_THUMBTRACK.
  const QSignalBlocker blocker(b.pBar);
  // The range goes first because Qt clamps a value to the range in force when it is set.
  b.pBar->setRange(b.info.nMin, LimitOf(b.info));
  b.pBar->setPageStep(std::max(int(b.info.nPage), 1));
  b.pBar->setValue(b.info.nPos);
}

}  // namespace

// Merges the fields named in fMask into the stored info, which the Get functions read, and then
// updates the bar. The return value is the position after clamping, which can differ from the one
// asked for.
int CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL) {
  if (m_hWnd == nullptr || (nBar != SB_HORZ && nBar != SB_VERT)) return 0;
  WndState& s = *m_pState;
  SCROLLINFO& info = s.bars[nBar].info;
  if (lpScrollInfo->fMask & SIF_RANGE) {
    info.nMin = lpScrollInfo->nMin;
    info.nMax = lpScrollInfo->nMax;
  }
  if (lpScrollInfo->fMask & SIF_PAGE) info.nPage = lpScrollInfo->nPage;
  if (lpScrollInfo->fMask & SIF_POS) info.nPos = lpScrollInfo->nPos;
  // Done for any mask, since a new range or page can leave the old position outside: at position
  // 80 with a page of 20, cutting nMax from 99 to 49 lowers the limit to 30 and the position with
  // it.
  info.nPos = std::clamp(info.nPos, info.nMin, LimitOf(info));
  Apply(s, nBar);
  // A bar shows while there is something to scroll.
  const bool bShow = LimitOf(info) > info.nMin;
  // The layout is redone only when the bar appears or goes, because that changes the room left for
  // the client area.
  if (bShow != s.bars[nBar].bShown) {
    s.bars[nBar].bShown = bShow;
    s.Relayout();
  }
  return info.nPos;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
  const SCROLLINFO& info = m_pState->bars[nBar].info;
  if (nMask & SIF_RANGE) {
    lpScrollInfo->nMin = info.nMin;
    lpScrollInfo->nMax = info.nMax;
  }
  if (nMask & SIF_PAGE) lpScrollInfo->nPage = info.nPage;
  if (nMask & SIF_POS) lpScrollInfo->nPos = info.nPos;
  // This is the position of the latest drag; it is not reset when the drag ends.
  if (nMask & SIF_TRACKPOS) lpScrollInfo->nTrackPos = info.nTrackPos;
  return TRUE;
}

int CWnd::GetScrollPos(int nBar) const {
  return nBar == SB_HORZ || nBar == SB_VERT ? m_pState->bars[nBar].info.nPos : 0;
}

// Goes through SetScrollInfo with the position alone, so range and page stay and the same clamping
// applies. Unlike SetScrollInfo it returns the position from before the call.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  const int nOld = GetScrollPos(nBar);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = nPos;
  SetScrollInfo(nBar, &info, bRedraw);
  return nOld;
}

int CWnd::GetScrollLimit(int nBar) const {
  return nBar == SB_HORZ || nBar == SB_VERT ? LimitOf(m_pState->bars[nBar].info) : 0;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
  if (m_hWnd == nullptr) return;
  WndState& s = *m_pState;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (nBar != UINT(bar) && nBar != UINT(SB_BOTH)) continue;
    // Makes sure the bar exists before it is shown.
    Apply(s, bar);
    // This holds until the next SetScrollInfo for the bar, which works out visibility from the
    // range again.
    s.bars[bar].bShown = bShow != FALSE;
  }
  s.Relayout();
}

BOOL CWnd::IsScrollBarVisible(int nBar) const {
  return (nBar == SB_HORZ || nBar == SB_VERT) && m_pState->bars[nBar].bShown ? TRUE : FALSE;
}
