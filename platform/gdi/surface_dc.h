// Device contexts over window surfaces, for the window framework: GetDC and
// the paint path make one, ReleaseDC reads its dirty rectangle and deletes it.
#pragma once

#include "platform/gdi/device_context.h"

// A DC drawing on `surface` (not owned) with DC point (0, 0) at surface pixel
// `origin`, clipped to `clip` (DC coordinates) and the surface. Delete it with
// DeleteDC.
HDC CreateSurfaceDC(const PixelSurface& surface, const RECT& clip, POINT origin = {});

// The rectangle of surface pixels drawn since the DC was made (or since the
// last reset); empty (all zero) when nothing was drawn.
RECT GetDirtyRect(HDC dc);
void ResetDirtyRect(HDC dc);
