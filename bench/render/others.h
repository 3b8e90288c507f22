// The same pages drawn by QPainter and cairo, as an ink program on Qt or GTK
// would draw them: the paper filled, the ruling of lines paper in the two
// passes our paper draws (a wider, lighter line under the line itself), then
// every stroke as one round-capped, round-joined path.
#pragma once

#include <QPolygon>
#include <cstdint>
#include <vector>

#include "scenes.h"

// The strokes as Qt keeps them; made once per scene, outside the timing.
std::vector<QPolygon> QtPolylines(const Scene& scene);

// Milliseconds of one full repaint of 480 x 640, the best of a few runs.
double QPainterMs(const std::vector<QPolygon>& strokes, int width, bool antialias);
double CairoMs(const Scene& scene, bool antialias);

// One repaint, for the benchmark loops.
void QPainterPaint(const std::vector<QPolygon>& strokes, int width, bool antialias);
void CairoPaint(const Scene& scene, bool antialias);
// The 480 x 640 picture of the last CairoPaint, 0x00RRGGBB rows top-down.
const std::uint32_t* CairoPixels();
