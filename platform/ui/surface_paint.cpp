// Window surfaces: device contexts on them, the update region and the paint.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/screen.h"
#include "platform/ui/wnd_state.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);

// The screen's DC draws into a buffer of the screen's size that nobody shows.
const PixelSurface& ScreenSurface() {
  static std::vector<std::uint32_t> pixels;
  static PixelSurface surface;
  const SIZE size = GetScreenSize();
  if (surface.width != size.cx || surface.height != size.cy) {
    // At least one pixel is allocated, so data() points at storage even when the screen reports a
    // zero size.
    pixels.assign(size_t(std::max<LONG>(size.cx, 1)) * size_t(std::max<LONG>(size.cy, 1)), 0xFFFFFFFFu);
    surface.bits = pixels.data();
    surface.width = size.cx;
    surface.height = size.cy;
    surface.stride = int(size.cx) * 4;
    surface.format = PixelFormat::Xrgb32;
  }
  return surface;
}

CRect ClientRectOf(const CWnd* pWnd) {
  CRect rc;
  pWnd->GetClientRect(&rc);
  return rc;
}

}  // namespace

const PixelSurface& CWnd::Surface() const { return m_pState->surface; }

void CWnd::UseDevicePixels() {
  WndState& s = *m_pState;
  if (s.bDevicePixels) return;
  s.bDevicePixels = true;
  if (m_hWnd == nullptr) return;
  // Made again at the ratio, and the window told its size once more so that
  // whatever it built for the old surface follows.
  s.sizeReported = CSize(-1, -1);
  s.Relayout();
}

double CWnd::DevicePixelRatio() const { return m_pState->ratio; }

namespace {

// A DC on a window's surface in client units.
HDC WindowSurfaceDC(const WndState& s, const RECT& clip) {
  HDC dc = CreateSurfaceDC(s.surface, clip);
  if (s.ratio != 1.0) dc->SetDeviceScale(s.ratio);
  return dc;
}

// Surface pixels back to the client units that reach them.
RECT ToClient(const WndState& s, const RECT& px) {
  if (s.ratio == 1.0) return px;
  const double r = s.ratio;
  // The near edges round down and the far edges up, so that no touched pixel is lost: at ratio
  // 1.5, pixels 4 to 10 become client units 2 to 7.
  return RECT{LONG(std::floor(px.left / r)), LONG(std::floor(px.top / r)), LONG(std::ceil(px.right / r)),
              LONG(std::ceil(px.bottom / r))};
}

}  // namespace

const std::vector<RECT>& CWnd::ScreenUpdatesForTesting() const { return m_pState->screenUpdates; }
void CWnd::ClearScreenUpdatesForTesting() { m_pState->screenUpdates.clear(); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  if (m_hWnd == nullptr) return;
  WndState& s = *m_pState;
  const CRect client = ClientRectOf(this);
  CRect r;
  // A null rectangle means the whole client area. When nothing is left after clipping, no paint is
  // posted.
  if (!r.IntersectRect(lpRect != nullptr ? *lpRect : client, client)) return;
  // The region is one bounding box: (0, 0, 10, 10) joined with (90, 90, 100, 100) gives (0, 0,
  // 100, 100), including the untouched middle.
  s.rcUpdate.UnionRect(s.rcUpdate, r);
  // A request to erase stays set until BeginPaint; a later call with FALSE does not cancel it.
  if (bErase) s.bErase = true;
  s.PostPaint();
}

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::ValidateRect(LPCRECT lpRect) {
  if (m_hWnd == nullptr) return;
  // The region is a box, so validating part of it keeps the whole box.
  if (lpRect != nullptr) {
    CRect covered;
    covered.IntersectRect(*lpRect, m_pState->rcUpdate);
    if (covered != m_pState->rcUpdate) return;
  }
  PAINTSTRUCT ps;
  // BeginPaint empties the region and fills the background when erasing was asked for, and
  // EndPaint shows the result, so validating has the same effect as a paint that draws nothing.
  BeginPaint(this, &ps);
  EndPaint(this, &ps);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) const {
  if (lpRect != nullptr) *lpRect = m_pState->rcUpdate;
  return m_pState->rcUpdate.IsRectEmpty() ? FALSE : TRUE;
}

void CWnd::UpdateWindow() {
  // The paint is handled before this call returns, not when the posted one arrives.
  if (m_hWnd != nullptr && !m_pState->rcUpdate.IsRectEmpty()) SendMessage(WM_PAINT);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT, LPCRECT) {
  if (m_hWnd == nullptr || (xAmount == 0 && yAmount == 0)) return;
  WndState& s = *m_pState;
  const PixelSurface& surface = s.surface;
  const CRect client(0, 0, s.sizeSurface.cx, s.sizeSurface.cy);
  // A ratio that is no whole number moves no whole pixels: all is drawn again.
  const int k = static_cast<int>(s.ratio);
  // A shift as large as the client area leaves no old contents to keep, so it is drawn again as
  // well.
  if (std::abs(xAmount) >= client.Width() || std::abs(yAmount) >= client.Height() || double(k) != s.ratio) {
    Invalidate(TRUE);
    return;
  }
  // Rows move as a whole; within a row memmove copes with the overlap.
  const int width = surface.width - std::abs(xAmount) * k;
  // Amounts are in client units and rows in surface pixels. With ratio 2, a surface 100 rows high
  // and yAmount -10, 80 rows move: rows 20 to 99 go to rows 0 to 79.
  const int rows = surface.height - std::abs(yAmount) * k;
  const int srcX = xAmount < 0 ? -xAmount * k : 0;
  const int dstX = xAmount > 0 ? xAmount * k : 0;
  auto moveRow = [&](int y) {
    const int srcY = yAmount < 0 ? y - yAmount * k : y;
    const int dstY = yAmount > 0 ? y + yAmount * k : y;
    std::memmove(surface.Row(dstY) + dstX * 4, surface.Row(srcY) + srcX * 4, size_t(width) * 4);
  };
  if (width <= 0 || rows <= 0) {
    Invalidate(TRUE);
    return;
  }
  // Moving down starts at the last row and moving up at the first, so each source row is read
  // before another row is written over it.
  if (yAmount > 0) {
    for (int y = rows - 1; y >= 0; --y) moveRow(y);
  } else {
    for (int y = 0; y < rows; ++y) moveRow(y);
  }
  // Pixels still waiting for a paint have moved with the rest, so their region moves too; without
  // this the stale pixels would stay at their new place.
  if (!s.rcUpdate.IsRectEmpty()) {
    CRect moved = s.rcUpdate;
    moved.OffsetRect(xAmount, yAmount);
    s.rcUpdate.IntersectRect(moved, client);
  }
  // The moved pixels are shown at once. The uncovered bands still hold old contents until the
  // paint that the calls below ask for.
  s.ShowOnScreen(client);
  if (yAmount > 0) InvalidateRect(CRect(0, 0, client.right, yAmount), TRUE);
  // A negative amount uncovers the far edge: with a client height of 50 and yAmount -10, the band
  // is 40 to 50.
  if (yAmount < 0) InvalidateRect(CRect(0, client.bottom + yAmount, client.right, client.bottom), TRUE);
  if (xAmount > 0) InvalidateRect(CRect(0, 0, xAmount, client.bottom), TRUE);
  if (xAmount < 0) InvalidateRect(CRect(client.right + xAmount, 0, client.right, client.bottom), TRUE);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(this)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(this)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC != nullptr ? ::ReleaseDC(this, pDC->m_hDC) : 0; }

HDC GetDC(HWND hWnd) {
  if (hWnd == nullptr) {
    const PixelSurface& screen = ScreenSurface();
    return CreateSurfaceDC(screen, CRect(0, 0, screen.width, screen.height));
  }
  if (hWnd->m_hWnd == nullptr) return nullptr;
  // The caller owns the DC and must pass it to ReleaseDC, which puts the drawing on the screen and
  // deletes the DC.
  return WindowSurfaceDC(*StateOf(hWnd), ClientRectOf(hWnd));
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

int ReleaseDC(HWND hWnd, HDC hDC) {
  if (hDC == nullptr) return 0;
  if (hWnd != nullptr && hWnd->m_hWnd != nullptr) {
    // The dirty box must be read before the DC is deleted. It is in surface pixels, hence the
    // conversion to client units. With a null window nothing is shown, but the DC is still
    // deleted.
    const RECT dirty = GetDirtyRect(hDC);
    if (!CRect(dirty).IsRectEmpty()) StateOf(hWnd)->ShowOnScreen(ToClient(*StateOf(hWnd), dirty));
  }
  DeleteDC(hDC);
  return 1;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (hWnd == nullptr) return FALSE;
  hWnd->InvalidateRect(lpRect, bErase);
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  if (hWnd == nullptr) return FALSE;
  hWnd->UpdateWindow();
  return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  *lpPaint = PAINTSTRUCT{};
  if (hWnd == nullptr || hWnd->m_hWnd == nullptr) return nullptr;
  WndState& s = *StateOf(hWnd);
  CRect box;
  box.IntersectRect(s.rcUpdate, ClientRectOf(hWnd));
  const bool bErase = s.bErase;
  // Region and flag are cleared before the handler draws, so an InvalidateRect made while painting
  // starts a new region instead of being wiped at the end.
  s.rcUpdate.SetRectEmpty();
  s.bErase = false;
  lpPaint->rcPaint = box;
  lpPaint->fErase = bErase ? TRUE : FALSE;
  lpPaint->hdc = WindowSurfaceDC(s, box);
  if (bErase && !box.IsRectEmpty()) CDC::FromHandle(lpPaint->hdc)->FillSolidRect(&box, kBackground);
  return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  // After a BeginPaint that failed, hdc is null and the result is FALSE.
  return ReleaseDC(hWnd, lpPaint->hdc) != 0 ? TRUE : FALSE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd) { Attach(BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  // EndPaint deletes the DC through m_ps.hdc, so this object has to let go of the handle first.
  Detach();
  EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd) { Attach(::GetDC(m_hWnd)); }

// Detach hands over the handle, and ReleaseDC then shows the drawing and deletes the DC.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
