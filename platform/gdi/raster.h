// The span rasteriser behind the device contexts. Works in surface pixels on
// a clip rectangle already limited to the surface; records the box of every
// pixel it writes.
#pragma once

#include <cstdint>

#include "platform/core/types.h"
#include "platform/gdi/pixel_surface.h"

struct Stamp;

class Rasterizer {
 public:
  // clip: surface pixels, right and bottom exclusive, inside the surface.
  Rasterizer(const PixelSurface& surface, const RECT& clip, COLORREF color);

  bool NothingVisible() const { return m_cl >= m_cr || m_ct >= m_cb; }

  // One-pixel line from a to b, leaving out b. With a dash pattern the pixels
  // are counted from *phase, which is advanced.
  void ThinLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, long* dashPhase);
  // A disc of `width` pixels around the pixel (cx, cy).
  void Disc(std::int64_t cx, std::int64_t cy, int width);
  // A rectangle `width` pixels wide along a-b, its ends square at a and b.
  void SegmentBody(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width);
  // A precomputed segment (raster_stamps.h) starting at a.
  void Stamp(const ::Stamp& stamp, std::int64_t ax, std::int64_t ay);
  // A polyline of surface points (the DC's points plus (ox, oy)) with a pen
  // `width` pixels across, as the device contexts draw it: a one-pixel pen
  // (width <= 1) leaves out the final point and follows *dashPhase when given;
  // a wide pen puts a disc on every vertex and a body along every segment.
  void Polyline(const POINT* points, int count, std::int64_t ox, std::int64_t oy, int width, long* dashPhase);
  // Pixels [left, right) x [top, bottom).
  void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

  // Box of written pixels, surface coordinates; empty when none.
  RECT Touched() const;

 private:
  void Span(std::int64_t y, std::int64_t x0, std::int64_t x1);  // x1 inclusive
  template <typename T>
  void StampOn(const ::Stamp& stamp, std::int64_t ax, std::int64_t ay);
  template <typename T>
  void PolylineOn(const POINT* points, int count, std::int64_t ox, std::int64_t oy, int width, long* dashPhase);
  void Plot(std::int64_t x, std::int64_t y);
  void SegmentBodyInt(std::int64_t ax, std::int64_t ay, std::int64_t dx, std::int64_t dy, int width);
  void SegmentBodyWide(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width);

  std::uint8_t* m_pTop;   // address of row 0
  std::intptr_t m_pitch;  // bytes from row y to row y + 1 (negative when bottom-up)
  bool m_b16;
  std::int64_t m_width;    // of the surface, in pixels
  std::uint32_t m_value;
  std::int64_t m_cl, m_ct, m_cr, m_cb;
  std::int64_t m_tl, m_tt, m_tr, m_tb;  // touched box, inclusive while filling
};

// The pixel length of one dash and one gap of a dashed pen.
inline constexpr int kDashOn = 6;
inline constexpr int kDashOff = 3;
