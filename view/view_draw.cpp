// Painting: the note through the optional off-screen buffer, and the
// selection overlay on top.
#include <cmath>

#include "model/note.h"
#include "platform/gdi/device_context.h"
#include "render/note_render.h"
#include "view/scrivlet_view.h"

void CScrivletView::OnDraw(CDC* pDC) {
  if (pDC == nullptr || GetDocument() == nullptr) {
    return;
  }
  const CPoint scroll = GetDeviceScrollPosition();
  const Point origin{-scroll.x, -scroll.y};
  const Note& note = GetNote();

  if (m_bDoubleBuffer && m_hbmBuffer != nullptr) {
    RECT clip{};
    pDC->GetClipBox(&clip);
    // The buffer keeps a copy of the box, so the region can go at once; the
    // clip stays on the buffer until the next paint replaces it.
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    m_dcBuffer.SelectClipRgn(&region);
    RenderNote(note, m_dcBuffer, origin, m_dZoom, true);
    pDC->BitBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, &m_dcBuffer,
                clip.left, clip.top, SRCCOPY);
    region.DeleteObject();
  } else {
    // Buffered painting invalidates without erasing, so when the buffer could
    // not be made the window's old picture must be covered here instead.
    RenderNote(note, *pDC, origin, m_dZoom, m_bDoubleBuffer != FALSE);
  }

  DrawSelectionOverlay(true, pDC);
}

void CScrivletView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);

  // The DC goes first: a bitmap still selected into it cannot be deleted.
  if (m_dcBuffer.GetSafeHdc() != nullptr) {
    m_dcBuffer.DeleteDC();
  }
  if (m_hbmBuffer != nullptr) {
    DeleteObject(m_hbmBuffer);
    m_hbmBuffer = nullptr;
  }

  CDC* pWindowDC = GetDC();
  m_dcBuffer.CreateCompatibleDC(pWindowDC);
  // On a screen with a device pixel ratio the buffer has the window's pixels,
  // its DC the window's units.
  const double ratio = pWindowDC != nullptr ? pWindowDC->m_hDC->DeviceScale() : 1.0;
  if (pWindowDC != nullptr) {
    ReleaseDC(pWindowDC);
  }

  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = static_cast<LONG>(std::ceil(cx * ratio));
  info.bmiHeader.biHeight = static_cast<LONG>(std::ceil(cy * ratio));  // positive: bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  m_hbmBuffer = CreateDIBSection(m_dcBuffer.GetSafeHdc(), &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (m_hbmBuffer != nullptr) {
    m_dcBuffer.SelectObject(m_hbmBuffer);
  }

  m_sizeClient.cx = cx;
  m_sizeClient.cy = cy;
  UpdateScrollSizes();

  if (m_bFullScreen && !m_bPenDown) {
    LeaveFullScreen();
  }
}

void CScrivletView::DrawSelectionOverlay(bool bWithHighlights, CDC* pDC) {
  if (m_pSelection == nullptr || GetDocument() == nullptr) {
    return;
  }
  CDC* pOwnDC = nullptr;
  if (pDC == nullptr) {
    pOwnDC = GetDC();
    if (pOwnDC == nullptr) {
      return;
    }
    pDC = pOwnDC;
  }

  // The handles are only laid out for a closed lasso with highlights; the
  // last layout stays for pen input otherwise.
  Rect handles[8];
  for (int i = 0; i < 8; ++i) {
    const RECT& r = m_rcHandles[i];
    handles[i] = Rect{r.left, r.top, r.right, r.bottom};
  }
  const CPoint deviceScroll = GetDeviceScrollPosition();
  const SelectionOverlay overlay{GetNote(),
                                 *m_pSelection,
                                 m_hSelectPen,
                                 Point{m_ptScroll.x, m_ptScroll.y},
                                 Point{deviceScroll.x, deviceScroll.y},
                                 m_dZoom};
  DrawSelectionOverlayOn(*pDC, overlay, bWithHighlights, handles);
  for (int i = 0; i < 8; ++i) {
    m_rcHandles[i] = RECT{handles[i].left, handles[i].top, handles[i].right, handles[i].bottom};
  }

  if (pOwnDC != nullptr) {
    ReleaseDC(pOwnDC);
  }
}
