/*
 * Converts colours between COLORREF words and the two stored formats, and reads single pixels
 * back. ReadPixel brings both formats to a COLORREF through XrgbToColor, widening 5-6-5 halfwords
 * with Rgb565ToXrgb first.
 */
#include "platform/gdi/pixel_surface.h"

std::uint32_t ColorToXrgb(std::uint32_t c) {
  const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

std::uint16_t ColorTo565(std::uint32_t c) {
  const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  // Low bits are dropped, not rounded: red 255, green 128, blue 0 gives 0xFC00, whose green widens
  // back to 130.
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

std::uint32_t Rgb565ToXrgb(std::uint16_t v) {
  const std::uint32_t r5 = (v >> 11) & 0x1F, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
  const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

std::uint32_t XrgbToColor(std::uint32_t x) {
  const std::uint32_t r = (x >> 16) & 0xFF, g = (x >> 8) & 0xFF, b = x & 0xFF;
  return r | (g << 8) | (b << 16);
}

std::uint32_t ReadPixel(const PixelSurface& s, int x, int y) {
  // Tested before Row, which does no bounds check; a black pixel inside also reads as 0.
  if (s.IsEmpty() || x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  const std::uint8_t* row = s.Row(y);
  if (s.format == PixelFormat::Rgb565BottomUp)
    return XrgbToColor(Rgb565ToXrgb(reinterpret_cast<const std::uint16_t*>(row)[x]));
  return XrgbToColor(reinterpret_cast<const std::uint32_t*>(row)[x]);
}
