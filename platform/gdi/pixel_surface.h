// A block of pixels the engine draws on. Window surfaces (32-bit) belong to
// the window framework, which shows the same memory on screen; DIB sections
// (16-bit, bottom-up) belong to the engine's bitmap objects.
#pragma once

#include <cstdint>

enum class PixelFormat {
  Xrgb32,          // one 0xFFRRGGBB word per pixel, rows top-down
  Rgb565BottomUp,  // one 5-6-5 halfword per pixel, the last row stored first
};

struct PixelSurface {
  void* bits = nullptr;  // the first row in memory (the bottom row when bottom-up)
  int width = 0;
  int height = 0;
  int stride = 0;        // bytes from one stored row to the next, positive
  PixelFormat format = PixelFormat::Xrgb32;

  bool IsEmpty() const { return bits == nullptr || width <= 0 || height <= 0; }

  // Address of row y counted from the top, whatever the storage order.
  std::uint8_t* Row(int y) const {
    const int stored = format == PixelFormat::Rgb565BottomUp ? height - 1 - y : y;
    return static_cast<std::uint8_t*>(bits) + static_cast<std::intptr_t>(stored) * stride;
  }
};

// Colour conversions between COLORREF (0x00BBGGRR) and the two formats.
// 5-6-5 widens by repeating the high bits, so white stays white.
std::uint32_t ColorToXrgb(std::uint32_t colorref);
std::uint16_t ColorTo565(std::uint32_t colorref);
std::uint32_t Rgb565ToXrgb(std::uint16_t v);
std::uint32_t XrgbToColor(std::uint32_t xrgb);

// The pixel at (x, y) as a COLORREF, for tests and exports; 0 outside.
std::uint32_t ReadPixel(const PixelSurface& s, int x, int y);
