/*
 * Checks the arithmetic of dialog units: the base units for a font and screen, and the mapping of
 * edges to pixels.
 */
#include "platform/ui/dialog_units.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, BaseUnitsFollowPointSizeAndDpi) {
  EXPECT_EQ(DialogFontBaseUnits(8, 96), (DialogBaseUnits{6, 13}));
  EXPECT_EQ(DialogFontBaseUnits(8, 192), (DialogBaseUnits{12, 26}));
  EXPECT_EQ(DialogFontBaseUnits(16, 96), (DialogBaseUnits{12, 26}));
  EXPECT_EQ(DialogScreenDpi(240), 96);
  EXPECT_EQ(DialogScreenDpi(400), 96);
  EXPECT_EQ(DialogScreenDpi(480), 192);
}

TEST(DialogUnits, EdgesRoundHalfAwayFromZero) {
  // The trackbar of a dialog at 5,15 sized 120 x 20 units.
  EXPECT_EQ(MapDialogUnits({5, 15, 125, 35}, {6, 13}), (RECT{8, 24, 188, 57}));
  EXPECT_EQ(MapDialogUnits({5, 15, 125, 35}, {12, 26}), (RECT{15, 49, 375, 114}));
  // Halves move away from zero on the negative side too: -1 * 6 / 4 = -1.5 gives -2, and -3 * 13 /
  // 8 = -4.875 gives -5.
  EXPECT_EQ(MapDialogUnits({-1, -3, 0, 0}, {6, 13}), (RECT{-2, -5, 0, 0}));
}

}  // namespace
