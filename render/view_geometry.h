// The arithmetic of the note view's zoom, fit and scrolling, as pure
// functions over the view's numbers; the view applies the results.
#pragma once

#include "model/geometry.h"

inline constexpr double kMinZoom = 0.00001;
// Doubling without end reaches infinity, where every pen position maps to
// the origin and zooming out stays infinite; the largest power of two that a
// note file keeps exactly is far past any use.
inline constexpr double kMaxZoom = 32768.0;

struct ZoomScroll {
  double zoom = 1.0;
  Point scroll;
};

// Limits a zoom to kMinZoom .. kMaxZoom; NaN stays NaN.
double ClampZoom(double zoom);

// Scroll position for newZoom (limited as ClampZoom does) that keeps the note
// point at the window centre.
Point ZoomAboutCentreScroll(Point scroll, Size client, double zoom, double newZoom);
// The scroll position that shows the note point (x, y) at the client's centre.
Point CentreScroll(double x, double y, Size client, double zoom);

// Fit commands (the zoom before ClampZoom). Width and height keep the centre
// of the other axis; fit all scrolls to the top left.
ZoomScroll FitWidthZoom(Size extent, Size client, double zoom, Point scroll);
ZoomScroll FitHeightZoom(Size extent, Size client, double zoom, Point scroll);
ZoomScroll FitAllZoom(Size extent, Size client);
// outer: the lasso's outer bounds (left, top, right, bottom, note units).
// False when the lasso has neither width nor height: nothing happens then.
bool FitSelectionZoom(const Rect& outer, Size client, ZoomScroll& out);

// The zooms at which "Fit width", "Fit height" and "Fit all" are checked.
struct FitMarks {
  double fitW = 1.0;
  double fitH = 1.0;
  double fitAll = 1.0;
};
FitMarks ComputeFitMarks(Size extent, Size client);

// Check marks of the "View" menu's zoom items at a zoom; several may hold.
struct ZoomChecks {
  bool zoom50 = false;
  bool zoom100 = false;
  bool zoom200 = false;
  bool fitWidth = false;
  bool fitHeight = false;
  bool fitAll = false;
};
ZoomChecks ComputeZoomChecks(double zoom, Size extent, Size client);

// The scrollable size: the scaled extent, plus (unless read-only) a margin of
// one and one eighth of the client size divided by the zoom.
Size ScrollTotal(Size extent, Size client, double zoom, bool readOnly);

// Each coordinate limited to 0 .. total.
Point ClampScroll(Point scroll, Size total);

// Each coordinate limited to the scroll bar's range, 0 .. total - client
// (never below 0): where scrolling to `scroll` actually arrives.
Point ClampToScrollRange(Point scroll, Size total, Size client);

// The pending transform of a selection handle drag: it maps the start box
// (the lasso's outer bounds when the stylus went down) onto the box whose
// dragged edges are at p. Handles are numbered clockwise from the top left;
// dragging one across the opposite edge gives a negative scale, a mirror.
struct HandleTransform {
  double sx = 1.0;
  double sy = 1.0;
  Point offset;
};
HandleTransform HandleDragTransform(const Rect& start, int handle, Point p);
