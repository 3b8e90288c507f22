// The scroll bars and the scrollable area: the stored and the note's scroll
// position, the auto-scroll stop, and the room left for writing.
#include "platform/ui/message_loop.h"
#include "view/command_ids.h"
#include "view_fixture.h"

namespace {

using ScrollTest = ViewTest;

WPARAM ScrollCode(UINT code, int pos) { return WPARAM(code) | (WPARAM(UINT(pos)) << 16); }

void GiveExtent(Note& note, int cx, int cy) {
  AddStroke(note, {{10, 10}, {cx - 2, cy - 2}}, PenStyle{2, 0x00800000, 0});
}

TEST_F(ScrollTest, ThumbDragsSetTheStoredAndTheNotesPosition) {
  GiveExtent(TheNote(), 480, 640);
  Open();
  SetClientSize(240, 268);
  const struct {
    UINT message;
    UINT code;
  } cases[] = {{WM_HSCROLL, SB_THUMBTRACK},
               {WM_VSCROLL, SB_THUMBTRACK},
               {WM_HSCROLL, SB_THUMBPOSITION},
               {WM_VSCROLL, SB_THUMBPOSITION}};
  for (const auto& c : cases) {
    View().SetZoom(1.0, 0, 0);
    // A running auto-scroll wait ends with any scroll-bar message.
    View().m_nAutoScrollTimer = UINT(View().SetTimer(TIMER_AUTO_SCROLL, TIMER_PERIOD_MS));
    View().m_nInkBottom = 200;

    View().SendMessage(c.message, ScrollCode(c.code, 100), 0);
    const bool bHorz = c.message == WM_HSCROLL;
    const POINT expected = bHorz ? POINT{100, 0} : POINT{0, 100};
    EXPECT_EQ(View().m_ptScroll, expected) << c.message << " " << c.code;
    EXPECT_EQ(TheNote().m_ptViewScroll, (Point{expected.x, expected.y})) << c.message << " " << c.code;
    EXPECT_EQ(View().GetDeviceScrollPosition(), expected) << c.message << " " << c.code;
    EXPECT_EQ(View().m_nAutoScrollTimer, 0u);
    EXPECT_EQ(View().m_nInkBottom, 0);
    EXPECT_EQ(View().TimerPeriodForTesting(TIMER_AUTO_SCROLL), 0u);
  }
}

// A line step scrolls the window at once; the stored position follows with
// the closing SB_ENDSCROLL.
TEST_F(ScrollTest, LineStepsAreStoredWithTheClosingMessage) {
  GiveExtent(TheNote(), 480, 640);
  Open();
  SetClientSize(240, 268);
  View().SendMessage(WM_VSCROLL, ScrollCode(SB_LINEDOWN, 0), 0);
  const int y = View().GetDeviceScrollPosition().y;
  EXPECT_GT(y, 0);
  EXPECT_EQ(View().m_ptScroll.y, 0);

  View().SendMessage(WM_VSCROLL, ScrollCode(SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(View().m_ptScroll.y, y);
  EXPECT_EQ(TheNote().m_ptViewScroll.y, y);
}

// Room to write beyond the ink: one and one eighth of the client at zoom 1,
// none in read-only mode.
TEST_F(ScrollTest, TheScrollableSizeLeavesRoomUnlessReadOnly) {
  GiveExtent(TheNote(), 240, 240);
  Open();
  const struct {
    BOOL bReadOnly;
    LONG total;
  } cases[] = {{FALSE, 240 + 270}, {TRUE, 240}, {FALSE, 240 + 270}};
  for (const auto& c : cases) {
    View().m_bReadOnly = c.bReadOnly;
    View().UpdateScrollSizes();
    SetClientSize(240, 240);
    EXPECT_EQ(View().m_sizeTotal, (SIZE{c.total, c.total})) << c.bReadOnly;
    EXPECT_EQ(View().GetTotalSize(), (SIZE{c.total, c.total})) << c.bReadOnly;
  }
  // Nothing to scroll in read-only mode at this size: the position comes back.
  View().SetZoom(1.0, 100, 100);
  EXPECT_EQ(View().m_ptScroll, (POINT{100, 100}));
  View().m_bReadOnly = TRUE;
  View().UpdateScrollSizes();
  EXPECT_EQ(View().m_ptScroll, (POINT{0, 0}));
  EXPECT_EQ(View().GetDeviceScrollPosition(), (POINT{0, 0}));
}

}  // namespace
