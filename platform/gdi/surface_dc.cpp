/*
 * Makes heap-allocated device contexts over a pixel surface and handles their dirty rectangle,
 * taking a null DC as one with nothing drawn.
 */
#include "platform/gdi/surface_dc.h"

HDC CreateSurfaceDC(const PixelSurface& surface, const RECT& clip, POINT origin) {
  auto* dc = new DeviceContext(surface, origin);
  dc->SetBaseClip(clip);
  return dc;
}

RECT GetDirtyRect(HDC dc) { return dc != nullptr ? dc->DirtyRect() : RECT{}; }

void ResetDirtyRect(HDC dc) {
  if (dc != nullptr) dc->ResetDirtyRect();
}
