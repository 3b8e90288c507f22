// The quarter turns of the drawing from the Edit menu.
#include "editing_fixture.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using RotateTest = EditingTest;

// Each turn is an undo step: Undo turns back exactly, Redo turns again.
TEST_F(RotateTest, TurnsAboutTheExtentAsUndoSteps) {
  const struct {
    std::vector<Point> stroke;
    std::vector<UINT> commands;
    std::vector<Point> expected;
  } cases[] = {
      {{{0, 0}, {100, 0}}, {ID_EDIT_ROTATELEFT}, {{2, 0}, {2, 100}}},
      {{{0, 0}, {100, 0}}, {ID_EDIT_ROTATERIGHT}, {{0, 102}, {0, 2}}},
      {{{10, 10}, {50, 10}}, {ID_EDIT_ROTATELEFT}, {{2, 10}, {2, 50}}},
      {{{10, 10}, {50, 10}}, {ID_EDIT_ROTATELEFT, ID_EDIT_ROTATERIGHT}, {{10, 2}, {50, 2}}},
  };
  for (const auto& c : cases) {
    TheNote().Clear();
    AddStroke(c.stroke);
    for (UINT nID : c.commands) {
      Doc().SetModifiedFlag(FALSE);
      Command(nID);
      EXPECT_TRUE(Doc().IsModified());
    }
    EXPECT_EQ(PointsOf(TheNote().m_pFirst), c.expected);
    for (size_t i = 0; i < c.commands.size(); ++i) Command(ID_EDIT_UNDO);
    EXPECT_EQ(PointsOf(TheNote().m_pFirst), c.stroke);
    for (size_t i = 0; i < c.commands.size(); ++i) Command(ID_EDIT_REDO);
    EXPECT_EQ(PointsOf(TheNote().m_pFirst), c.expected);
  }
}

TEST_F(RotateTest, TheTurnIsShownAtOnce) {
  AddStroke({{20, 100}, {300, 100}}, 4);
  View().RedrawNow();
  ASSERT_EQ(Pixel(200, 100), 0x00800000u);
  Command(ID_EDIT_ROTATELEFT);
  AfxPumpMessagesForTesting();
  // Extent (304, 104): the stroke now runs down x = 2 from y = 20 to 300.
  EXPECT_EQ(Pixel(200, 100), kWhite);
  EXPECT_EQ(Pixel(2, 200), 0x00800000u);
}

// The view turns with the drawing: ink seen before a turn is seen after it,
// also when the view was scrolled far from the origin, and the scroll range
// has the turned extent.
TEST_F(RotateTest, InkInSightStaysInSightAfterATurn) {
  const COLORREF ink = 0x00800000;
  for (UINT nTurn : {ID_EDIT_ROTATELEFT, ID_EDIT_ROTATERIGHT}) {
    TheNote().Clear();
    // A small sign far down and right, and a long line from the origin that
    // makes the extent much taller than wide.
    AddStroke({{0, 0}, {10, 3000}}, 2);
    AddStroke({{700, 2400}, {760, 2460}}, 6);
    View().SetZoom(1.0, 500, 2200);
    const RECT client{0, 0, View().m_sizeClient.cx, View().m_sizeClient.cy};
    ASSERT_GT(CountPixels(client, ink), 100);
    Command(nTurn);
    AfxPumpMessagesForTesting();
    EXPECT_GT(CountPixels(client, ink), 100) << nTurn;
    EXPECT_EQ(View().m_ptScroll, View().GetDeviceScrollPosition()) << nTurn;
    EXPECT_EQ(TheNote().m_ptViewScroll, (Point{View().m_ptScroll.x, View().m_ptScroll.y})) << nTurn;
    // The turned drawing is 3000 wide: the range reaches past it.
    EXPECT_GT(View().m_sizeTotal.cx, 3000) << nTurn;
  }
}

// The lasso turns with the strokes it selects, and Undo and Redo step
// through a turn and the move before it, lasso included, without ever
// bringing back a stroke unturned among turned ones.
TEST_F(RotateTest, TheLassoTurnsWithTheStrokesAndUndoStepsThroughTheTurn) {
  const std::vector<Point> original{{100, 100}, {140, 120}};
  const std::vector<Point> moved{{120, 100}, {160, 120}};
  AddStroke(original);
  AddStroke({{300, 300}, {320, 320}});
  Lasso(80, 80, 160, 140);
  Down(120, 110);
  Move(140, 110);
  Up(140, 110);
  ASSERT_EQ(PointsOf(TheNote().m_pFirst), moved);
  const Rect lassoMoved = View().m_pSelection->m_rcBounds;

  auto lassoHolds = [&](const std::vector<Point>& points) {
    for (const Point p : points) {
      if (!View().m_pSelection->ContainsPoint(p)) return false;
    }
    return true;
  };
  Command(ID_EDIT_ROTATERIGHT);
  const std::vector<Point> turned = PointsOf(TheNote().m_pFirst);
  ASSERT_NE(turned, moved);
  EXPECT_TRUE(lassoHolds(turned));
  EXPECT_FALSE(lassoHolds(moved));
  // A press on the turned ink grabs the selection (the view turned with the
  // drawing, so the ink is where the scroll position now shows it).
  const CPoint onInk(turned[0].x - View().m_ptScroll.x, turned[0].y - View().m_ptScroll.y);
  Down(onInk.x, onInk.y);
  EXPECT_TRUE(View().m_bMovingSelection);
  Up(onInk.x, onInk.y);

  Command(ID_EDIT_UNDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), moved);
  EXPECT_EQ(View().m_pSelection->m_rcBounds, lassoMoved);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), original);
  Command(ID_EDIT_REDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), moved);
  Command(ID_EDIT_REDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), turned);
  EXPECT_TRUE(lassoHolds(turned));
}

}  // namespace
