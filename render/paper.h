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

// clip holds the DC's clip box as it is (right and bottom exclusive) in device
// pixels; noteClip its corners in note units.
void DrawPaper(CDC& dc, const Note& note, const Rect& clip, const Rect& noteClip, double zoom);

// The same ruling for a picture drawn in one pass (the image exports): every
// line at the device position of its own note position, origin + round(p *
// zoom), so lines far from the origin stay on the ink written on them where
// the device spacing is no whole number of pixels.
void DrawPaperAtNotePositions(CDC& dc, const Note& note, const Rect& clip, Point origin, double zoom);
