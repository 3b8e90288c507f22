// Strokes with exactly the given stored points (no merging), and surfaces to
// render into.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/recording_dc.h"

inline void StorePoints(Stroke& s, const std::vector<Point>& pts) {
  PointBlock* b = s.m_pFirstBlock;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (b->m_nCount == PointBlock::kCapacity) {
      b->m_pNext = new PointBlock;
      b = b->m_pNext;
      s.m_pLastBlock = b;
    }
    b->m_points[b->m_nCount++] = pts[i];
    s.m_pPrevPoint = s.m_pLastPoint;
    s.m_pLastPoint = &b->m_points[b->m_nCount - 1];
    if (s.m_bHasBounds == 0) {
      s.m_rcBounds = Rect{pts[i].x, pts[i].y, pts[i].x, pts[i].y};
      s.m_bHasBounds = 1;
    } else {
      s.m_rcBounds.left = std::min(s.m_rcBounds.left, pts[i].x);
      s.m_rcBounds.top = std::min(s.m_rcBounds.top, pts[i].y);
      s.m_rcBounds.right = std::max(s.m_rcBounds.right, pts[i].x);
      s.m_rcBounds.bottom = std::max(s.m_rcBounds.bottom, pts[i].y);
    }
  }
}

inline std::unique_ptr<Stroke> MakeStroke(const std::vector<Point>& pts, PenStyle pen = {1, 0, 0}) {
  auto s = std::make_unique<Stroke>(pen);
  StorePoints(*s, pts);
  return s;
}

inline Stroke* AddStroke(Note& note, const std::vector<Point>& pts, PenStyle pen) {
  Stroke* s = MakeStroke(pts, pen).release();
  note.Objects().Append(s);
  return s;
}

// A 32-bit white surface.
struct Canvas {
  Canvas(int w, int h) : pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFFFFu) {
    surface = PixelSurface{pixels.data(), w, h, w * 4, PixelFormat::Xrgb32};
  }
  COLORREF At(int x, int y) const { return ReadPixel(surface, x, y); }
  std::vector<std::uint32_t> pixels;
  PixelSurface surface;
};

inline std::vector<POINT> Pts(std::initializer_list<POINT> l) { return std::vector<POINT>(l); }
