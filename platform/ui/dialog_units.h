// Conversion of dialog units to pixels.
//
// A dialog is laid out in units of its font: four horizontal units make the
// font's average character width, eight vertical units its line height. An
// 8-point font on a 96-dpi screen measures 6 x 13 pixels, and both figures
// grow in proportion to the point size and the screen's dpi. The fonts of the
// templates are not installed here, so the figures are computed rather than
// measured, which keeps a layout identical on every machine. Screens wider
// than 400 pixels count as 192 dpi (a handheld's VGA screen), narrower ones
// as 96 dpi.
#pragma once

#include "platform/core/types.h"

struct DialogBaseUnits {
  int cx = 0;  // pixels per 4 horizontal units
  int cy = 0;  // pixels per 8 vertical units
  friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

int DialogScreenDpi(int nScreenWidth);
DialogBaseUnits DialogFontBaseUnits(int nPoints, int nDpi);

// Each edge converted on its own, rounding halves away from zero.
RECT MapDialogUnits(const RECT& rcUnits, const DialogBaseUnits& base);
