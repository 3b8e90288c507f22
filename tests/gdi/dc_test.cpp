/*
 * These tests draw on small in-memory surfaces and bitmaps, then read back pixels, clip boxes,
 * dirty rectangles and recorded calls. Drawing passes through a device context, which clips it,
 * shifts it by the context's origin and widens the dirty rectangle by what was touched. Pens,
 * brushes and bitmaps belong to the test, which takes them out of the context, or deletes the
 * context, before it deletes them.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi_guards.h"
#include "platform/gdi/recording_dc.h"
#include "platform/gdi/surface_dc.h"
#include "surface_fixture.h"

namespace {

TEST(DeviceContext, ClipBoxIsBaseClipAndRegionWithinTheSurface) {
  TestSurface s(50, 40);
  HDC dc = CreateSurfaceDC(s.surface, RECT{10, 0, 100, 30});
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The base clip reaches to x = 100, but the surface is 50 wide, so the right edge becomes 50.
  EXPECT_EQ(box, (RECT{10, 0, 50, 30}));
  HRGN rgn = CreateRectRgn(0, 5, 20, 60);
  SelectClipRgn(dc, rgn);
  GetClipBox(dc, &box);
  // The region (0, 5, 20, 60) can only narrow the base clip: left stays 10 and bottom stays 30.
  EXPECT_EQ(box, (RECT{10, 5, 20, 30}));
  {
    ClipRectGuard guard(dc, RECT{12, 6, 14, 8});
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{12, 6, 14, 8}));
  }
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{10, 5, 20, 30})) << "the guard puts the previous region back";
  // A null region removes the selected one and leaves the base clip in force.
  SelectClipRgn(dc, nullptr);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{10, 0, 50, 30}));
  SelectClipRgn(dc, rgn);
  const HBRUSH black = CreateSolidBrush(0);
  const RECT all{-1000, -1000, 1000, 1000};
  FillRect(dc, &all, black);
  EXPECT_EQ(s.CountInked(), 10 * 25);
  EXPECT_TRUE(s.Inked(10, 5) && s.Inked(19, 29));
  // Right and bottom edges are exclusive: x = 19 and y = 29 are filled, 20 and 30 are not.
  EXPECT_FALSE(s.Inked(20, 29) || s.Inked(19, 30) || s.Inked(9, 5));
  DeleteObject(black);
  DeleteObject(rgn);
  DeleteDC(dc);
}

TEST(DeviceContext, DirtyRectangleCoversWhatWasDrawnInSurfacePixels) {
  TestSurface s(100, 100);
  HDC dc = CreateSurfaceDC(s.surface, RECT{0, 0, 80, 80}, POINT{10, 20});
  EXPECT_EQ(GetDirtyRect(dc), RECT{});
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  SelectObject(dc, pen);
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 9, 7);
  EXPECT_TRUE(s.Inked(15, 25)) << "DC point (5, 5) lies at surface pixel (15, 25)";
  // LineTo leaves out its end point, so x runs from 5 to 8. With the origin's 10 added and an
  // exclusive right edge, that is 15 to 19.
  EXPECT_EQ(GetDirtyRect(dc), (RECT{15, 25, 19, 28}));
  CDC::FromHandle(dc)->FillSolidRect(70, 0, 50, 3, RGB(1, 2, 3));
  // The box is the union of line and fill: top 0 + 20 = 20 and right 80 + 10 = 90 come from the
  // fill, left 15 and bottom 28 from the line.
  EXPECT_EQ(GetDirtyRect(dc), (RECT{15, 20, 90, 28})) << "the fill is clipped at DC x 80";
  // Without the reset the earlier box would remain and the check for an empty one would fail.
  ResetDirtyRect(dc);
  MoveToEx(dc, 500, 500, nullptr);
  LineTo(dc, 600, 600);
  EXPECT_EQ(GetDirtyRect(dc), RECT{}) << "drawing outside touches nothing";
  DeleteDC(dc);
  DeleteObject(pen);
}

TEST(DeviceContext, SelectObjectReturnsThePreviousObjectOfItsKind) {
  DeviceContext dc;
  const HPEN red = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const HPEN stock = SelectObject(&dc, red);
  EXPECT_EQ(stock, GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(&dc, blue), GetStockObject(WHITE_BRUSH));
  {
    SelectObjectGuard guard(&dc, static_cast<HGDIOBJ>(stock));
    EXPECT_EQ(dc.CurrentPen(), stock);
  }
  EXPECT_EQ(dc.CurrentPen(), red);
  // Selecting the stock pen again releases the red one, so that it can be deleted below.
  EXPECT_EQ(SelectObject(&dc, stock), red);
  EXPECT_EQ(CreatePen(7, 1, 0), nullptr) << "unknown pen style";
  EXPECT_TRUE(DeleteObject(red));
  SelectObject(&dc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects survive deletion";
  // Reading the pen after its deletion was requested shows that the object still exists.
  EXPECT_EQ(static_cast<HPEN>(GetStockObject(BLACK_PEN))->width, 0);
}

// Makes a 16-bit bitmap that the caller must delete, and stores the address of its pixels in bits.
// A positive height means bottom-up rows; the result is null when the size is refused.
HBITMAP Dib16(int w, int h, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(DibSection, SixteenBitRowsAreBottomUpAndCopyToAWindowSurface) {
  void* bits = nullptr;
  const HBITMAP bmp = Dib16(6, 4, &bits);
  ASSERT_NE(bmp, nullptr);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  RECT box{};
  mem.GetClipBox(&box);
  EXPECT_EQ(box, RECT{}) << "a memory DC without a bitmap has nothing to draw on";
  mem.SelectObject(bmp);
  mem.GetClipBox(&box);
  EXPECT_EQ(box, (RECT{0, 0, 6, 4}));
  mem.FillSolidRect(0, 0, 6, 4, RGB(255, 255, 255));
  mem.FillSolidRect(0, 0, 2, 1, RGB(0, 128, 255));  // top-left, two pixels
  const auto* words = static_cast<const std::uint16_t*>(bits);
  // Six pixels take 12 bytes, already a multiple of 4, so a row is 6 words and the top row starts
  // at word 18.
  const int strideWords = 6 * 2 / 2 + (6 * 2 % 4 ? 1 : 0);  // rows padded to 4 bytes
  EXPECT_EQ(words[3 * strideWords], ColorTo565(RGB(0, 128, 255))) << "the top row is stored last";
  EXPECT_EQ(words[0], 0xFFFF);

  TestSurface screen(10, 10);
  HDC win = CreateSurfaceDC(screen.surface, RECT{0, 0, 10, 10});
  CDC::FromHandle(win)->BitBlt(3, 3, 6, 4, &mem, 0, 0, SRCCOPY);
  // Green 128 is kept in six bits as 32 and widened to 32 * 4 + 32 / 16 = 130.
  EXPECT_EQ(screen.At(3, 3), RGB(0, 130, 255)) << "5-6-5 widened by repeating the high bits";
  EXPECT_EQ(screen.At(4, 3), RGB(0, 130, 255));
  EXPECT_EQ(screen.At(5, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetDirtyRect(win), (RECT{3, 3, 9, 7}));
  EXPECT_FALSE(DeleteObject(bmp)) << "a bitmap still selected is not deleted";
  // Deleting the DC lets go of the bitmap, so the same DeleteObject call now succeeds.
  mem.DeleteDC();
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteDC(win);
}

TEST(DibSection, RefusesWhatItCannotHold) {
  // Starts as non-null so that the check below proves a refused call clears it.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(Dib16(0, 4, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(Dib16(4, -4, &bits), nullptr) << "16-bit sections are bottom-up only";
  // These sides would need 2^41 bytes, more than a 32-bit size can express.
  EXPECT_EQ(Dib16(1 << 20, 1 << 20, &bits), nullptr);
}

TEST(RecordingDC, RecordsCallsAndStillDraws) {
  TestSurface s(10, 10);
  RecordingDC dc(s.surface);
  const HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  dc.Dc().SelectObject(pen);
  dc.Dc().MoveTo(1, 1);
  dc.Dc().LineTo(5, 1);
  const POINT pts[] = {{0, 3}, {4, 3}};
  dc.Dc().Polyline(pts, 2);
  // A COLORREF keeps red in its lowest byte, so RGB(1, 2, 3) is written as 0x00030201.
  EXPECT_EQ(Describe(dc.calls),
            "SelectPen dash 1 0x00030201\n"
            "MoveTo 1,1\n"
            "LineTo 5,1\n"
            "Polyline 2 0,3 4,3\n");
  EXPECT_TRUE(s.Inked(1, 1) && s.Inked(0, 3));
  dc.Dc().SelectObject(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  DeleteObject(pen);
}

}  // namespace
