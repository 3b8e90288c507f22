// A small 32-bit surface with helpers to draw on it and read it back as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/device_context.h"

struct TestSurface {
  TestSurface(int w, int h) : pixels(static_cast<size_t>(w * h), 0xFFFFFFFFu) {
    surface.bits = pixels.data();
    surface.width = w;
    surface.height = h;
    surface.stride = w * 4;
    surface.format = PixelFormat::Xrgb32;
  }

  COLORREF At(int x, int y) const { return ReadPixel(surface, x, y); }
  bool Inked(int x, int y) const { return At(x, y) != 0x00FFFFFF; }

  // Rows of '#' (not white) and '.' (white) over [x0, x1) x [y0, y1).
  std::string Grid(int x0, int y0, int x1, int y1) const {
    std::string s;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) s += Inked(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }

  int CountInked() const {
    int n = 0;
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) n += Inked(x, y) ? 1 : 0;
    return n;
  }

  std::vector<std::uint32_t> pixels;
  PixelSurface surface;
};

// Draws with a pen selected for the scope of the call.
struct PenScope {
  PenScope(HDC dc, int style, int width, COLORREF color) : m_dc(dc), m_pen(CreatePen(style, width, color)) {
    m_old = SelectObject(dc, m_pen);
  }
  ~PenScope() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_pen);
  }
  HDC m_dc;
  HPEN m_pen;
  HPEN m_old;
};
