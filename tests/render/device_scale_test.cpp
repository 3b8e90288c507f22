// Drawing a note on a DC whose units are several surface pixels, as on a
// window at a device pixel ratio.
#include <gtest/gtest.h>

#include <vector>

#include "model/note.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/smooth_raster.h"
#include "render/note_render.h"

namespace {

struct Surface {
  Surface(int w, int h, std::uint32_t fill) : pixels(static_cast<size_t>(w * h), fill) {
    surface = PixelSurface{pixels.data(), w, h, w * 4, PixelFormat::Xrgb32};
  }
  std::vector<std::uint32_t> pixels;
  PixelSurface surface;
};

void FillSample(Note& note) {
  note.m_nPaper = 3;  // chequered: rows and columns
  note.BeginStroke(Point{30, 40}, PenStyle{12, 0x0000FFFF, 1});  // yellow marker
  note.AddPointToLast(Point{150, 60});
  note.BeginStroke(Point{20, 20}, PenStyle{1, 0x00FF0000, 0});
  for (int i = 1; i < 30; ++i) note.AddPointToLast(Point{20 + 5 * i, 20 + (i * i) % 37});
  note.BeginStroke(Point{100, 100}, PenStyle{3, 0x000000FF, 0});
  note.AddPointToLast(Point{60, 150});
  note.AddPointToLast(Point{170, 120});
  note.BeginStroke(Point{90, 30}, PenStyle{4, 0x00000000, 0});  // a dot
}

// At ratio 2 the note is drawn as at twice the zoom on a plain DC: the same
// pixels, aliased and smooth.
TEST(DeviceScale, RatioTwoDrawsAsTwiceTheZoom) {
  Note note;
  FillSample(note);
  for (bool smooth : {false, true}) {
    SetSmoothInk(smooth);
    Surface scaled(400, 360, 0), plain(400, 360, 0);
    DeviceContext a(scaled.surface), b(plain.surface);
    a.SetDeviceScale(2.0);
    a.SetBaseClip(RECT{0, 0, 200, 180});
    RenderNote(note, *a.Wrapper(), Point{-7, -5}, 1.0, true);
    RenderNote(note, *b.Wrapper(), Point{-14, -10}, 2.0, true);
    int differ = 0, first = -1;
    for (size_t i = 0; i < scaled.pixels.size(); ++i)
      if (scaled.pixels[i] != plain.pixels[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differ;
      }
    EXPECT_EQ(differ, 0) << (smooth ? "smooth" : "aliased") << ", first at (" << first % 400 << ", " << first / 400 << ")";
    RECT box{};
    a.GetClipBox(&box);
    EXPECT_EQ(box.right, 200) << "the clip stays in the DC's units";
  }
  SetSmoothInk(false);
}

// A fractional ratio covers every pixel of the surface, the units of a
// partial box included, and keeps the ink crisp.
TEST(DeviceScale, FractionalRatioPaintsEveryPixel) {
  Note note;
  FillSample(note);
  Surface s(300, 240, 0xFF123456u);
  DeviceContext dc(s.surface);
  dc.SetDeviceScale(1.5);
  dc.SetBaseClip(RECT{0, 0, 200, 160});
  RenderNote(note, *dc.Wrapper(), Point{0, 0}, 1.0, true);
  for (std::uint32_t p : s.pixels) ASSERT_NE(p, 0xFF123456u);
  // A clip of units 7 to 11 reaches pixels 10.5 to 16.5: the seven pixels
  // 10 to 16 that it touches each way.
  Surface t(300, 240, 0xFF123456u);
  DeviceContext part(t.surface);
  part.SetDeviceScale(1.5);
  part.SetBaseClip(RECT{7, 7, 11, 11});
  const RECT all{0, 0, 100, 100};
  part.Wrapper()->FillSolidRect(&all, 0x00FFFFFF);
  int painted = 0;
  for (std::uint32_t p : t.pixels) painted += p != 0xFF123456u ? 1 : 0;
  EXPECT_EQ(painted, 7 * 7);
}

}  // namespace
