// Paper ruling: lines, elementary bands, squares, drawn over the clip in two
// passes, a wider line blended toward the paper colour and then the line in
// its own colour, which gives every line a soft edge.
#pragma once

#include "model/note.h"
#include "platform/gdi/cdc.h"

// The ruling pen while its lines are drawn; null otherwise.
extern HPEN g_hPaperPen;

// Creates the ruling pen for a pass (width already multiplied by the zoom),
// keeps it in g_hPaperPen and selects it. Returns the pen it replaced in the
// DC, or null when nothing was selected.
HPEN SelectPaperPen(CDC& dc, double width, int pass, Color paper, Color lines);
// Puts the previous pen back and deletes the ruling pen.
void ReleasePaperPen(CDC& dc, HPEN previous);

// Draws the note's ruling over clip (the DC's clip box, right and bottom
// exclusive, in device pixels); origin is the device position of note point
// (0, 0). Every line lies at origin + round(p * zoom) for its own note
// position p, so whatever part of a picture is drawn, and however often, the
// lines sit on the same pixels and on the ink written on them, also where the
// device spacing is no whole number of pixels.
void DrawPaper(CDC& dc, const Note& note, const Rect& clip, Point origin, double zoom);
