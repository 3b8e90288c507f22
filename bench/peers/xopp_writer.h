// A note as an Xournal++ document (.xopp: gzip-compressed XML), so that
// Xournal++ can draw and export the same strokes: one page the size of the
// note's extent in points, one layer, one <stroke> per stroke.
#pragma once

#include <string>

#include "model/note.h"

// False with a reason in error when the file could not be written.
bool WriteXopp(const Note& note, const std::string& path, std::string& error);
