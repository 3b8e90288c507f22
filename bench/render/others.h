// The same pages drawn by QPainter and cairo, as an ink program on Qt or GTK
// would draw them: lines paper, then every stroke as one round-capped path.
#pragma once

#include "scenes.h"

// Milliseconds of one full repaint of 480 x 640, the best of a few runs.
double QPainterMs(const Scene& scene);
double CairoMs(const Scene& scene, bool antialias);

// One repaint, for the benchmark loops.
void QPainterPaint(const Scene& scene);
void CairoPaint(const Scene& scene, bool antialias);
