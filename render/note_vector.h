// A note drawn on a vector page: the paper colour as the page's ground, the
// marker ink, the ruling as lines, then the other ink, every stroke a
// round-capped, round-joined path in its pen's own colour. Each ruling line
// is placed from its own note position.
#pragma once

#include <cstddef>

#include "model/note.h"
#include "platform/gdi/vector_canvas.h"
#include "render/page_layout.h"

// Draws page `page` of the layout; without paper the page stays as it is
// (white or transparent) and carries the ink alone.
void DrawNotePage(const Note& note, const PageLayout& layout, std::size_t page, VectorCanvas& canvas, bool paper);
