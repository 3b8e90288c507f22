// The framework's device-context and region classes over the GDI calls.
#pragma once

#include "platform/gdi/gdi.h"

class CRgn {
 public:
  CRgn() = default;
  ~CRgn() { DeleteObject(); }
  CRgn(const CRgn&) = delete;
  CRgn& operator=(const CRgn&) = delete;

  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(const RECT* rect);
  BOOL DeleteObject();
  HRGN GetSafeHandle() const { return m_hObject; }
  operator HRGN() const { return m_hObject; }

  HRGN m_hObject = nullptr;
};

class CDC {
 public:
  CDC() = default;
  // Deletes the attached DC, as the framework's CDC does; Detach first to keep it.
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // The CDC belonging to a handle, kept alive by the DC itself; null for null.
  static CDC* FromHandle(HDC dc);

  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* reference);
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  HPEN SelectObject(HPEN pen) { return ::SelectObject(m_hDC, pen); }
  HBRUSH SelectObject(HBRUSH brush) { return ::SelectObject(m_hDC, brush); }
  HBITMAP SelectObject(HBITMAP bitmap) { return ::SelectObject(m_hDC, bitmap); }
  int SelectClipRgn(CRgn* region);

  POINT MoveTo(int x, int y);
  POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  int FillRect(const RECT* rect, HBRUSH brush) { return ::FillRect(m_hDC, rect, brush); }
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  int GetClipBox(RECT* box) const { return ::GetClipBox(m_hDC, box); }
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop);

  HDC m_hDC = nullptr;

 private:
  friend class DeviceContext;
  bool m_bTemporary = false;  // the wrapper a DC owns: never deletes it
};
