// What the view's paint leaves on its window surface and in its off-screen
// buffer: the layers, the paper fill, partial repaints and the overlay.
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/message_loop.h"
#include "view_fixture.h"

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kBlue = 0x00FF0000;
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kYellow = 0x0000FFFF;
constexpr COLORREF kBlack = 0x00000000;

using PaintTest = ViewTest;

void DrawOnWindow(CScrivletView& view) {
  CDC* pDC = view.GetDC();
  view.OnDraw(pDC);
  view.ReleaseDC(pDC);
}

TEST_F(PaintTest, WithoutTheBufferOnlyAColouredPaperIsFilled) {
  const struct {
    COLORREF paper;
    COLORREF expected;  // away from the ink, over a window painted green
  } cases[] = {{kWhite, kGreen}, {kYellow, kYellow}};
  AddStroke(TheNote(), {{20, 20}, {20, 80}}, PenStyle{4, kBlue, 0});
  Open();
  for (const auto& c : cases) {
    TheNote().m_crPaper = c.paper;
    FillWindow(kGreen);
    DrawOnWindow(View());
    EXPECT_EQ(WindowPixel(150, 150), c.expected) << std::hex << c.paper;
    EXPECT_EQ(WindowPixel(20, 50), kBlue) << std::hex << c.paper;
  }
}

// Marker ink lies under the ruling, ordinary ink over it, whatever the order
// of the strokes in the note, with the buffer and without.
TEST_F(PaintTest, MarkerUnderRulingUnderInk) {
  TheNote().m_nPaper = 1;
  TheNote().m_crLines = kRed;
  AddStroke(TheNote(), {{200, 0}, {200, 400}}, PenStyle{2, kBlue, 0});
  AddStroke(TheNote(), {{100, 0}, {100, 400}}, PenStyle{10, kYellow, 1});
  Open();
  for (BOOL bBuffered : {FALSE, TRUE}) {
    View().m_bDoubleBuffer = bBuffered;
    FillWindow(kGreen);
    View().RedrawNow();
    AfxPumpMessagesForTesting();

    int ruling = -1;  // the first ruled row, found on bare paper
    for (int y = 60; y < 300 && ruling < 0; ++y) {
      if (WindowPixel(300, y) != kWhite) ruling = y;
    }
    ASSERT_GE(ruling, 0) << "no ruling drawn";
    const COLORREF rulingColour = WindowPixel(300, ruling);
    EXPECT_NE(rulingColour, kGreen);
    EXPECT_EQ(WindowPixel(100, ruling), rulingColour) << "buffered " << bBuffered;
    EXPECT_EQ(WindowPixel(100, ruling + 3), kYellow) << "buffered " << bBuffered;
    EXPECT_EQ(WindowPixel(200, ruling), kBlue) << "buffered " << bBuffered;
    EXPECT_EQ(WindowPixel(150, ruling + 3), kWhite) << "buffered " << bBuffered;
  }
}

TEST_F(PaintTest, WithTheBufferOnlyTheInvalidatedRectangleIsRenderedAndCopied) {
  Open();
  View().m_bDoubleBuffer = TRUE;
  View().RedrawNow();
  AfxPumpMessagesForTesting();

  AddStroke(TheNote(), {{10, 150}, {400, 150}}, PenStyle{4, kRed, 0});
  FillWindow(kGreen);
  const RECT box{100, 125, 150, 175};
  View().InvalidateRect(&box, FALSE);
  View().UpdateWindow();

  EXPECT_EQ(WindowPixel(120, 150), kRed);
  EXPECT_EQ(WindowPixel(120, 130), kWhite);
  EXPECT_EQ(WindowPixel(99, 150), kGreen) << "copied beyond the box";
  EXPECT_EQ(WindowPixel(150, 150), kGreen) << "copied beyond the box";
  EXPECT_EQ(WindowPixel(120, 124), kGreen) << "copied beyond the box";
  EXPECT_EQ(BufferPixel(120, 150), kRed);
  EXPECT_EQ(BufferPixel(300, 150), kWhite) << "rendered beyond the box";
}

TEST_F(PaintTest, TheBufferIsA16BitBottomUpBitmapOfTheClientSize) {
  Open();
  SetClientSize(200, 150);
  ASSERT_NE(View().m_hbmBuffer, nullptr);
  const PixelSurface& buffer = View().m_dcBuffer.GetSafeHdc()->Surface();
  EXPECT_EQ(buffer.width, 200);
  EXPECT_EQ(buffer.height, 150);
  EXPECT_EQ(buffer.format, PixelFormat::Rgb565BottomUp);
  EXPECT_EQ(View().m_sizeClient.cx, 200);
  EXPECT_EQ(View().m_sizeClient.cy, 150);
}

// A size change ends full screen, but not under the stylus.
TEST_F(PaintTest, ASizeChangeLeavesFullScreenWhileTheStylusIsUp) {
  Open();
  m_pFrame->GetWindowRect(&View().m_rcSavedFrame);
  for (BOOL bPenDown : {TRUE, FALSE}) {
    View().m_bFullScreen = TRUE;
    View().m_bPenDown = bPenDown;
    SetClientSize(bPenDown ? 300 : 320, 200);
    EXPECT_EQ(View().m_bFullScreen, bPenDown) << "stylus down " << bPenDown;
  }
  View().m_bPenDown = FALSE;
}

// The handles of a closed lasso are drawn on the window after the copy and
// never reach the buffer.
TEST_F(PaintTest, TheOverlayIsOnTheWindowOnly) {
  Open();
  View().m_pSelection = MakeLasso({{10, 20}, {110, 20}, {110, 70}, {10, 70}});
  for (BOOL bBuffered : {FALSE, TRUE}) {
    View().m_bDoubleBuffer = bBuffered;
    View().RedrawNow();
    AfxPumpMessagesForTesting();

    const RECT expected[8] = {{0, 10, 10, 20},   {55, 10, 65, 20},  {110, 10, 120, 20},
                              {110, 40, 120, 50}, {110, 70, 120, 80}, {55, 70, 65, 80},
                              {0, 70, 10, 80},    {0, 40, 10, 50}};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(View().m_rcHandles[i], expected[i]) << "handle " << i;
      EXPECT_EQ(WindowPixel(expected[i].left + 5, expected[i].top + 5), kBlack) << "handle " << i;
    }
    if (bBuffered) {
      EXPECT_EQ(BufferPixel(5, 15), kWhite);
      EXPECT_EQ(BufferPixel(115, 75), kWhite);
    }
  }

  // Without a DC the overlay takes the window's own; without highlights it
  // draws no handles and keeps their last layout for pen input.
  FillWindow(kGreen);
  View().m_pSelection->Translate(Point{200, 200});
  View().DrawSelectionOverlay(false, nullptr);
  EXPECT_EQ(View().m_rcHandles[0], (RECT{0, 10, 10, 20}));
  EXPECT_EQ(WindowPixel(205, 215), kGreen);
  View().DrawSelectionOverlay(true, nullptr);
  EXPECT_EQ(View().m_rcHandles[0], (RECT{200, 210, 210, 220}));
  EXPECT_EQ(WindowPixel(205, 215), kBlack);
}

// Buffered painting invalidates without erasing, so a view whose bitmap
// could not be made still covers the old picture with the paper.
TEST_F(PaintTest, BufferingWithoutABitmapPaintsTheWindowDirectly) {
  AddStroke(TheNote(), {{20, 20}, {20, 80}}, PenStyle{4, kBlue, 0});
  Open();
  View().m_dcBuffer.DeleteDC();
  DeleteObject(View().m_hbmBuffer);
  View().m_hbmBuffer = nullptr;
  View().m_dcBuffer.CreateCompatibleDC(nullptr);
  View().m_bDoubleBuffer = TRUE;
  FillWindow(kGreen);
  DrawOnWindow(View());
  EXPECT_EQ(WindowPixel(150, 150), kWhite);
  EXPECT_EQ(WindowPixel(20, 50), kBlue);
}

// Strokes keep m_bSelected set outside any selection; only a lasso makes the
// view outline them.
TEST_F(PaintTest, SelectedStrokesAreOutlinedOnlyWhileThereIsALasso) {
  AddStroke(TheNote(), {{50, 100}, {200, 100}}, PenStyle{2, kBlue, 0});
  Open();
  // Opening deselects everything; a flag set without a lasso draws nothing.
  TheNote().m_pFirst->m_bSelected = true;
  // The outline is dashed: count over bands above and below the ink.
  auto outlinePixels = [&] {
    int count = 0;
    for (int y = 85; y <= 115; ++y) {
      if (y >= 97 && y <= 103) continue;  // the ink itself
      for (int x = 60; x <= 190; ++x) {
        if (WindowPixel(x, y) != kWhite) ++count;
      }
    }
    return count;
  };
  View().RedrawNow();
  AfxPumpMessagesForTesting();
  EXPECT_EQ(outlinePixels(), 0);

  View().m_pSelection = MakeLasso({{300, 300}, {320, 300}, {320, 320}});
  View().m_pSelection->m_bClosed = false;
  View().RedrawNow();
  AfxPumpMessagesForTesting();
  EXPECT_GT(outlinePixels(), 0);
}

// A repaint of any part of the window shows the pixels a redraw of the whole
// window shows there, also at zooms whose ruling spacing is no whole number
// of pixels and with the view scrolled.
TEST_F(PaintTest, APartialRepaintMatchesTheFullRedraw) {
  const struct {
    double zoom;
    int scrollY;
  } zooms[] = {{1.5, 0}, {0.75, 0}, {0.37, 0}, {1.5, 331}, {0.75, 97}};
  const RECT boxes[] = {{37, 41, 190, 133}, {0, 101, 300, 104}, {151, 0, 152, 240}, {5, 177, 299, 239}};
  AddStroke(TheNote(), {{10, 10}, {3000, 3000}}, PenStyle{2, kBlue, 0});
  Open();
  SetClientSize(300, 240);
  View().m_bDoubleBuffer = TRUE;
  // Each paper kind, with aliased and then with smooth ink.
  for (int run = 0; run < 8; ++run) {
    const bool smooth = run >= 4;
    const PaperKind kind = run % 4 + 1;
    SetSmoothInk(smooth);
    TheNote().m_nPaper = kind;
    for (const auto& z : zooms) {
      View().SetZoom(z.zoom, 0, z.scrollY);
      AfxPumpMessagesForTesting();
      std::vector<COLORREF> full;
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 300; ++x) full.push_back(WindowPixel(x, y));
      for (const RECT& box : boxes) {
        FillWindow(kGreen);
        View().InvalidateRect(&box, FALSE);
        View().UpdateWindow();
        int differing = 0;
        for (int y = box.top; y < box.bottom; ++y)
          for (int x = box.left; x < box.right; ++x) differing += WindowPixel(x, y) != full[size_t(y) * 300 + x];
        EXPECT_EQ(differing, 0) << "smooth " << smooth << " paper " << kind << " zoom " << z.zoom << " scrolled "
                                << z.scrollY << " box " << box.left << "," << box.top << "," << box.right << ","
                                << box.bottom;
      }
    }
  }
  SetSmoothInk(false);
}

// A tap is drawn as a dot, which a repaint of any strip across it shows as a
// full redraw does, at every zoom and pen width: the dot stays inside the
// bounds a partial repaint picks the strokes by.
TEST_F(PaintTest, AStripRepaintAcrossADotMatchesTheFullRedraw) {
  const double zooms[] = {0.1, 0.25, 0.37, 0.5, 0.75, 1.0, 2.0};
  const int widths[] = {2, 5, 10, 40};
  Open();
  SetClientSize(300, 240);
  View().m_bDoubleBuffer = TRUE;
  // Each width, with aliased and then with smooth ink.
  for (int run = 0; run < 8; ++run) {
    const bool smooth = run >= 4;
    const int width = widths[run % 4];
    SetSmoothInk(smooth);
    for (double zoom : zooms) {
      TheNote().Clear();
      // A note position that lands between pixels at most zooms.
      const Point at{RoundToInt(151 / zoom) + 1, RoundToInt(119 / zoom) + 1};
      AddStroke(TheNote(), {at}, PenStyle{width, kBlue, 0});
      View().SetZoom(zoom, 0, 0);
      AfxPumpMessagesForTesting();
      const int cx = RoundToInt(at.x * zoom), cy = RoundToInt(at.y * zoom);
      std::vector<COLORREF> full;
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 300; ++x) full.push_back(WindowPixel(x, y));
      // Strips out to a few pixels beyond the widest dot of this pen.
      const int reach = width / 2 + RoundToInt(width * zoom) + 3;
      int differing = 0;
      for (int d = -reach; d <= reach; ++d) {
        const RECT strips[] = {{0, cy + d, 300, cy + d + 1}, {cx + d, 0, cx + d + 1, 240}};
        for (const RECT& strip : strips) {
          FillWindow(kGreen);
          View().InvalidateRect(&strip, FALSE);
          View().UpdateWindow();
          for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x) differing += WindowPixel(x, y) != full[size_t(y) * 300 + x];
        }
      }
      EXPECT_EQ(differing, 0) << "smooth " << smooth << " width " << width << " zoom " << zoom;
    }
  }
  SetSmoothInk(false);
}

}  // namespace
