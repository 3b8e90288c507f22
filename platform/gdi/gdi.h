// The GDI calls over handles. Everything draws aliased in solid colours and
// clips to the DC's clip box; nothing outside it is touched, whatever the
// coordinates.
//
// Pens: width 0 or 1 draws a one-pixel line that leaves out its last pixel; a
// dashed pen draws one-pixel dashes; a wider solid pen paints the union of a
// disc of its width at every vertex and a rectangle of its width along every
// segment (round ends and joins).
#pragma once

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HGDIOBJ GetStockObject(int which);
// Stock objects and null are ignored; a bitmap still selected is refused.
BOOL DeleteObject(HGDIOBJ object);

// Returns the previous object of the same kind, or null on failure. Selecting
// a region sets the clip as SelectClipRgn does and returns null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
inline HPEN SelectObject(HDC dc, HPEN pen) {
  return static_cast<HPEN>(SelectObject(dc, static_cast<HGDIOBJ>(pen)));
}
inline HBRUSH SelectObject(HDC dc, HBRUSH brush) {
  return static_cast<HBRUSH>(SelectObject(dc, static_cast<HGDIOBJ>(brush)));
}
inline HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  return static_cast<HBITMAP>(SelectObject(dc, static_cast<HGDIOBJ>(bitmap)));
}

// The pen selected into the DC (type OBJ_PEN); null for other types.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// A pen's description into a LOGPEN (size at least sizeof(LOGPEN)); returns
// the bytes written, 0 for anything else.
int GetObject(HGDIOBJ object, int size, void* out);

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int GetClipBox(HDC dc, RECT* box);
int SelectClipRgn(HDC dc, HRGN region);

// A memory DC with no bitmap: it draws nothing until one is selected.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);

// BI_RGB, 16 bits per pixel with a positive height (bottom-up rows) or 32
// bits with a negative one (top-down). bits receives the pixel memory.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE section, DWORD offset);

// SRCCOPY only: converts between the pixel formats, clipped to the source
// surface and the destination's clip box.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
