// Whole-note drawing in the layer order paper colour, marker ink, ruling,
// ordinary ink; the stroke being written; the selection overlay.
#pragma once

#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/cdc.h"

// Draws over the DC's clip box only; a part drawn alone shows the pixels a
// drawing of the whole window shows there. fillPaper: the DC's old contents
// must be covered (the off-screen buffer); without it a white paper is not
// filled.
void RenderNote(const Note& note, CDC& dc, Point origin, double zoom, bool fillPaper);
// The whole picture in one pass, as the image export draws it: the same
// layers over the clip box, always filled with the paper.
void RenderNoteForExport(const Note& note, CDC& dc, Point origin, double zoom);

// The note's last object as the stroke being written, with its own pen.
void DrawStrokeInProgress(const Note& note, CDC& dc, Point origin, double zoom);

// Outlines of the selected strokes near the clip, with the DC's current pen,
// each at its HighlightDistance.
void DrawSelectionHighlights(const Note& note, CDC& dc, Point origin, double zoom, int distance);

// Pixels kept clear between a stroke's ink and its selection outline.
inline constexpr int kHighlightGap = 3;
// How far from the centre line a stroke with this pen is outlined: the given
// distance, or further where the ink, which widens with the zoom, would come
// within kHighlightGap of it and hide it.
int HighlightDistance(const PenStyle& pen, double zoom, int distance);

// The eight 10 x 10 resize handles just outside the lasso's outer bounds, in
// client pixels: corners and edge middles clockwise from the top left.
void LayoutSelectionHandles(const Stroke& lasso, double zoom, Point scroll, Rect handles[8]);

// What the view's selection overlay draws on a DC: the lasso with the dashed
// pen, and with highlights the outlines of the selected strokes (origin from
// deviceScroll) and, for a closed lasso, the handles, which are stored in
// `handles`.
struct SelectionOverlay {
  const Note& note;
  const Stroke& lasso;
  HPEN selectPen;     // may be null: the DC's pen is used
  Point scroll;       // the view's stored scroll position
  Point deviceScroll; // the scroll view's own position
  double zoom;
};
void DrawSelectionOverlayOn(CDC& dc, const SelectionOverlay& overlay, bool withHighlights, Rect handles[8]);
