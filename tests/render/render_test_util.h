// Strokes with exactly the given stored points (no merging), and surfaces to
// render into.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/recording_dc.h"

// Throws when the points cannot be stored, so no test goes on with an incomplete stroke.
inline void StorePoints(Stroke& s, const std::vector<Point>& pts) {
  if (!s.AppendPoints(pts.data(), int(pts.size()))) throw std::bad_alloc();
}

inline std::unique_ptr<Stroke> MakeStroke(const std::vector<Point>& pts, PenStyle pen = {1, 0, 0}) {
  auto s = std::make_unique<Stroke>(pen);
  StorePoints(*s, pts);
  return s;
}

// The stroke is released into the note's list; the returned pointer is for access, not for
// deleting.
inline Stroke* AddStroke(Note& note, const std::vector<Point>& pts, PenStyle pen) {
  Stroke* s = MakeStroke(pts, pen).release();
  note.Objects().Append(s);
  return s;
}

// A 32-bit white surface.
struct Canvas {
  // The surface points into the pixels vector, which must therefore keep its size while the
  // surface is in use.
  Canvas(int w, int h) : pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFFFFu) {
    surface = PixelSurface{pixels.data(), w, h, w * 4, PixelFormat::Xrgb32};
  }
  COLORREF At(int x, int y) const { return ReadPixel(surface, x, y); }
  std::vector<std::uint32_t> pixels;
  PixelSurface surface;
};

// The call's parentheses keep commas in the list from splitting a test macro's arguments.
inline std::vector<POINT> Pts(std::initializer_list<POINT> l) { return std::vector<POINT>(l); }
