// Exact areas of the pen's shapes inside one pixel, the ground truth of the
// smooth raster mode. Pixel (x, y) is the unit square centred on (x, y).
#pragma once

// Area of the disc of radius r around (cx, cy) inside the pixel (px, py).
double DiscPixelArea(double cx, double cy, double r, int px, int py);

// Area inside the pixel (px, py) of the rectangle 2r wide whose centre line
// runs from (ax, ay) to (bx, by), its ends square at a and b. Zero when a = b.
double BodyPixelArea(double ax, double ay, double bx, double by, double r, int px, int py);

// Where a device point's shapes are centred: on the pixel centre for odd
// widths, half a pixel up and left of it for even ones, so that an even pen
// along a row or column covers whole pixels, as the aliased shapes do.
inline double ShapeCentreShift(int width) { return width % 2 == 0 ? -0.5 : 0.0; }
