/*
 * Gives the framework's region and device-context classes ownership over plain handles and
 * forwards their drawing to the GDI calls. A CRgn frees its region before taking another. A CDC
 * gains a DC through Attach and gives it up through Detach; what is still attached at destruction
 * is deleted, unless the CDC is the wrapper a DC owns.
 */
#include "platform/gdi/cdc.h"

#include "platform/gdi/device_context.h"

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  DeleteObject();
  m_hObject = ::CreateRectRgn(left, top, right, bottom);
  return m_hObject != nullptr;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  return TRUE;
}

// A DC destroys its own wrapper, so deleting the handle from a temporary one would destroy that DC
// twice.
CDC::~CDC() {
  if (m_hDC != nullptr && !m_bTemporary) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc) { return dc != nullptr ? dc->Wrapper() : nullptr; }

BOOL CDC::Attach(HDC dc) {
  // Overwriting a held handle would lose the DC it owns.
  if (m_hDC != nullptr || dc == nullptr) return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* reference) {
  return Attach(::CreateCompatibleDC(reference != nullptr ? reference->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

int CDC::SelectClipRgn(CRgn* region) {
  return ::SelectClipRgn(m_hDC, region != nullptr ? region->m_hObject : nullptr);
}

POINT CDC::MoveTo(int x, int y) {
  POINT old{};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (m_hDC != nullptr && rect != nullptr) m_hDC->FillSolidRect(*rect, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // Size becomes exclusive edges: x 10 with cx 5 gives right 15.
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sx, sy, rop);
}
