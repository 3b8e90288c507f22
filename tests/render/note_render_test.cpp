/*
 * Checks the drawing of notes and selections in two ways: on a pixel canvas whose colours are read
 * back, and on a recording DC whose list of GDI calls is compared. A typical test builds a note
 * with AddStroke, renders it at some origin and zoom, and examines the outcome. Smooth ink is a
 * global switch, so the test that turns it on must turn it off again. The GDI counters are global
 * too, and are compared with a reading taken just before the call under test.
 */
#include <gtest/gtest.h>

#include "render/note_render.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/gdi/surface_dc.h"
#include "render/pen_cache.h"
#include "render_test_util.h"

namespace {

// A COLORREF keeps red in its lowest byte, so in the call texts below kRed reads 0x000000ff and
// kYellow 0x0000ffff.
constexpr COLORREF kYellow = RGB(255, 255, 0), kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);

std::vector<std::string> PenSelections(const RecordingDC& dc) {
  std::vector<std::string> v;
  for (const GdiCall& c : dc.CallsOf(GdiOp::SelectPen)) v.push_back(Describe(c));
  return v;
}

TEST(RenderNote, MarkerUnderRulingUnderInk) {
  Note note;
  note.m_nPaper = 1;  // a ruling line at y = 120
  // The blue stroke comes first in the note, the marker after it; both cross
  // the ruling line.
  AddStroke(note, {{100, 100}, {100, 140}}, PenStyle{2, kBlue, 0});
  // The last PenStyle field is 1 for a marker and 0 for ink; it decides the pass a stroke is drawn
  // in, ahead of its place in the note.
  AddStroke(note, {{80, 120}, {140, 120}}, PenStyle{8, kYellow, 1});
  Canvas canvas(240, 300);
  DeviceContext dc(canvas.surface);
  RenderNote(note, *CDC::FromHandle(&dc), Point{0, 0}, 1.0, false);
  EXPECT_EQ(canvas.At(100, 120), kBlue) << "ink over ruling and marker";
  EXPECT_EQ(canvas.At(120, 120), RGB(0, 128, 255)) << "ruling over marker";
  // The marker is 8 wide around y = 120 and so reaches to about 124; row 123 is inside it but
  // clear of the ruling line.
  EXPECT_EQ(canvas.At(120, 123), kYellow) << "marker away from the ruling";
  // The marker starts near x = 80, so at x = 10 the same two rows show plain ruling and bare
  // paper.
  EXPECT_EQ(canvas.At(10, 120), RGB(0, 128, 255));
  EXPECT_EQ(canvas.At(10, 123), RGB(255, 255, 255));
}

// A tap is a dot at every zoom, whatever the width of its pen.
TEST(RenderNote, ATapShowsAtEveryZoom) {
  for (int width : {1, 2}) {
    for (double zoom : {0.25, 0.5, 1.0, 1.25, 1.5, 2.0, 3.0}) {
      Note note;
      AddStroke(note, {{40, 40}}, PenStyle{width, kBlue, 0});
      Canvas canvas(200, 200);
      DeviceContext dc(canvas.surface);
      RenderNote(note, *CDC::FromHandle(&dc), Point{0, 0}, zoom, false);
      int inked = 0;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) inked += canvas.At(x, y) == kBlue ? 1 : 0;
      EXPECT_GT(inked, 0) << "width " << width << " at zoom " << zoom;
      // The dot must cover its own centre: 40 at zoom 1.25 lands on pixel 50.
      const int at = RoundToInt(40 * zoom);
      EXPECT_EQ(canvas.At(at, at), kBlue) << "width " << width << " at zoom " << zoom;
    }
  }
}

// A tap of a wide pen is a round disc of the pen's width, as in the SVG, not
// a slanted dash: its ink is as wide as high and the same mirrored.
TEST(RenderNote, ATapIsARoundDiscOfThePensWidth) {
  for (int width : {4, 8, 60}) {
    for (double zoom : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " at zoom " << zoom);
      Note note;
      AddStroke(note, {{100, 100}}, PenStyle{width, kBlue, 0});
      Canvas canvas(400, 400);
      DeviceContext dc(canvas.surface);
      RenderNote(note, *CDC::FromHandle(&dc), Point{0, 0}, zoom, false);
      // The box starts inside out, so a canvas without any blue leaves x0 above x1 and stops at
      // the ASSERT_LE below.
      int x0 = 400, x1 = -1, y0 = 400, y1 = -1;
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
          if (canvas.At(x, y) == kBlue) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      ASSERT_LE(x0, x1);
      // The largest case, width 60 at zoom 2, is 120 pixels across around (200, 200) and still
      // fits the canvas. One pixel of rounding is allowed in the size, but none between width and
      // height.
      const int across = RoundToInt(width * zoom);
      EXPECT_NEAR(x1 - x0 + 1, across, 1);
      EXPECT_EQ(x1 - x0, y1 - y0);
      // Column x is paired with x0 + x1 - x: in a box from 98 to 101, column 98 is held against
      // 101 and 99 against 100.
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          ASSERT_EQ(canvas.At(x, y) == kBlue, canvas.At(x0 + x1 - x, y) == kBlue) << x << "," << y;
    }
  }
}

TEST(RenderNote, SelectsAPenOnlyWhenItChangesWithinEachPass) {
  Note note;
  AddStroke(note, {{10, 10}, {20, 20}}, PenStyle{2, kRed, 0});
  AddStroke(note, {{10, 30}, {20, 40}}, PenStyle{6, kYellow, 1});
  AddStroke(note, {{10, 50}, {20, 60}}, PenStyle{2, kRed, 0});
  AddStroke(note, {{10, 70}, {20, 80}}, PenStyle{2, kRed, 1});   // marker with the red pen
  AddStroke(note, {{10, 90}, {20, 99}}, PenStyle{3, kRed, 0});
  RecordingDC dc;
  RenderNote(note, dc.Dc(), Point{0, 0}, 1.0, false);
  // The pen in use is not carried from one pass to the next, which is why the same red pen of
  // width 2 appears twice in a row. Within the ink pass the first and third strokes share one
  // selection, although a marker stroke stands between them in the note.
  EXPECT_EQ(PenSelections(dc), (std::vector<std::string>{
                                   "SelectPen solid 6 0x0000ffff",  // marker pass
                                   "SelectPen solid 2 0x000000ff",
                                   "SelectPen solid 2 0x000000ff",  // ink pass: once for both red strokes
                                   "SelectPen solid 3 0x000000ff",
                               }));
  // Skipping a selection must not skip a stroke: five strokes give five polylines.
  EXPECT_EQ(dc.CallsOf(GdiOp::Polyline).size(), 5u);
  // A warm cache creates and deletes nothing on the next repaint.
  const GdiCounters before = GetGdiCounters();
  RenderNote(note, dc.Dc(), Point{0, 0}, 1.0, false);
  EXPECT_EQ(GetGdiCounters().pensCreated, before.pensCreated);
  EXPECT_EQ(GetGdiCounters().pensDeleted, before.pensDeleted);
}

TEST(RenderNote, CullsAgainstTheNoteClipEdgesIncluded) {
  // Origin (-100, -50) at zoom 1 over the clip (0, 0, 240, 300): the note clip
  // is (100, 50, 340, 350). Pen width 2 grows the bounds by 2 on each side.
  struct Case {
    std::vector<Point> pts;
    bool drawn;
  };
  // Each pair shifts a stroke by one unit across one edge of the clip and keeps it well inside on
  // the other axis, so that edge alone decides the result.
  const Case cases[] = {
      {{{90, 100}, {98, 100}}, true},    // OuterRight 100 = L
      {{{90, 100}, {97, 100}}, false},   // OuterRight 99
      {{{342, 100}, {350, 100}}, true},  // OuterLeft 340 = R
      {{{343, 100}, {350, 100}}, false},
      {{{200, 40}, {200, 48}}, true},    // OuterBottom 50 = T
      {{{200, 40}, {200, 47}}, false},
      {{{200, 352}, {200, 360}}, true},  // OuterTop 350 = B
      {{{200, 353}, {200, 360}}, false},
  };
  for (const Case& c : cases) {
    Note note;
    AddStroke(note, c.pts, PenStyle{2, kRed, 0});
    RecordingDC dc(RECT{0, 0, 240, 300});
    // The origin is added to scaled note positions, so the clip goes back to note units by
    // subtracting it: 0 - (-100) = 100 on the left and 240 + 100 = 340 on the right.
    RenderNote(note, dc.Dc(), Point{-100, -50}, 1.0, false);
    EXPECT_EQ(dc.CallsOf(GdiOp::Polyline).size(), c.drawn ? 1u : 0u) << c.pts[0].x << "," << c.pts[0].y;
  }
}

TEST(RenderNote, FillsOnlyForTheBufferOrAColouredPaper) {
  struct Case {
    Color paper;
    bool fillPaper;
    bool filled;
  };
  // White paper is filled just when fillPaper asks for it; a coloured paper is filled either way.
  const Case cases[] = {{0x00FFFFFF, false, false}, {0x00FFFFFF, true, true}, {RGB(255, 255, 200), false, true}};
  for (const Case& c : cases) {
    Note note;
    note.m_crPaper = c.paper;
    RecordingDC dc(RECT{5, 6, 50, 60});
    RenderNote(note, dc.Dc(), Point{0, 0}, 1.0, c.fillPaper);
    const std::vector<GdiCall> fills = dc.CallsOf(GdiOp::FillSolidRect);
    ASSERT_EQ(fills.size(), c.filled ? 1u : 0u);
    if (c.filled) {
      // The fill covers the DC's clip box, not the extent of the note.
      EXPECT_EQ(fills[0].rect, (RECT{5, 6, 50, 60}));
      EXPECT_EQ(fills[0].color, c.paper);
      EXPECT_EQ(dc.calls.front().kind, GdiOp::FillSolidRect) << "the fill comes first";
    }
  }
}

TEST(RenderNote, DoubleBufferedPartialRepaintMatchesTheFullOne) {
  // What the view's paint does with its buffer: clip the buffer to the paint
  // box, render with fillPaper, copy the box to the window.
  Note note;
  note.m_nPaper = 3;
  note.m_crPaper = RGB(250, 250, 210);
  for (int i = 0; i < 20; ++i) AddStroke(note, {{i * 10, 5}, {i * 10 + 30, 200}, {i * 7, 230}}, PenStyle{3, kBlue, 0});
  BITMAPINFO info{};
  // Colours may lose bits in this 16-bit buffer. Both screens are painted through it and compared
  // with each other, so such a loss cannot make them differ.
  info.bmiHeader = BITMAPINFOHEADER{40, 240, 268, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  CDC buffer;
  buffer.CreateCompatibleDC(nullptr);
  buffer.SelectObject(bmp);
  Canvas full(240, 268), part(240, 268);
  auto paint = [&](Canvas& screen, const RECT& box) {
    HDC win = CreateSurfaceDC(screen.surface, box);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&box);
    // This replaces the region of the previous call, so the one buffer can serve the full paint
    // and then the small box.
    buffer.SelectClipRgn(&rgn);
    RenderNote(note, buffer, Point{-3, -7}, 1.0, true);
    CDC::FromHandle(win)->BitBlt(box.left, box.top, box.right - box.left, box.bottom - box.top, &buffer, box.left,
                                 box.top, SRCCOPY);
    // The dirty box belongs to the DC and has to be read before the DC is deleted.
    const RECT dirty = GetDirtyRect(win);
    DeleteDC(win);
    return dirty;
  };
  paint(full, RECT{0, 0, 240, 268});
  const RECT dirty = paint(part, RECT{40, 80, 120, 160});
  EXPECT_EQ(dirty, (RECT{40, 80, 120, 160}));
  for (int y = 0; y < 268; ++y)
    for (int x = 0; x < 240; ++x) {
      const bool inside = x >= 40 && x < 120 && y >= 80 && y < 160;
      // Outside the box the window keeps its old (white) pixels.
      if (inside)
        ASSERT_EQ(part.At(x, y), full.At(x, y)) << x << "," << y;
      else
        ASSERT_EQ(part.At(x, y), RGB(255, 255, 255)) << x << "," << y;
    }
  // The DC goes first, because GDI does not delete a bitmap that is still selected into one.
  buffer.DeleteDC();
  DeleteObject(bmp);
}

// The whole dense page drawn at once (its 40,000 points of smooth ink on
// several threads) against the same page drawn tile by tile (each tile's few
// lines on one thread, one by one): the same pixels everywhere.
TEST(RenderNote, SmoothPageDrawnWholeMatchesThePageDrawnInTiles) {
  SetSmoothInk(true);
  Note note;
  note.m_nPaper = 1;
  std::uint32_t seed = 7;
  // A fixed seed gives the same page on every run. The unsigned product wraps by definition, and
  // the result, taken from the upper bits, lies in 0 to n - 1.
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int i = 0; i < 400; ++i) {
    std::vector<Point> pts{{next(300), next(260)}};
    // Each step moves by -3 to 3 on both axes. Braced initialisers run from left to right, so x
    // takes the earlier number of each pair on every compiler.
    for (int k = 1; k < 100; ++k) pts.push_back(Point{pts.back().x + next(7) - 3, pts.back().y + next(7) - 3});
    AddStroke(note, pts, PenStyle{1 + i % 3, i % 2 == 0 ? kBlue : kRed, 0});
  }
  const int w = 460, h = 400;
  Canvas whole(w, h), tiled(w, h);
  for (Canvas* c : {&whole, &tiled}) {
    DeviceContext dc(c->surface);
    if (c == &whole) {
      RenderNoteForExport(note, *CDC::FromHandle(&dc), Point{0, 0}, 1.5);
      continue;
    }
    // The width 460 is not a multiple of 40: the last column of tiles starts at 440 and is cut off
    // by the surface.
    for (int y = 0; y < h; y += 40)
      for (int x = 0; x < w; x += 40) {
        HRGN tile = CreateRectRgn(x, y, x + 40, y + 40);
        SelectClipRgn(&dc, tile);
        // Selecting a clip region copies it, so the handle can be deleted before the tile is
        // drawn.
        DeleteObject(tile);
        RenderNote(note, *CDC::FromHandle(&dc), Point{0, 0}, 1.5, true);
      }
  }
  // Reset ahead of the comparison, since a failing ASSERT_EQ leaves the test at once and would
  // keep smooth ink on for later tests.
  SetSmoothInk(false);
  int inked = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(whole.At(x, y), tiled.At(x, y)) << x << "," << y;
      inked += whole.At(x, y) != RGB(255, 255, 255);
    }
  // Two blank canvases would match as well, so over a third of the pixels must differ from white.
  EXPECT_GT(inked, w * h / 3);
}

TEST(DrawStrokeInProgress, AlwaysSelectsTheLastStrokesPenAndDrawsLive) {
  Note note;
  RecordingDC dc;
  // A note without strokes makes no calls at all, not even a pen selection.
  DrawStrokeInProgress(note, dc.Dc(), Point{0, 0}, 1.0);
  EXPECT_TRUE(dc.calls.empty());
  AddStroke(note, {{1, 1}, {5, 5}}, PenStyle{2, kRed, 0});
  AddStroke(note, {{3, 3}}, PenStyle{2, kRed, 0});
  DrawStrokeInProgress(note, dc.Dc(), Point{0, 0}, 2.0);
  // The pen is 2 * 2 = 4 wide at this zoom, and it is selected before the number of points
  // matters.
  EXPECT_EQ(Describe(dc.calls), "SelectPen solid 4 0x000000ff\n") << "a single point draws nothing live";
  StorePoints(*static_cast<Stroke*>(note.m_pLast), {{4, 3}});
  DrawStrokeInProgress(note, dc.Dc(), Point{-1, 0}, 2.0);
  // The list was not cleared, so the earlier selection still leads it. The points (3, 3) and (4,
  // 3) become 3 * 2 - 1 = 5 and 4 * 2 - 1 = 7 across, and 6 down.
  EXPECT_EQ(Describe(dc.calls), "SelectPen solid 4 0x000000ff\nSelectPen solid 4 0x000000ff\nPolyline 2 5,6 7,6\n");
}

TEST(DrawSelectionHighlights, OutlinesSelectedStrokesNearTheWidenedClip) {
  Note note;
  Stroke* in = AddStroke(note, {{20, 20}, {20, 30}}, PenStyle{1, kRed, 0});
  Stroke* off = AddStroke(note, {{40, 20}, {40, 30}}, PenStyle{1, kRed, 0});
  Stroke* near = AddStroke(note, {{106, 20}, {106, 30}}, PenStyle{1, kRed, 0});  // OuterLeft 105 = R + 5
  Stroke* far = AddStroke(note, {{107, 20}, {107, 30}}, PenStyle{1, kRed, 0});
  // The other strokes count as selected as AddStroke leaves them; this one lies within the clip
  // and is left out by its flag alone.
  off->m_bSelected = false;
  (void)in;
  (void)near;
  (void)far;
  RecordingDC dc(RECT{0, 0, 100, 100});
  DrawSelectionHighlights(note, dc.Dc(), Point{0, 0}, 1.0, 5);
  std::vector<POINT> starts;
  for (const GdiCall& c : dc.CallsOf(GdiOp::MoveTo)) starts.push_back(c.points[0]);
  // Each outline starts 5 to the right of its stroke: 20 gives 25 and 106 gives 111. The last
  // stroke has its outer left at 107 - 1 = 106, one past the widened edge of 105.
  EXPECT_EQ(starts, Pts({{25, 20}, {111, 20}}));
  EXPECT_TRUE(dc.CallsOf(GdiOp::SelectPen).empty()) << "the DC's pen draws";
}

TEST(SelectionOverlay, HandlesLieJustOutsideTheLassoBounds) {
  auto lasso = MakeStroke({{10, 20}, {110, 20}, {110, 70}, {10, 70}}, PenStyle{0, 0, 0});
  Rect handles[8];
  LayoutSelectionHandles(*lasso, 1.0, Point{0, 0}, handles);
  // The handles run clockwise from the top left, with edge middles at the odd indexes. Each is 10
  // square, so the first starts at 10 - 10 = 0, and the top middle at (10 + 110 - 10) >> 1 = 55.
  const Point corners[8] = {{0, 10}, {55, 10}, {110, 10}, {110, 40}, {110, 70}, {55, 70}, {0, 70}, {0, 40}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(handles[i], (Rect{corners[i].x, corners[i].y, corners[i].x + 10, corners[i].y + 10})) << i;
  // Zoom and scroll: bounds (20, 40, 220, 140) - (5, 7); odd sums halve downward.
  LayoutSelectionHandles(*lasso, 2.0, Point{5, 7}, handles);
  // The scroll is subtracted here, unlike the origin of RenderNote: 10 * 2 - 5 - 10 = 5 and 20 * 2
  // - 7 - 10 = 23.
  EXPECT_EQ(handles[0], (Rect{5, 23, 15, 33}));
  EXPECT_EQ(handles[3], (Rect{215, 78, 225, 88}));   // (33 + 133 - 10) >> 1 = 78
  EXPECT_EQ(handles[5], (Rect{110, 133, 120, 143}));
  // Halving is an arithmetic shift: (-20 + -19 - 10) >> 1 = -25, not -24.
  auto narrow = MakeStroke({{0, 0}, {1, 0}}, PenStyle{0, 0, 0});
  LayoutSelectionHandles(*narrow, 1.0, Point{20, 0}, handles);
  EXPECT_EQ(handles[1].left, -25);
}

TEST(SelectionOverlay, DrawsLassoHighlightsAndHandlesWithOneBrush) {
  Note note;
  AddStroke(note, {{30, 30}, {30, 50}}, PenStyle{1, kRed, 0});
  auto lasso = MakeStroke({{10, 20}, {110, 20}, {110, 70}, {10, 70}}, PenStyle{0, 0, 0});
  lasso->m_bClosed = true;
  const HPEN dash = CreatePen(PS_DASH, 1, 0);
  RecordingDC dc(RECT{0, 0, 240, 300});
  Rect handles[8];
  const GdiCounters before = GetGdiCounters();
  DrawSelectionOverlayOn(dc.Dc(), SelectionOverlay{note, *lasso, dash, Point{0, 0}, Point{0, 0}, 1.0}, true, handles);
  EXPECT_EQ(dc.calls[0].kind, GdiOp::SelectPen);
  EXPECT_EQ(dc.calls[0].penStyle, PS_DASH);
  // The lasso goes out with its four stored points; being closed does not add a fifth.
  EXPECT_EQ(Describe(dc.calls[1]), "Polyline 4 10,20 110,20 110,70 10,70");
  EXPECT_EQ(dc.CallsOf(GdiOp::MoveTo).size(), 1u) << "the one selected stroke's outline";
  const std::vector<GdiCall> fills = dc.CallsOf(GdiOp::FillRect);
  ASSERT_EQ(fills.size(), 8u);
  EXPECT_EQ(fills[2].rect, (RECT{110, 10, 120, 20}));
  EXPECT_EQ(fills[2].color, 0u);
  // One brush serves all eight handles and is gone again when the call returns.
  EXPECT_EQ(GetGdiCounters().brushesCreated - before.brushesCreated, 1);
  EXPECT_EQ(GetGdiCounters().brushesDeleted - before.brushesDeleted, 1);
  // An open lasso, or no highlights: no handles.
  lasso->m_bClosed = false;
  dc.Clear();
  DrawSelectionOverlayOn(dc.Dc(), SelectionOverlay{note, *lasso, dash, Point{0, 0}, Point{0, 0}, 1.0}, true, handles);
  EXPECT_TRUE(dc.CallsOf(GdiOp::FillRect).empty());
  dc.Clear();
  DrawSelectionOverlayOn(dc.Dc(), SelectionOverlay{note, *lasso, dash, Point{0, 0}, Point{0, 0}, 1.0}, false, handles);
  // What remains is the selection of the dashed pen and the lasso's polyline.
  EXPECT_EQ(dc.calls.size(), 2u);
  // The dashed pen may still be selected in the DC, and GDI does not delete a selected pen, so a
  // stock pen takes its place first.
  dc.Dc().SelectObject(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  DeleteObject(dash);
}

}  // namespace
