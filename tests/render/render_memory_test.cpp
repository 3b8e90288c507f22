// An export drawn while memory runs out either has all its ink or fails:
// the smooth lines kept for drawing together are drawn where the failure
// can still reach the caller, not left out of an image reported as made.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "allocation_limit.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/gdi/surface_dc.h"
#include "render/note_render.h"
#include "render_test_util.h"

namespace {

TEST(RenderMemory, AnExportUnderAMemoryLimitHasItsInkOrFails) {
  SetSmoothInk(true);
  std::vector<Point> zigzag;
  for (int i = 0; i < 120; ++i) zigzag.push_back(Point{20 + i * 3, i % 2 == 0 ? 40 : 300 - i});
  const int w = 420, h = 360;
  int failed = 0, drawn = 0;
  // A pen width of its own each time, whose coverage masks are still to be
  // computed when the kept lines are drawn at the end of the drawing.
  for (int width = 8; width <= 32; ++width) {
    Note note;
    AddStroke(note, zigzag, PenStyle{width, RGB(0, 0, 160), 0});
    Canvas canvas(w, h);
    bool threw = false;
    {
      DeviceContext dc(canvas.surface);
      const AllocationLimit limit(std::size_t(width - 8) * (160 << 10));
      try {
        RenderNoteForExport(note, *CDC::FromHandle(&dc), Point{0, 0}, 1.0);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
    }
    if (threw) {
      ++failed;
      continue;
    }
    ++drawn;
    Canvas reference(w, h);
    DeviceContext dc(reference.surface);
    RenderNoteForExport(note, *CDC::FromHandle(&dc), Point{0, 0}, 1.0);
    for (int y = 0; y < h; y += 2)
      for (int x = 0; x < w; x += 2) ASSERT_EQ(canvas.At(x, y), reference.At(x, y)) << width << ": " << x << "," << y;
  }
  SetSmoothInk(false);
  EXPECT_GT(failed, 0) << "the limit never bit";
  EXPECT_GT(drawn, 0) << "the limit never let a drawing through";
}

}  // namespace
