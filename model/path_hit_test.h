// Which strokes a path comes near: the hit test of the eraser. A stroke's ink
// is its line of points widened by half its pen width on each side, so the
// eraser takes what it visibly touches, a wide marker from its edge.
#pragma once

#include "model/stroke.h"

// The ink of the stroke lies within `radius` note units of the segment from a
// to b (a single position when a equals b). Raw points, as stored.
bool StrokeNearSegment(const Stroke& stroke, Point a, Point b, double radius);
