// Smooth ink beside cairo's antialiased rendering of the same strokes: a
// small page of handwriting-like strokes at several widths, rendered as the
// view renders a note, must look the same.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/smooth_raster.h"
#include "render/note_render.h"

namespace {

constexpr int kW = 160, kH = 120;

// Loops and waves like letters, a few pixels per step.
std::vector<std::vector<Point>> Strokes() {
  std::vector<std::vector<Point>> out;
  for (int k = 0; k < 6; ++k) {
    std::vector<Point> s;
    const double cx = 20 + 24 * k, cy = 30 + 50 * (k % 2);
    for (int i = 0; i <= 40; ++i) {
      const double t = i * 0.3;
      s.push_back(Point{static_cast<int>(std::lround(cx + 9 * std::sin(t) + 0.8 * i - 16)),
                        static_cast<int>(std::lround(cy + 14 * std::cos(0.7 * t) * std::sin(0.5 * t)))});
    }
    out.push_back(s);
  }
  return out;
}

TEST(SmoothQuality, SmallPageLooksAsCairoAntialiased) {
  for (int width : {1, 2, 3, 4, 6}) {
    const auto strokes = Strokes();
    Note note;
    for (const auto& s : strokes) {
      note.BeginStroke(s[0], PenStyle{width, 0x00FF0000, 0});  // blue
      for (size_t i = 1; i < s.size(); ++i) note.AddPointToLast(s[i]);
    }
    // Ours: a 32-bit image as the PNG export draws it.
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{40, kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(bitmap);
    SetSmoothInk(true);
    RenderNote(note, dc, Point{0, 0}, 1.0, true);
    SetSmoothInk(false);

    // Cairo: the note's own points, odd widths on pixel centres and even ones
    // on pixel corners as our shapes lie, round caps and joins.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double c = width % 2 != 0 ? 0.5 : 0.0;
    for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
      const auto* s = dynamic_cast<const Stroke*>(o);
      ASSERT_NE(s, nullptr);
      bool first = true;
      s->ForEachPoint([&](const Point& p) {
        if (first)
          cairo_move_to(cr, p.x + c, p.y + c);
        else
          cairo_line_to(cr, p.x + c, p.y + c);
        first = false;
      });
      cairo_stroke(cr);
    }
    cairo_surface_flush(surface);
    const auto* theirs = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;

    int close = 0, shaded = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const COLORREF ours = ReadPixel(bitmap->surface, x, y);
        const std::uint32_t t = theirs[y * stride + x];
        const int r = int(t >> 16) & 0xFF, g = int(t >> 8) & 0xFF, b = int(t) & 0xFF;
        const int dr = std::abs(int(ours & 0xFF) - r), dg = std::abs(int((ours >> 8) & 0xFF) - g),
                  db = std::abs(int((ours >> 16) & 0xFF) - b);
        close += dr <= 24 && dg <= 24 && db <= 24 ? 1 : 0;
        shaded += (ours & 0xFF) != 0 && (ours & 0xFF) != 0xFF ? 1 : 0;
      }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    dc.DeleteDC();
    DeleteObject(bitmap);
    EXPECT_GE(close, kW * kH * 99 / 100) << "width " << width;
    EXPECT_GT(shaded, 100) << "width " << width << ": edges are shaded, not stepped";
  }
}

}  // namespace
