// Smooth lines kept to be drawn together on several threads. The rows of the
// surface are cut into bands; each thread takes bands in turn and draws every
// line that reaches its band, in the order the lines came, over the band's
// rows only. A pixel's share of a line depends on the line alone, not on the
// rows drawn with it, and every pixel sees the lines in their order: the
// pixels are those of drawing the lines one by one. Before any band is drawn
// the threads compute the masks the lines take (smooth_stamps.h) together,
// each mask by one of them, so that no thread waits for a mask another one
// is computing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/types.h"
#include "platform/gdi/pixel_surface.h"

// Points worth a thread of their own when drawing: for fewer, starting it
// costs more than it saves (a page of 20,000 points of handwriting draws
// sooner on one thread than on two). Below twice this many one thread draws
// the lines as they are.
inline constexpr std::size_t kSmoothPointsPerThread = 16384;

class SmoothLineBatch {
 public:
  explicit SmoothLineBatch(std::size_t pointsPerThread = kSmoothPointsPerThread)
      : m_pointsPerThread(std::max<std::size_t>(pointsPerThread, 1)) {}

  // A line for SmoothRasterizer::Polyline on `surface` within `clip`, which
  // is copied. All lines of a batch go to one surface: a line for another
  // surface draws the ones kept first.
  void Add(const PixelSurface& surface, const RECT& clip, COLORREF color, const POINT* points, int count,
           std::int64_t ox, std::int64_t oy, int width);

  // Draws the lines kept, on up to `threads` threads (this one among them;
  // fewer for fewer points), and forgets them. Returns the box of the pixels
  // written, surface coordinates, empty when none.
  RECT Draw(int threads);

  bool Empty() const { return m_lines.empty(); }

 private:
  struct Line {
    RECT clip;
    COLORREF color;
    const POINT* points;  // in one of m_chunks
    int count;
    std::int64_t ox, oy;
    int width;
    std::int64_t top, bottom;  // the surface rows the line can reach, bottom exclusive
  };
  // The lines that reach rows [top, bottom), drawn over those rows alone.
  RECT DrawRows(std::int64_t top, std::int64_t bottom) const;

  std::size_t m_pointsPerThread;
  PixelSurface m_surface;
  // The lines' points, in blocks that never move once filled: growing one
  // array would copy them over and over.
  std::vector<std::vector<POINT>> m_chunks;
  std::size_t m_points = 0;
  std::vector<Line> m_lines;
};

// Threads worth using for drawing here: the processor's, at most eight
// (the dense page's repaint gains a tenth from six to eight, its export
// nothing; more would mostly repeat the lines that cross bands).
int SmoothDrawingThreads();
