// A view that scrolls over a larger total area with real scroll bars.
// Positions and sizes are device pixels (only MM_TEXT is offered).
#pragma once

#include "platform/ui/view.h"

inline constexpr int MM_TEXT = 1;

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  static const SIZE sizeDefault;  // (0, 0): take the default

  CScrollView();
  ~CScrollView() override;

  // A zero page size becomes a tenth of the total, a zero line size a tenth
  // of the page. Shows the scroll bars the total needs and keeps the position
  // within the new range.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
  CPoint GetScrollPosition() const;
  CPoint GetDeviceScrollPosition() const;
  // Limited per axis to 0 .. total - client; moves the surface contents and
  // invalidates the band that comes into view.
  void ScrollToPosition(POINT pt);
  void ScrollToDevicePosition(POINT ptDev);

  void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;

 protected:
  // The low byte of nScrollCode is the horizontal code, the high byte the
  // vertical one (0xFF for none). Line, page, top/bottom and thumb codes
  // scroll; SB_ENDSCROLL does nothing.
  virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
  void UpdateBars();

  void OnSize(UINT nType, int cx, int cy);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

  int m_nMapMode = 0;
  CSize m_totalLog;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;

  DECLARE_MESSAGE_MAP()
};
