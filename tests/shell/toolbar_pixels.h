// What a window shows of its toolbar pictures, read back from its backing
// store, against the strips in app/resources.
#pragma once

#include <string>

class QWidget;

struct StripCase {
  const char* strip;  // the file name in app/resources, without ".png"
  int cx, cy;         // the size of one image at ratio 1
};

// Expects each of the seven image buttons of the top-level window to show
// the picture drawn for the window's device pixel ratio: the 1x strip at 1,
// the 2x strip at 2 (not the 1x picture scaled up), and at a fractional
// ratio the 2x picture scaled down, far nearer to it than to the 1x one
// scaled up. Repaints the window first.
void ExpectButtonsShowTheirPictures(QWidget* top, const StripCase& c);
