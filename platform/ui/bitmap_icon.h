// Qt images and icons from the registered bitmaps. The icons hold every size
// there is as a plain pixmap, without a device pixel ratio of its own: Qt then
// picks by the pixels a screen needs, so a ratio of 1.5 takes the 2x picture
// scaled down rather than the 1x one scaled up, and the choice is made again
// at each paint, on whichever screen the window is.
#pragma once

#include <QIcon>
#include <QImage>

#include "platform/ui/resources.h"

// The cx x cy pixels of bitmap from (x, y); what lies outside it is transparent.
QImage ImageFromBitmap(const BitmapResource& bitmap, int x, int y, int cx, int cy);

// Image nIndex of a strip of cx x cy images, with the same image of strip2x
// when that strip is exactly twice the size.
QIcon IconFromStrip(const BitmapResource& strip, const BitmapResource* strip2x, int nIndex, int cx, int cy);

// Every image of icon resource nID; a null icon when there is none.
QIcon IconFromResource(UINT nID);
