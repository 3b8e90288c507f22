// The arrow keys scroll the note one line per key-scroll tick while held.
#include <gtest/gtest.h>

#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "modes_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class KeyScrollTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    // Ink far off, for room to scroll a good way in every direction.
    TheNote().BeginStroke(Point{1500, 1500}, View().m_pen);
    View().SetZoom(1.0, 0, 0);
    View().ScrollToDevicePosition(POINT{200, 200});
    View().m_ptScroll = POINT{200, 200};
    ASSERT_EQ(ScrollPosition(), CPoint(200, 200));
    m_line = LineSize();
    ASSERT_GT(m_line.cx, 0);
    ASSERT_GT(m_line.cy, 0);
  }

  SIZE m_line{};
};

TEST_F(KeyScrollTest, HeldArrowScrollsOneLinePerTickUntilReleased) {
  struct Case {
    UINT key;
    int dx, dy;  // lines per tick
  };
  const Case cases[] = {
      {VK_DOWN, 0, 1}, {VK_UP, 0, -1}, {VK_RIGHT, 1, 0}, {VK_LEFT, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << c.key);
    const CPoint start = ScrollPosition();
    KeyDown(c.key);
    for (int tick = 1; tick <= 3; ++tick) {
      KeyTick();
      EXPECT_EQ(ScrollPosition(),
                CPoint(start.x + tick * c.dx * m_line.cx, start.y + tick * c.dy * m_line.cy));
    }
    KeyUp(c.key);
    const CPoint released = ScrollPosition();
    KeyTick(3);
    EXPECT_EQ(ScrollPosition(), released);
    // The note keeps the position it was scrolled to.
    EXPECT_EQ(TheNote().m_ptViewScroll.x, released.x);
    EXPECT_EQ(TheNote().m_ptViewScroll.y, released.y);
  }
}

// The stylus maps through the view's own copy of the position, which must
// follow the keys as it follows the scroll bars.
TEST_F(KeyScrollTest, WritingAfterKeyScrollLandsUnderTheStylus) {
  KeyDown(VK_DOWN);
  KeyDown(VK_RIGHT);
  KeyTick(3);
  KeyUp(VK_DOWN);
  KeyUp(VK_RIGHT);
  const CPoint scroll = ScrollPosition();
  ASSERT_EQ(scroll, CPoint(200 + 3 * m_line.cx, 200 + 3 * m_line.cy));

  Write({CPoint(100, 120)});

  const auto* pStroke = dynamic_cast<const Stroke*>(TheNote().m_pLast);
  ASSERT_NE(pStroke, nullptr);
  std::vector<Point> points;
  pStroke->ForEachPoint([&](const Point& p) { points.push_back(p); });
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.front().x, 100 + scroll.x);
  EXPECT_EQ(points.front().y, 120 + scroll.y);
}

TEST_F(KeyScrollTest, OppositeKeysCancelAndCrossedKeysGoDiagonally) {
  KeyDown(VK_UP);
  KeyDown(VK_DOWN);
  KeyDown(VK_LEFT);
  KeyDown(VK_RIGHT);
  KeyTick(3);
  EXPECT_EQ(ScrollPosition(), CPoint(200, 200));

  // Letting go of one of each pair leaves the other two scrolling together.
  KeyUp(VK_UP);
  KeyUp(VK_LEFT);
  KeyTick(2);
  EXPECT_EQ(ScrollPosition(), CPoint(200 + 2 * m_line.cx, 200 + 2 * m_line.cy));

  KeyUp(VK_DOWN);
  KeyUp(VK_RIGHT);
  KeyTick();
  EXPECT_EQ(ScrollPosition(), CPoint(200 + 2 * m_line.cx, 200 + 2 * m_line.cy));
}

TEST_F(KeyScrollTest, OtherKeysHoldNothing) {
  for (UINT key : {UINT(VK_HOME), UINT(VK_INSERT), UINT(VK_F21), UINT('S')}) {
    KeyDown(key);
  }
  KeyTick(2);
  EXPECT_EQ(ScrollPosition(), CPoint(200, 200));
}

TEST_F(KeyScrollTest, KeyScrollStopsAGlidingAutoScroll) {
  // A stroke near the bottom starts the auto-scroll timer at its lift.
  const int y = View().m_sizeClient.cy - 20;
  Write({CPoint(50, y), CPoint(120, y)});
  ASSERT_NE(View().m_nAutoScrollTimer, 0u);
  KeyDown(VK_DOWN);
  KeyTick();
  EXPECT_EQ(View().m_nAutoScrollTimer, 0u);
  KeyUp(VK_DOWN);
}

}  // namespace
