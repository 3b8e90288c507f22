#include "platform/ui/dialog_units.h"

namespace {

// a * b / c rounded half away from zero, as the platform's MulDiv.
LONG MulDivRound(LONG a, LONG b, LONG c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return LONG(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int DialogScreenDpi(int nScreenWidth) { return nScreenWidth > 400 ? 192 : 96; }

DialogBaseUnits DialogFontBaseUnits(int nPoints, int nDpi) {
  // 8 points at 96 dpi give 6 x 13: cx = points * dpi / 128,
  // cy = points * dpi * 13 / 768.
  const LONG scale = LONG(nPoints) * nDpi;
  return {int(MulDivRound(scale, 1, 128)), int(MulDivRound(scale, 13, 768))};
}

RECT MapDialogUnits(const RECT& rcUnits, const DialogBaseUnits& base) {
  return {MulDivRound(rcUnits.left, base.cx, 4), MulDivRound(rcUnits.top, base.cy, 8),
          MulDivRound(rcUnits.right, base.cx, 4), MulDivRound(rcUnits.bottom, base.cy, 8)};
}
