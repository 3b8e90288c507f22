// Writing with the stylus: strokes from message sequences, what each message
// draws on the window, taps, moves without a stylus-down and the marker.
#include <algorithm>
#include <vector>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"
#include "window_pixels.h"

namespace {

CPoint Mid(CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The drawn stroke goes through every message's position at any zoom and
// scroll position; the note keeps those positions in note units.
TEST_F(InputTest, StrokesLandInTheNoteAndOnTheWindowAtEveryZoomAndScroll) {
  const struct {
    double zoom;
    CPoint scroll;
  } cases[] = {{1.0, {0, 0}}, {2.0, {100, 0}}, {0.5, {40, 60}}, {1.0, {30, 120}}};
  // At zoom 2 with scroll (100, 0) the first position is note point (65, 20).
  const std::vector<CPoint> path = {{30, 40}, {90, 40}, {90, 120}, {200, 160}};

  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scroll " << c.scroll.x << "," << c.scroll.y);
    TheNote().Clear();
    // Far-away ink gives the scroll range room for the positions.
    TheNote().BeginStroke(Point{6000, 6000}, PenStyle{4, kBlueInk, 0});
    View().SetZoom(c.zoom, c.scroll.x, c.scroll.y);
    AfxPumpMessagesForTesting();
    ASSERT_EQ(View().m_ptScroll.x, c.scroll.x);
    ASSERT_EQ(View().m_ptScroll.y, c.scroll.y);
    for (const CPoint& s : path) {
      ASSERT_EQ(Pixel(s.x, s.y), kWhite) << "the window still shows an earlier case";
    }
    Doc().SetModifiedFlag(FALSE);

    Down(path[0].x, path[0].y);
    EXPECT_TRUE(Doc().IsModified()) << "the stylus-down marks the note";
    for (size_t i = 1; i < path.size(); ++i) {
      Move(path[i].x, path[i].y);
      const CPoint mid = Mid(path[i - 1], path[i]);
      EXPECT_EQ(Pixel(mid.x, mid.y), kBlueInk) << "segment " << i << " is drawn as it is written";
    }
    Up(path.back().x, path.back().y);

    std::vector<Point> expected;
    for (const CPoint& s : path) {
      // Every position here maps onto whole note units.
      expected.push_back(Point{int((s.x + c.scroll.x) / c.zoom), int((s.y + c.scroll.y) / c.zoom)});
    }
    EXPECT_EQ(PointsOf(TheNote().m_pLast), expected);
    EXPECT_EQ(TheNote().m_pLast->m_pen, View().m_pen);
    for (const CPoint& s : path) {
      EXPECT_EQ(Pixel(s.x, s.y), kBlueInk) << s.x << "," << s.y;
    }
    AfxPumpMessagesForTesting();
    EXPECT_EQ(Pixel(Mid(path[1], path[2]).x, Mid(path[1], path[2]).y), kBlueInk) << "after the paints";
  }
}

// Each move puts on the screen only the rectangle around the newest segment;
// what lies elsewhere on the window is left alone.
TEST_F(InputTest, AMoveUpdatesOnlyTheNewestSegmentsRectangle) {
  const RECT mark{300, 400, 320, 420};
  Down(40, 60);
  Move(80, 70);
  Smudge(mark, 0x000000FF);
  const CPoint steps[] = {{120, 90}, {125, 140}, {60, 150}};
  CPoint last(80, 70);
  for (const CPoint& s : steps) {
    View().ClearScreenUpdatesForTesting();
    Move(s.x, s.y);
    const auto& updates = View().ScreenUpdatesForTesting();
    ASSERT_FALSE(updates.empty());
    const int margin = View().m_pen.width + 3;
    for (const RECT& r : updates) {
      EXPECT_GE(r.left, std::min(last.x, s.x) - margin);
      EXPECT_GE(r.top, std::min(last.y, s.y) - margin);
      EXPECT_LE(r.right, std::max(last.x, s.x) + margin);
      EXPECT_LE(r.bottom, std::max(last.y, s.y) + margin);
    }
    EXPECT_EQ(Pixel(Mid(last, s).x, Mid(last, s).y), kBlueInk);
    last = s;
  }
  EXPECT_EQ(CountPixels(mark, 0x000000FF), 20 * 20) << "a move repainted more than its stroke";
  // The lift draws the whole note without erasing the window first.
  Up(last.x, last.y);
  EXPECT_EQ(CountPixels(mark, 0x000000FF), 20 * 20);
  EXPECT_EQ(Pixel(100, 80), kBlueInk);
}

// A tap is a stroke of one point that shows only at the lift, as a dot.
TEST_F(InputTest, ATapMakesADotThatAppearsAtTheLift) {
  const RECT around{100 - 6, 120 - 6, 100 + 7, 120 + 7};
  Down(100, 120);
  ASSERT_EQ(Count(TheNote().m_pFirst), 1);
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{100, 120}}));
  EXPECT_EQ(CountPixels(around, kBlueInk), 0) << "one point draws nothing live";
  Up(100, 120);
  EXPECT_EQ(Pixel(100, 120), kBlueInk);
  const int dot = CountPixels(around, kBlueInk);
  EXPECT_GT(dot, 4);
  EXPECT_LT(dot, 13 * 13) << "a dot, not a blot";
  EXPECT_FALSE(View().m_bPenDown);
}

// A move that arrives without a stylus-down (a press the window missed)
// starts a stroke where it is, and the moves after it extend that stroke.
TEST_F(InputTest, AMoveWithoutAStylusDownStartsAStroke) {
  Write({{20, 20}, {60, 20}, {60, 80}});
  ASSERT_FALSE(View().m_bPenDown);
  Move(150, 200);
  EXPECT_TRUE(View().m_bPenDown);
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{150, 200}}));
  Move(190, 230);
  Up(190, 230);
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{150, 200}, {190, 230}}));
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
}

// Writing after an undo makes the undone stroke impossible to redo.
TEST_F(InputTest, AStylusDownEmptiesTheRedoList) {
  Write({{20, 20}, {60, 20}});
  Write({{20, 60}, {60, 60}});
  TheNote().Undo();
  ASSERT_EQ(Count(TheNote().m_pRedoFirst), 1);
  Down(20, 100);
  EXPECT_EQ(TheNote().m_pRedoFirst, nullptr);
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
}

// With the selection tool the stylus draws a lasso, read-only or not: no
// stroke is written, the paper stays and no auto scroll waits.
TEST_F(InputTest, TheSelectionToolTakesTheStylusInEitherMode) {
  Write({{60, 60}, {100, 90}});
  Tick(100);  // the wait after that stroke ends
  ASSERT_EQ(View().TimerPeriodForTesting(TIMER_AUTO_SCROLL), 0u);
  for (const BOOL bReadOnly : {FALSE, TRUE}) {
    SCOPED_TRACE(bReadOnly ? "read-only" : "writable");
    View().m_bReadOnly = bReadOnly;
    View().m_bSelectTool = true;
    Write({{20, 20}, {200, 30}, {210, 200}, {30, 210}});
    ASSERT_NE(View().m_pSelection, nullptr);
    EXPECT_TRUE(View().m_pSelection->m_bClosed);
    EXPECT_TRUE(TheNote().m_pFirst->m_bSelected) << "the lasso took the stroke";
    EXPECT_EQ(Count(TheNote().m_pFirst), 1);
    EXPECT_EQ(View().GetDeviceScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(View().TimerPeriodForTesting(TIMER_AUTO_SCROLL), 0u);
    EXPECT_FALSE(View().m_bPenDown);
    View().DropSelection();
  }
}

// Marker ink lies under the ruling and the other ink. The stylus-down
// repaints the whole view (erasing, the buffer being off); each move renders
// again only the box around its newest segment and leaves no paint queued.
TEST_F(InputTest, TheMarkerRedrawsTheNewestSegmentsBoxOnEveryMove) {
  constexpr COLORREF kYellow = 0x0000FFFF;
  // Colours the 16-bit buffer keeps exactly.
  constexpr COLORREF kBlue = 0x00FF0000;
  ASSERT_FALSE(View().m_bDoubleBuffer);
  View().m_pen = PenStyle{4, kBlue, 0};
  Write({{20, 300}, {200, 300}});  // ordinary ink across the marker's path
  View().m_pen = PenStyle{12, kYellow, 1};
  const RECT mark{300, 400, 320, 420};
  const RECT client{0, 0, View().m_sizeClient.cx, View().m_sizeClient.cy};

  Smudge(mark, 0x000000FF);
  Down(100, 200);
  RECT pending{};
  EXPECT_TRUE(View().GetUpdateRect(&pending));
  EXPECT_EQ(pending, client) << "the whole client waits for its erase";
  AfxPumpMessagesForTesting();
  EXPECT_EQ(CountPixels(mark, 0x000000FF), 0) << "the paint erased the old picture";

  Smudge(mark, 0x000000FF);
  CPoint last(100, 200);
  const CPoint moves[] = {{100, 320}, {180, 330}};
  for (const CPoint& s : moves) {
    View().ClearScreenUpdatesForTesting();
    Move(s.x, s.y);
    EXPECT_FALSE(View().GetUpdateRect(&pending)) << "a move leaves no paint to draw it again";
    ASSERT_FALSE(View().ScreenUpdatesForTesting().empty());
    // Half the pen around the segment, and as much again where the first
    // move replaces the dot of the stylus-down.
    const int margin = View().m_pen.width + 3;
    for (const RECT& r : View().ScreenUpdatesForTesting()) {
      EXPECT_GE(r.left, std::min(last.x, s.x) - margin);
      EXPECT_GE(r.top, std::min(last.y, s.y) - margin);
      EXPECT_LE(r.right, std::max(last.x, s.x) + margin);
      EXPECT_LE(r.bottom, std::max(last.y, s.y) + margin);
    }
    last = s;
  }
  EXPECT_EQ(CountPixels(mark, 0x000000FF), 20 * 20) << "a move repainted more than its box";
  EXPECT_EQ(Pixel(100, 260), kYellow);
  EXPECT_EQ(Pixel(100, 300), kBlue) << "the ordinary ink stays on top";
  Up(180, 330);
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Pixel(140, 325), kYellow);
  EXPECT_EQ(TheNote().m_pLast->m_pen.marker, 1);
}

std::vector<COLORREF> ClientPixels(const CScrivletView& view) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < view.m_sizeClient.cy; ++y) {
    for (int x = 0; x < view.m_sizeClient.cx; ++x) {
      pixels.push_back(SurfacePixel(view, x, y));
    }
  }
  return pixels;
}

// What the marker's box redraws leave on the window is what a redraw of the
// whole view shows: ruling, marker and ink over each other, at any zoom and
// scroll position, with the buffer on or off, also where a move merges into
// the segment before it.
TEST_F(InputTest, MarkerMovesShowWhatAWholeRedrawShows) {
  struct Case {
    double zoom;
    CPoint scroll;
    BOOL buffered;
    int width;
  };
  const Case cases[] = {{1.0, {0, 0}, FALSE, 12}, {2.0, {37, 51}, TRUE, 12}, {0.5, {0, 0}, FALSE, 30},
                        {1.5, {10, 3}, FALSE, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " width " << c.width);
    TheNote().m_nPaper = 1;
    View().m_bDoubleBuffer = c.buffered;
    View().m_pen = PenStyle{3, 0x00800000, 0};
    for (int i = 0; i < 12; ++i) {
      Write({{10 + 17 * i, 20 + 9 * i}, {200 - 11 * i, 260 + 13 * i}, {40 + 23 * i, 420 - 7 * i}});
    }
    View().SetZoom(c.zoom, c.scroll.x, c.scroll.y);
    AfxPumpMessagesForTesting();
    View().m_pen = PenStyle{c.width, 0x0000FFFF, 1};
    Down(30, 40);
    AfxPumpMessagesForTesting();
    // A zigzag, then a straight run whose points merge.
    const CPoint moves[] = {{90, 70}, {60, 150}, {170, 160}, {140, 260}, {160, 300}, {180, 340}, {200, 380}, {5, 420}};
    for (const CPoint& m : moves) {
      Move(m.x, m.y);
    }
    const std::vector<COLORREF> shown = ClientPixels(View());
    View().RedrawNow();
    AfxPumpMessagesForTesting();
    const std::vector<COLORREF> whole = ClientPixels(View());
    ASSERT_EQ(shown.size(), whole.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      differ += shown[i] != whole[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0u);
    Up(5, 420);
    TheNote().Clear();
  }
}

}  // namespace
