// Where a note lands on pages: a PDF file or a printer. The ink's box is the
// content; each page shows a band of it, one scale for all pages.
#pragma once

#include <cstddef>
#include <vector>

#include "model/note.h"

// The paper sizes the exports offer, in points.
struct PageFormat {
  double widthPt;
  double heightPt;
};
inline constexpr PageFormat kA4Page{595.2756, 841.8898};  // 210 x 297 mm
inline constexpr PageFormat kLetterPage{612.0, 792.0};    // 8.5 x 11 in

// A note unit as one pixel of a 96 dpi screen.
inline constexpr double kPointsPerUnit = 0.75;

// The band of note y [top, bottom) a page shows.
struct PageSlice {
  double top;
  double bottom;
};

struct PageLayout {
  double widthPt = 0;
  double heightPt = 0;
  double scale = kPointsPerUnit;  // points per note unit
  double marginPt = 0;            // between the page's edges and the ink
  double noteLeft = 0;            // the note x at the left margin
  std::vector<PageSlice> pages;

  double PageX(double noteX) const { return marginPt + (noteX - noteLeft) * scale; }
  double PageY(std::size_t page, double noteY) const { return marginPt + (noteY - pages[page].top) * scale; }
};

// The box of every stroke's outer bounds, in note units; (0, 0, 0, 0) for a
// note without ink.
Rect InkBox(const Note& note);

// One page as large as the ink plus a margin, a note unit to 0.75 pt,
// smaller only where the page would exceed what PDF readers show.
PageLayout SinglePageLayout(const Note& note);

// Pages of the format: the ink's width fitted between the margins (enlarged
// at most four times, so narrower ink keeps the left margin) and its
// height split into pages, each break moved up into the gap between two lines
// of writing when one is near it. Fails (no pages) when more than kMaxPages
// would be needed.
inline constexpr std::size_t kMaxPages = 10000;
PageLayout PagedLayout(const Note& note, PageFormat format);
