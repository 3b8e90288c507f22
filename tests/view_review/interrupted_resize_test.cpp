// Commands that reach the view while a selection handle is being dragged:
// the strokes they take away or bring back must not keep the pending scale
// of the unfinished drag, which is drawn but never stored.
#include "model/note.h"
#include "model/stroke.h"
#include "note_view_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using InterruptedResizeTest = NoteViewTest;

TEST_F(InterruptedResizeTest, EraseDuringAHandleDragLeavesTheStrokesUnscaled) {
  const std::vector<Point> points{{100, 100}, {160, 130}};
  TheNote().BeginStroke(points[0], PenStyle{2, 0x00800000, 0});
  TheNote().AddPointToLast(points[1]);
  Command(ID_TOOLS_SELECT);
  Write({{80, 80}, {200, 80}, {200, 160}, {80, 160}});
  ASSERT_NE(View().m_pSelection, nullptr);
  const RECT handle = View().m_rcHandles[4];
  Down((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
  ASSERT_TRUE(View().m_bResizingSelection);
  Move(300, 260);
  ASSERT_NE(TheNote().m_pFirst->m_dScaleX, 1.0);

  Command(ID_EDIT_ERASE);
  Up(300, 260);
  EXPECT_FALSE(View().m_bResizingSelection);
  Command(ID_EDIT_UNDO);

  // Back as it was before the drag, in the note and on the window.
  const DrawObject* pStroke = TheNote().m_pFirst;
  ASSERT_NE(pStroke, nullptr);
  EXPECT_EQ(PointsOf(pStroke), points);
  EXPECT_DOUBLE_EQ(pStroke->m_dScaleX, 1.0);
  EXPECT_DOUBLE_EQ(pStroke->m_dScaleY, 1.0);
  EXPECT_EQ(pStroke->m_ptOffset, (Point{0, 0}));
  EXPECT_NE(Pixel(130, 115), kWhite);
  EXPECT_EQ(CountPixels(RECT{170, 140, 330, 280}, 0x00800000), 0);
}

}  // namespace
