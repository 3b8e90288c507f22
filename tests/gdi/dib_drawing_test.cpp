/*
 * Draws seeded random strokes twice, into one 16-bit bitmap kept for the whole run and onto a new
 * 32-bit surface each round, and compares the results. Each round first clears the bitmap and its
 * dirty rectangle, then gives both contexts the same clip and pen. Rounds alternate between
 * Polyline and MoveToEx with LineTo.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "surface_fixture.h"

namespace {

// 16-bit DIB sections draw through their own code (stamps placed for the
// bitmap's row layout); the pixels and the dirty box must be those a 32-bit
// surface gets from the same calls.
TEST(DibDrawing, SixteenBitBitmapsGetThePixelsAndDirtyBoxOfThirtyTwoBitSurfaces) {
  // A row takes 37 * 2 = 74 bytes and is padded to 76.
  constexpr int kW = 37, kH = 29;  // odd width: rows padded to 4 bytes
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, kW, kH, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
  const HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(bmp, nullptr);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  mem.SelectObject(bmp);
  // The fixed seed makes a failure repeatable from the width and round it prints.
  std::mt19937 rng(77);
  // Starting points may lie outside the 37 by 29 bitmap, so clipping at its edges is covered; a
  // count of 1 gives a stroke without segments.
  std::uniform_int_distribution<int> coord(-12, 48), step(-9, 9), count(1, 9);
  const int widths[] = {0, 1, 2, 3, 4, 5, 6, 8, 13, 32, 33};
  const COLORREF color = RGB(200, 40, 120);  // 5-6-5 bytes that differ
  for (const int w : widths) {
    for (int round = 0; round < 60; ++round) {
      std::vector<POINT> pts;
      POINT p{coord(rng), coord(rng)};
      const int n = count(rng);
      for (int i = 0; i < n; ++i) {
        pts.push_back(p);
        const int k = round % 4 == 0 ? 3 : 1;  // some segments beyond the tables' reach
        p = POINT{p.x + k * step(rng), p.y + k * step(rng)};
      }
      const int style = w <= 1 && round % 5 == 0 ? PS_DASH : PS_SOLID;
      const RECT clip = round % 3 == 0 ? RECT{4, 3, 30, 22} : RECT{0, 0, kW, kH};
      TestSurface wide(kW, kH);
      DeviceContext dc32(wide.surface);
      HDC dc16 = mem.GetSafeHdc();
      mem.SelectClipRgn(nullptr);
      mem.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
      // Must follow the fill, which itself marks the whole bitmap dirty.
      dc16->ResetDirtyRect();
      CRgn rgn;
      rgn.CreateRectRgnIndirect(&clip);
      mem.SelectClipRgn(&rgn);
      dc32.SelectClipRgn(rgn.GetSafeHandle());
      // Declared after both contexts, so the pens are destroyed while the contexts still exist.
      PenScope pen16(dc16, style, w, color);
      PenScope pen32(&dc32, style, w, color);
      if (round % 2 == 0) {
        Polyline(dc16, pts.data(), n);
        Polyline(&dc32, pts.data(), n);
      } else {
        MoveToEx(dc16, pts[0].x, pts[0].y, nullptr);
        MoveToEx(&dc32, pts[0].x, pts[0].y, nullptr);
        for (int i = 1; i < n; ++i) {
          LineTo(dc16, pts[static_cast<size_t>(i)].x, pts[static_cast<size_t>(i)].y);
          LineTo(&dc32, pts[static_cast<size_t>(i)].x, pts[static_cast<size_t>(i)].y);
        }
      }
      const PixelSurface& s16 = dc16->Surface();
      // White passes through 5-6-5 unchanged, so another value means the pixel was drawn on.
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(ReadPixel(s16, x, y) != 0x00FFFFFF, wide.Inked(x, y))
              << "width " << w << " round " << round << " pixel " << x << "," << y;
      ASSERT_EQ(dc16->DirtyRect(), dc32.DirtyRect()) << "width " << w << " round " << round;
    }
  }
  mem.SelectClipRgn(nullptr);
  // The DC must release the bitmap before it can be deleted.
  mem.DeleteDC();
  DeleteObject(bmp);
}

}  // namespace
