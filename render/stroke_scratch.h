// Scratch tables shared by all stroke drawing: one block of device points plus
// the point carried over from the previous block. One stroke is drawn
// completely before the next, on the user-interface thread only.
#pragma once

#include "model/geometry.h"

inline constexpr int kPolyTableSize = 65;

extern Point g_polyPoints[kPolyTableSize];
extern Point g_polyOffsets[kPolyTableSize];
extern int g_polyCarry;
