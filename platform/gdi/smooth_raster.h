// The smooth mode of the raster engine: the pen's shapes (a disc on every
// vertex and a body along every segment, a one-pixel-wide one for thin pens)
// with the share of every pixel they cover (its exact area, to a 64th),
// blended once per pixel over what lies under them. The shapes of one
// polyline are united first, so that where they overlap a pixel is neither
// darkened twice nor left lighter than their union.
#pragma once

#include <cstdint>

#include "platform/core/types.h"
#include "platform/gdi/pixel_surface.h"

struct CoverageWindow;
struct CoverageMask;

// Whether device contexts draw lines of solid pens in this mode; off until
// the program chooses it. Straight lines along a row or a column drawn with
// LineTo (rulings, grids) keep their whole pixels in either mode.
void SetSmoothInk(bool on);
bool SmoothInk();

class SmoothRasterizer {
 public:
  // clip: surface pixels, right and bottom exclusive.
  SmoothRasterizer(const PixelSurface& surface, const RECT& clip, COLORREF color);

  // The points plus (ox, oy), a pen `width` pixels across (0 draws as 1).
  void Polyline(const POINT* points, int count, std::int64_t ox, std::int64_t oy, int width);

  // Computes the table masks Polyline takes for these points and width that
  // no thread has computed or begun, so that threads drawing at once can
  // share that work out beforehand.
  static void ComputeMasks(const POINT* points, int count, int width);

  // Box of written pixels, surface coordinates; empty when none.
  RECT Touched() const;

 private:
  void AddShapes(CoverageWindow& w, const POINT* points, int count, std::int64_t ox, std::int64_t oy, int width,
                 const CoverageMask* table, std::int64_t bottom);
  // The same where every mask of the table lies inside the window.
  void AddMasksInside(CoverageWindow& w, const POINT* points, int count, std::int64_t ox, std::int64_t oy,
                      int width, const CoverageMask* table);
  void Blend(const CoverageWindow& w);

  PixelSurface m_surface;
  std::int64_t m_cl, m_ct, m_cr, m_cb;
  std::int64_t m_tl, m_tt, m_tr, m_tb;  // touched box, inclusive
  std::uint32_t m_r, m_g, m_b;
};
