// The pages the rendering benchmark draws: the same point lists go to our
// renderer (as a note) and to QPainter and cairo.
#pragma once

#include <vector>

#include "model/note.h"

struct Scene {
  std::vector<std::vector<Point>> strokes;
  int width = 1;
};

// 2,000 random walks of 100 points, steps -3..3, on a 480 x 640 page.
Scene DensePage(int width);
// Rows of letter-sized cursive strokes on lines paper, about 1,000 strokes.
Scene Handwriting(int width);
// count points in random walks over a page ten times the view's size.
Scene HugeNote(int points);

// Fills the note with the scene's strokes (stored as given, no merging).
void FillNote(Note& note, const Scene& scene, Color colour);
