// Full screen: what the command does to the frame, and every way back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "modes_fixture.h"
#include "platform/ui/full_screen.h"
#include "platform/ui/screen.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// A frame rectangle no other step of the program produces, so coming back
// to it shows that it was kept.
constexpr RECT kWindowed{12, 34, 12 + 300, 34 + 420};
constexpr RECT kWholeScreen{0, 0, kScreen.cx, kScreen.cy};

class FullScreenTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    Frame().MoveWindow(&kWindowed);
    ASSERT_EQ(FrameRect(), kWindowed);
  }

  void Enter() {
    Command(ID_VIEW_FULLSCREEN);
    ASSERT_TRUE(View().m_bFullScreen);
  }

  void ExpectFullScreen() {
    EXPECT_TRUE(View().m_bFullScreen);
    EXPECT_EQ(FrameRect(), kWholeScreen);
    EXPECT_FALSE(Frame().GetCommandBar()->IsWindowVisible());
    EXPECT_TRUE(IsFullScreenWindow(&Frame()));
  }

  void ExpectWindowed() {
    EXPECT_FALSE(View().m_bFullScreen);
    EXPECT_EQ(FrameRect(), kWindowed);
    EXPECT_TRUE(Frame().GetCommandBar()->IsWindowVisible());
    EXPECT_FALSE(IsFullScreenWindow(&Frame()));
  }
};

TEST_F(FullScreenTest, CommandGivesTheWholeScreenToTheNote) {
  RECT viewBefore{};
  View().GetClientRect(&viewBefore);

  Enter();

  ExpectFullScreen();
  EXPECT_EQ(View().m_rcSavedFrame, kWindowed);
  // Without the command bar the view takes the frame's whole height.
  RECT frameClient{};
  Frame().GetClientRect(&frameClient);
  RECT view{};
  View().GetWindowRect(&view);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.bottom, frameClient.bottom);
  // The view followed the frame's new size.
  EXPECT_EQ(View().m_sizeClient.cx + GetSystemMetrics(SM_CXVSCROLL), kScreen.cx);
}

TEST_F(FullScreenTest, EveryKeyButTheArrowsAndF21Leaves) {
  // Below, between and above the arrows, and beside 0x84.
  const UINT keys[] = {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_HOME, VK_INSERT, VK_DELETE, 'A', VK_F1, 0x83, 0x85};
  for (UINT key : keys) {
    SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << key);
    Enter();
    KeyDown(key);
    ExpectWindowed();
    KeyUp(key);
  }
}

// Typed on the keyboard, not sent to the view: no accelerator may take it.
TEST_F(FullScreenTest, DeleteWithoutASelectionLeavesLikeAnyKey) {
  Enter();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(View().GetHostWidget(), &press);
  ExpectWindowed();
}

TEST_F(FullScreenTest, ArrowsAndF21StayInFullScreen) {
  Enter();
  for (UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_F21}) {
    SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << key);
    KeyDown(key);
    KeyTick();
    KeyUp(key);
    ExpectFullScreen();
  }
  // Left and up found the paper at its top left corner; right and down
  // moved it by a line each.
  const SIZE line = LineSize();
  EXPECT_EQ(ScrollPosition(), CPoint(line.cx, line.cy));
  KeyDown(VK_DOWN);
  KeyTick(2);
  EXPECT_EQ(ScrollPosition(), CPoint(line.cx, 3 * line.cy));
  ExpectFullScreen();
}

TEST_F(FullScreenTest, SizeChangeLeavesOnlyWhileTheStylusIsUp) {
  Enter();
  // The stylus is down on the paper when the size changes: stay.
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  ASSERT_TRUE(View().m_bPenDown);
  Frame().MoveWindow(0, 0, kScreen.cx, kScreen.cy - 40);
  EXPECT_TRUE(View().m_bFullScreen);
  View().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
  EXPECT_TRUE(View().m_bFullScreen);

  // With the stylus up the next size change ends full screen.
  Frame().MoveWindow(&kWholeScreen);
  ExpectWindowed();
}

TEST_F(FullScreenTest, KeysInWindowedModeLeaveTheFrameAlone) {
  Enter();
  KeyDown(VK_RETURN);
  ExpectWindowed();
  // A key now must not bring back the rectangle kept for the last time.
  constexpr RECT kMoved{40, 50, 40 + 250, 50 + 300};
  Frame().MoveWindow(&kMoved);
  KeyDown(VK_RETURN);
  EXPECT_EQ(FrameRect(), kMoved);
  // Entering again keeps the rectangle of that moment.
  Enter();
  KeyDown(VK_ESCAPE);
  EXPECT_EQ(FrameRect(), kMoved);
  EXPECT_FALSE(View().m_bFullScreen);
}

}  // namespace

// At 200% a wider client leaves less room to scroll beyond the ink, so
// entering full screen cuts a position near the right end back; leaving
// gives it back, unless the paper was moved in full screen.
class FullScreenScrollTest : public FullScreenTest {
 protected:
  CPoint ScrolledFarRight() {
    Command(ID_VIEW_ZOOM200);
    Write({CPoint(10, 60), CPoint(150, 80), CPoint(270, 100)});
    View().ScrollPaperTo(1000000, 1000000, false);
    return ScrollPosition();
  }
};

TEST_F(FullScreenScrollTest, LeavingGivesBackThePositionEnteringCutBack) {
  const CPoint before = ScrolledFarRight();
  ASSERT_GT(before.x, 0);
  Enter();
  ASSERT_LT(ScrollPosition().x, before.x);

  KeyDown(VK_ESCAPE);
  ExpectWindowed();
  EXPECT_EQ(ScrollPosition(), before);
  // Pen input maps through the kept position: a tap lands under the stylus.
  EXPECT_EQ(View().m_ptScroll.x, before.x);
  EXPECT_EQ(View().m_ptScroll.y, before.y);
}

TEST_F(FullScreenScrollTest, APositionMovedInFullScreenStays) {
  ScrolledFarRight();
  Enter();
  KeyDown(VK_LEFT);
  KeyTick(3);
  KeyUp(VK_LEFT);
  const CPoint moved = ScrollPosition();

  KeyDown(VK_ESCAPE);
  ExpectWindowed();
  EXPECT_EQ(ScrollPosition().x, moved.x);
}
