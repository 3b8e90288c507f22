/*
 * Scrolls a view over a content area of fixed total size. The scroll position is not kept here but
 * in the window's own bars, so reads go through GetScrollPos and moves through SetScrollPos, which
 * clamps. Bar messages pass through OnScroll, which works out a target, and OnScrollBy, which
 * limits it and calls ScrollToDevicePosition. A change of window size or of the totals leads to
 * UpdateBars, which decides on both bars together.
 */
#include "platform/ui/scroll_view.h"

#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/ui/screen.h"
#include "platform/ui/wnd_state.h"

namespace {

// Marks the axis that a message does not concern; OnScroll's switch has no case for it, so that
// axis stays put.
constexpr UINT kNoCode = 0xFF;

// Takes a 64-bit value so that a position plus a step cannot overflow before it is limited.
int Clamp(long long v, int limit) { return int(std::clamp<long long>(v, 0, std::max(limit, 0))); }

}  // namespace

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  m_totalDev = sizeTotal;
  m_pageDev = sizePage;
  m_lineDev = sizeLine;
  // Sizes left at 0 are derived, the page before the line because the line builds on it: a total
  // of 2000 gives a page of 200 and a line of 20.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  // Before the window exists the sizes are only stored; OnSize sets up the bars later.
  if (m_hWnd != nullptr) UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
  return {GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)};
}

CPoint CScrollView::GetScrollPosition() const { return GetDeviceScrollPosition(); }

void CScrollView::ScrollToPosition(POINT pt) { ScrollToDevicePosition(pt); }

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
  const CPoint ptOld = GetDeviceScrollPosition();
  SetScrollPos(SB_HORZ, ptDev.x);
  SetScrollPos(SB_VERT, ptDev.y);
  // Read back because the bars clamp the request. From 100 with a limit of 120, asking for 150
  // moves by 20, and the contents must shift by 100 - 120 = -20, not -50.
  const CPoint ptNew = GetDeviceScrollPosition();
  ScrollWindow(ptOld.x - ptNew.x, ptOld.y - ptNew.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, void* pInfo) { CView::OnPrepareDC(pDC, pInfo); }

// Which bars the total needs, given that each bar takes room from the other
// axis; then both bars' ranges, with the position kept within them, before
// the client size they leave is reported.
void CScrollView::UpdateBars() {
  if (m_hWnd == nullptr || m_nMapMode == 0) return;
  WndState* s = StateOf(this);
  // The host's size includes the room of the bars, so bars that already show do not sway the
  // decision.
  const QWidget* host = GetHostWidget();
  const CSize full(host->width(), host->height());
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  bool bNeedH = m_totalDev.cx > full.cx;
  bool bNeedV = m_totalDev.cy > full.cy;
  // One bar can force the other. With a 400 by 300 host, bars of 16 and a total of 500 by 290, the
  // width needs a bar; 290 then exceeds 300 - 16 = 284, so the height needs one too, leaving a
  // client area of 384 by 284.
  if (bNeedH && !bNeedV) bNeedV = m_totalDev.cy > full.cy - cyBar;
  if (bNeedV && !bNeedH) bNeedH = m_totalDev.cx > full.cx - cxBar;
  const CSize client(full.cx - (bNeedV ? cxBar : 0), full.cy - (bNeedH ? cyBar : 0));

  const CPoint ptOld = GetDeviceScrollPosition();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // SetScrollInfo calls Relayout when a bar appears or goes. The flag is up across both calls, and
  // the Relayout at the end runs when both bars are settled.
  s->bDeferLayout = true;
  // nMax is the last position, hence the - 1: a total of 500 with a client width of 384 gives a
  // limit of 499 - 384 + 1 = 116, exactly the hidden part. An unneeded bar gets range 0, which
  // hides it and returns its position to 0.
  info.nMax = bNeedH ? m_totalDev.cx - 1 : 0;
  info.nPage = bNeedH ? UINT(std::max<int>(client.cx, 0)) : 0;
  info.nPos = ptOld.x;
  SetScrollInfo(SB_HORZ, &info, TRUE);
  info.nMax = bNeedV ? m_totalDev.cy - 1 : 0;
  info.nPage = bNeedV ? UINT(std::max<int>(client.cy, 0)) : 0;
  info.nPos = ptOld.y;
  SetScrollInfo(SB_VERT, &info, TRUE);
  s->bDeferLayout = false;
  const CPoint ptNew = GetDeviceScrollPosition();
  // A larger window lowers the limits and may pull the position back, so the contents have to
  // follow.
  ScrollWindow(ptOld.x - ptNew.x, ptOld.y - ptNew.y);
  s->Relayout();
}

// Handles both axes in one call: the low byte of nScrollCode is the horizontal code and the next
// byte the vertical one. Both share nPos.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  const CPoint pos = GetDeviceScrollPosition();
  long long x = pos.x;
  long long y = pos.y;
  auto step = [nPos](UINT code, long long& v, int line, int page) {
    switch (code) {
      case SB_TOP: v = 0; break;
      // Meant to overshoot; the clamp below brings it down to the limit.
      case SB_BOTTOM: v = INT_MAX; break;
      case SB_LINEUP: v -= line; break;
      case SB_LINEDOWN: v += line; break;
      case SB_PAGEUP: v -= page; break;
      case SB_PAGEDOWN: v += page; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: v = int(nPos); break;
      default: break;
    }
  };
  step(nScrollCode & 0xFF, x, m_lineDev.cx, m_pageDev.cx);
  step((nScrollCode >> 8) & 0xFF, y, m_lineDev.cy, m_pageDev.cy);
  const CPoint target(Clamp(x, GetScrollLimit(SB_HORZ)), Clamp(y, GetScrollLimit(SB_VERT)));
  return OnScrollBy(target - pos, bDoScroll);
}

// Returns TRUE when the position would change, even if bDoScroll is FALSE and nothing moves. At
// the edge of the range the clamped target equals the position and the answer is FALSE.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  const CPoint pos = GetDeviceScrollPosition();
  const CPoint target(Clamp(pos.x + static_cast<long long>(sizeScroll.cx), GetScrollLimit(SB_HORZ)),
                      Clamp(pos.y + static_cast<long long>(sizeScroll.cy), GetScrollLimit(SB_VERT)));
  if (target == pos) return FALSE;
  if (bDoScroll) ScrollToDevicePosition(target);
  return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The vertical byte is filled with kNoCode, so only x moves; OnVScroll packs the two bytes the
  // other way round.
  OnScroll((kNoCode << 8) | (nSBCode & 0xFF), nPos, TRUE);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  OnScroll(((nSBCode & 0xFF) << 8) | kNoCode, nPos, TRUE);
}
