// Reading back what a window shows: the pixels of its window surface, in
// client coordinates.
#pragma once

#include "platform/core/types.h"

class CWnd;

COLORREF SurfacePixel(const CWnd& wnd, int x, int y);
// The pixels of a colour in a client box (right and bottom exclusive).
int CountSurfacePixels(const CWnd& wnd, const RECT& box, COLORREF colour);
// Fills a client box through a window DC, with no paint message: a mark that
// shows afterwards which part a redraw covered.
void PaintOver(CWnd& wnd, const RECT& box, COLORREF colour);
