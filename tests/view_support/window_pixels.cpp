/*
 * Reads, counts and marks pixels on a window's surface, with counting built on the single-pixel
 * read.
 */
#include "window_pixels.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/wnd.h"

COLORREF SurfacePixel(const CWnd& wnd, int x, int y) { return ReadPixel(wnd.Surface(), x, y); }

int CountSurfacePixels(const CWnd& wnd, const RECT& box, COLORREF colour) {
  int n = 0;
  // An empty or inverted box counts 0; {0, 0, 2, 3} visits 6 pixels.
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      n += SurfacePixel(wnd, x, y) == colour ? 1 : 0;
    }
  }
  return n;
}

void PaintOver(CWnd& wnd, const RECT& box, COLORREF colour) {
  CDC* pDC = wnd.GetDC();
  pDC->FillSolidRect(&box, colour);
  wnd.ReleaseDC(pDC);
}
