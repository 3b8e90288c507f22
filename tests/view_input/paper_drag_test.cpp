// Read-only mode: the stylus drags the paper instead of writing.
#include <algorithm>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/ui/message_loop.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class PaperDragTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // A tall, wide note: a line along y = 500 and one farther down at
    // y = 900, below the window at first.
    TheNote().BeginStroke(Point{0, 500}, PenStyle{4, kBlueInk, 0});
    TheNote().AddPointToLast(Point{2000, 500});
    TheNote().BeginStroke(Point{0, 900}, PenStyle{4, kBlueInk, 0});
    TheNote().AddPointToLast(Point{2000, 900});
    TheNote().AddPointToLast(Point{2000, 3000});
    View().m_bReadOnly = TRUE;
    View().UpdateScrollSizes();
    View().RedrawNow();
    AfxPumpMessagesForTesting();
    int nMode = 0;
    SIZE page{};
    View().GetDeviceScrollSizes(nMode, m_total, page, m_line);
  }

  // Where a drag from the stylus-down at `down` to `s` puts the paper, from a
  // start at `start`: clamped to the total, lowered to whole lines.
  CPoint Expected(CPoint start, CPoint down, CPoint s) const {
    auto axis = [](long v, long total, long line) {
      v = std::clamp(v, 0L, total);
      return line > 1 ? v - v % line : v;
    };
    return CPoint(int(axis(start.x + down.x - s.x, m_total.cx, m_line.cx)),
                  int(axis(start.y + down.y - s.y, m_total.cy, m_line.cy)));
  }

  void ExpectScroll(CPoint expected) {
    EXPECT_EQ(View().GetDeviceScrollPosition(), expected);
    EXPECT_EQ(View().m_ptScroll, POINT(expected));
    EXPECT_EQ(TheNote().m_ptViewScroll, (Point{expected.x, expected.y}));
  }

  SIZE m_total{};
  SIZE m_line{};
};

TEST_F(PaperDragTest, TheStylusDragsThePaperAndWritesNothing) {
  ASSERT_LT(m_total.cy, 3100) << "read-only: the scaled extent without margin";
  ASSERT_GT(m_line.cy, 1);
  ASSERT_LT(View().m_sizeClient.cy, 900);
  const CPoint down(300, 500);
  Down(down.x, down.y);
  // Each move works from the anchor of the stylus-down.
  const CPoint moves[] = {{250, 430}, {100, 50}, {120, 60}};
  for (const CPoint& s : moves) {
    Move(s.x, s.y);
    ExpectScroll(Expected(CPoint(0, 0), down, s));
  }
  const CPoint reached = View().GetDeviceScrollPosition();
  ASSERT_GT(900 - reached.y, 0);
  ASSERT_LT(900 - reached.y, View().m_sizeClient.cy);
  // The line at y = 500 moved up with the paper, and the band that came into
  // view was painted at once: the line at y = 900 is there without a paint.
  EXPECT_EQ(Pixel(400 - reached.x, 500 - reached.y), kBlueInk);
  EXPECT_EQ(Pixel(400 - reached.x, 900 - reached.y), kBlueInk);
  Up(120, 60);
  EXPECT_FALSE(View().m_bPenDown);
  EXPECT_EQ(Count(TheNote().m_pFirst), 2) << "nothing was written";
  EXPECT_EQ(View().TimerPeriodForTesting(TIMER_AUTO_SCROLL), 0u) << "no auto scroll while dragging";

  // A later update of the scroll sizes keeps the position reached.
  View().UpdateScrollSizes();
  ExpectScroll(reached);

  // The next drag starts from where the paper is now.
  Down(200, 200);
  Move(200, 200 - 3 * m_line.cy);
  ExpectScroll(CPoint(reached.x, reached.y + 3 * m_line.cy));
  Up(200, 200 - 3 * m_line.cy);
}

TEST_F(PaperDragTest, DraggingPastTheTopLeftCornerStopsAtTheOrigin) {
  Down(300, 300);
  Move(100, 50);
  ASSERT_NE(View().GetDeviceScrollPosition(), CPoint(0, 0));
  Move(900, 1200);
  ExpectScroll(CPoint(0, 0));
  Up(900, 1200);
  // Starting at the origin, a drag toward the top left does not move.
  Down(100, 100);
  Move(400, 400);
  ExpectScroll(CPoint(0, 0));
}

TEST_F(PaperDragTest, AMoveWithoutAStylusDownStandsInForOne) {
  Move(300, 400);
  EXPECT_TRUE(View().m_bPenDown);
  EXPECT_EQ(View().m_ptLastPen, POINT(CPoint(300, 400)));
  Move(280, 340);
  ExpectScroll(Expected(CPoint(0, 0), CPoint(300, 400), CPoint(280, 340)));
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
}

}  // namespace
