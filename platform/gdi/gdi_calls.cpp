// The handle-based calls forward to the device context object.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return dc != nullptr ? dc->SelectObject(object) : nullptr; }

// Only the pen can be queried; any type but OBJ_PEN gives null, just as a null DC does.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  return dc != nullptr && type == OBJ_PEN ? dc->CurrentPen() : nullptr;
}

int GetObject(HGDIOBJ object, int size, void* out) {
  // The kind is tested before the cast below, which checks nothing itself; a null object, a
  // non-pen or a short buffer gives 0 and leaves out untouched.
  if (object == nullptr || object->kind != GdiKind::Pen || out == nullptr || size < int(sizeof(LOGPEN))) return 0;
  const auto* pen = static_cast<const GdiPen*>(object);
  *static_cast<LOGPEN*>(out) = LOGPEN{UINT(pen->style), POINT{pen->width, 0}, pen->color};
  return int(sizeof(LOGPEN));
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) { return dc != nullptr ? dc->MoveTo(x, y, previous) : FALSE; }

BOOL LineTo(HDC dc, int x, int y) { return dc != nullptr ? dc->LineTo(x, y) : FALSE; }

BOOL Polyline(HDC dc, const POINT* points, int count) {
  return dc != nullptr ? dc->Polyline(points, count) : FALSE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return dc != nullptr && rect != nullptr ? dc->FillRect(*rect, brush) : FALSE;
}

int GetClipBox(HDC dc, RECT* box) { return dc != nullptr ? dc->GetClipBox(box) : ERROR; }

int SelectClipRgn(HDC dc, HRGN region) { return dc != nullptr ? dc->SelectClipRgn(region) : ERROR; }

HDC CreateCompatibleDC(HDC reference) {
  // The caller owns the result and ends it with DeleteDC, which matches this new with a delete.
  auto* dc = new DeviceContext();
  // Only the device scale is taken from the reference; without one the new DC keeps the scale it
  // was constructed with.
  if (reference != nullptr) dc->SetDeviceScale(reference->DeviceScale());
  return dc;
}

BOOL DeleteDC(HDC dc) {
  if (dc == nullptr) return FALSE;
  delete dc;
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  return dest != nullptr ? dest->BitBlt(x, y, width, height, source, sx, sy, rop) : FALSE;
}
