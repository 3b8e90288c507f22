// Auto scroll, driven by sending the view its timer messages: the wait after
// a lift, the check, the glide and everything that stops them.
#include <functional>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "view/app_options.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class AutoScrollTest : public InputTest {
 protected:
  int H() const { return View().m_sizeClient.cy; }
  bool Running() const { return View().TimerPeriodForTesting(TIMER_AUTO_SCROLL) == TIMER_PERIOD_MS; }
  int ScrollY() const { return View().m_ptScroll.y; }

  // A horizontal stroke whose lowest ink (y plus the pen width) lies in the
  // bottom quarter, placed so that the glide distance is a multiple of ten.
  int WriteLow(int x = 40) {
    const int width = View().m_pen.width;
    int y = H() - 20;
    while ((y + width - H() / 5) % 10 != 0) {
      --y;
    }
    Write({{x, y}, {x + 100, y}});
    return y;
  }
  int Distance(int y) const { return y + View().m_pen.width - H() / 5; }
};

TEST_F(AutoScrollTest, AStrokeInTheUpperPartStopsTheWaitWithoutMoving) {
  Write({{40, 50}, {200, 100}});
  EXPECT_TRUE(Running()) << "the lift starts the wait";
  EXPECT_EQ(View().m_nInkBottom, 100 + View().m_pen.width);
  Tick(99);
  EXPECT_TRUE(Running());
  Tick();
  EXPECT_FALSE(Running());
  EXPECT_EQ(View().m_nAutoScrollTimer, 0u);
  EXPECT_EQ(View().m_nInkBottom, 0);
  EXPECT_EQ(ScrollY(), 0);
}

// The timings come from the options; a stored value below one is taken as the
// default, since the check needs a tick the counter reaches and the glide
// divides by its length.
TEST_F(AutoScrollTest, ALowStrokeGlidesInEqualStepsUntilItsInkStandsAFifthFromTheTop) {
  const struct {
    int storedDelay, storedLength, delay, length;
  } cases[] = {{100, 10, 100, 10}, {0, -3, 100, 10}, {3, 2, 3, 2}, {1, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.storedDelay << "/" << c.storedLength);
    TheNote().Clear();
    View().SetZoom(1.0, 0, 0);
    AfxPumpMessagesForTesting();
    g_options.auto_scroll_delay = c.storedDelay;
    g_options.auto_scroll_length = c.storedLength;

    const int y = WriteLow();
    const int distance = Distance(y);
    ASSERT_GT(distance, 0);
    Tick(c.delay - 1);
    EXPECT_TRUE(Running());
    Tick();  // the check itself never moves the paper
    EXPECT_EQ(ScrollY(), 0);
    ASSERT_TRUE(Running()) << "the ink is low enough to glide";
    for (int k = 1; k <= c.length; ++k) {
      Tick();
      EXPECT_EQ(ScrollY(), distance * k / c.length) << "step " << k;
      EXPECT_EQ(TheNote().m_ptViewScroll.y, ScrollY());
    }
    EXPECT_FALSE(Running());
    EXPECT_EQ(View().m_nInkBottom, 0);
    EXPECT_EQ(View().GetDeviceScrollPosition().y, distance);
    EXPECT_EQ(View().m_ptScroll.x, 0);
    // The stroke's lowest ink now ends a fifth of the window from the top.
    AfxPumpMessagesForTesting();
    EXPECT_EQ(Pixel(90, H() / 5 - View().m_pen.width), kBlueInk);
    EXPECT_EQ(Pixel(90, y), kWhite);
    Tick(5);
    EXPECT_EQ(ScrollY(), distance);
  }
}

// Each stylus-down stops the wait but keeps the lowest ink; each lift starts
// the wait again from tick 0; the check looks at the lowest of all.
TEST_F(AutoScrollTest, SeveralStrokesInARowAreCheckedTogether) {
  const int y = WriteLow();
  Tick(50);
  Down(40, 60);
  EXPECT_FALSE(Running());
  EXPECT_EQ(View().m_nInkBottom, y + View().m_pen.width);
  Move(100, 80);
  Up(100, 80);
  EXPECT_TRUE(Running());
  Tick(99);
  EXPECT_TRUE(Running()) << "the second lift started counting again";
  EXPECT_EQ(ScrollY(), 0);
  Tick(1 + 10);
  EXPECT_FALSE(Running());
  EXPECT_EQ(ScrollY(), Distance(y));
}

TEST_F(AutoScrollTest, TheMarkerNeverGlides) {
  View().m_pen = PenStyle{12, 0x0000FFFF, 1};
  WriteLow();
  Tick(100);
  EXPECT_FALSE(Running());
  EXPECT_EQ(View().m_nInkBottom, 0);
  Tick(20);
  EXPECT_EQ(ScrollY(), 0);
}

TEST_F(AutoScrollTest, SwitchingOffMidGlideStopsItAndSwitchingOnShowsTheMarks) {
  CCeCommandBar& bar = Frame().m_wndCommandBar;
  auto checked = [&] {
    return (Frame().GetMenu()->GetMenuState(ID_TOOLS_AUTOSCROLL, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  const int y = WriteLow();
  Tick(100 + 3);
  const int reached = ScrollY();
  ASSERT_EQ(reached, Distance(y) * 3 / 10);

  Command(ID_TOOLS_AUTOSCROLL);
  EXPECT_FALSE(View().m_bAutoScroll);
  EXPECT_FALSE(checked());
  EXPECT_FALSE(bar.IsButtonPressed(ID_TOOLS_AUTOSCROLL));
  EXPECT_FALSE(Running());
  EXPECT_EQ(View().m_nInkBottom, 0);
  Tick(10);
  EXPECT_EQ(ScrollY(), reached);
  // Switched off, writing low starts no wait.
  WriteLow(200);
  EXPECT_FALSE(Running());

  Command(ID_TOOLS_AUTOSCROLL);
  EXPECT_TRUE(View().m_bAutoScroll);
  EXPECT_TRUE(checked());
  EXPECT_TRUE(bar.IsButtonPressed(ID_TOOLS_AUTOSCROLL));
  EXPECT_FALSE(Running()) << "switching on starts nothing by itself";
}

TEST_F(AutoScrollTest, AStylusDownMidGlideStopsThePaperWhereItIs) {
  const int y = WriteLow();
  Tick(100 + 4);
  const int reached = ScrollY();
  ASSERT_GT(reached, 0);
  Down(300, 100);
  EXPECT_FALSE(Running());
  EXPECT_EQ(ScrollY(), reached);
  EXPECT_EQ(View().m_nInkBottom, y + View().m_pen.width) << "the lowest ink is kept";
  Tick(10);
  EXPECT_EQ(ScrollY(), reached);
  Up(300, 100);
}

// Whatever else moves the paper or changes the ink ends a pending wait, and
// the lowest ink is forgotten.
TEST_F(AutoScrollTest, ScrollingUndoRedoAndSwitchingOffEndTheWait) {
  const struct {
    const char* what;
    std::function<void()> act;
  } resets[] = {
      {"scroll bar down", [this] { View().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }},
      {"scroll bar right", [this] { View().SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }},
      {"arrow key",
       [this] {
         View().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
         View().SendMessage(WM_TIMER, TIMER_KEY_SCROLL, 0);
         View().SendMessage(WM_KEYUP, VK_DOWN, 0);
       }},
      {"undo", [this] { Command(ID_EDIT_UNDO); }},
      {"redo", [this] { Command(ID_EDIT_REDO); }},
      {"auto scroll off", [this] { Command(ID_TOOLS_AUTOSCROLL); }},
  };
  for (const auto& reset : resets) {
    SCOPED_TRACE(reset.what);
    TheNote().Clear();
    View().m_bAutoScroll = TRUE;
    View().SetZoom(1.0, 0, 0);
    WriteLow();
    Tick(50);
    reset.act();
    EXPECT_FALSE(Running());
    EXPECT_EQ(View().m_nAutoScrollTimer, 0u);
    EXPECT_EQ(View().m_nInkBottom, 0);
  }
}

// A zoom change forgets the lowest ink but leaves the wait running: its check
// then finds nothing low and the paper does not glide.
TEST_F(AutoScrollTest, AZoomChangeDuringTheWaitCancelsTheGlide) {
  WriteLow();
  Tick(50);
  Command(ID_VIEW_ZOOM200);
  const CPoint scroll = View().GetDeviceScrollPosition();
  EXPECT_TRUE(Running());
  EXPECT_EQ(View().m_nInkBottom, 0);
  Tick(50);
  EXPECT_FALSE(Running());
  Tick(10);
  EXPECT_EQ(View().GetDeviceScrollPosition(), scroll);
}

// Close to the end of the scroll range the glide stops at the range's end.
TEST_F(AutoScrollTest, AGlidePastTheEndOfTheRangeStopsAtTheEnd) {
  // At zoom 2 the writing margin below the ink is short.
  View().SetZoom(2.0, 0, 0);
  const int y = H() - 2 - View().m_pen.width;
  Write({{40, y}, {140, y}});
  Tick(100 + 10);
  EXPECT_FALSE(Running());
  const int limit = View().GetScrollLimit(SB_VERT);
  ASSERT_LT(limit, Distance(y)) << "the range is meant to be too short here";
  EXPECT_EQ(View().GetDeviceScrollPosition().y, limit);
  EXPECT_EQ(ScrollY(), limit);
}

}  // namespace
