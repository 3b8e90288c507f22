// The paint of a window: BeginPaint takes the pending update region, erases
// its box to white when erasing was asked, and returns a DC clipped to the box;
// EndPaint shows what was drawn.
#pragma once

#include "platform/gdi/cdc.h"
#include "platform/ui/wnd.h"

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;  // TRUE when the region was erased
  RECT rcPaint{};       // the region's box, client coordinates
};

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};

// A client-area DC for the length of a scope (GetDC / ReleaseDC as a pair).
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;
  CClientDC(const CClientDC&) = delete;
  CClientDC& operator=(const CClientDC&) = delete;

 private:
  HWND m_hWnd;
};
