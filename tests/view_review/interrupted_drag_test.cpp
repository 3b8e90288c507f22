// Commands that reach the view while the selection is being moved or a
// handle dragged: the strokes they take away or bring back must not keep the
// pending scale of the unfinished drag, which is drawn but never stored, and
// the drag must stay one undo step that loses nothing.
#include <string>

#include "model/note.h"
#include "model/stroke.h"
#include "storage/doc/scrivlet_doc.h"
#include "note_view_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using InterruptedResizeTest = NoteViewTest;

struct DragCase {
  const char* name;
  bool bResize;  // the bottom right handle, else a move from inside
  UINT nCommand; // Undo or Redo, with the stylus down after the first move
};

class InterruptedDragTest : public NoteViewTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  std::vector<std::vector<Point>> Strokes() const {
    std::vector<std::vector<Point>> strokes;
    for (const DrawObject* o = TheNote().m_pFirst; o != nullptr; o = o->m_pNext) {
      if (dynamic_cast<const Stroke*>(o) != nullptr) strokes.push_back(PointsOf(o));
    }
    return strokes;
  }
};

// Undo or Redo ends the drag where it is, as the lift would: its edit is one
// step, the rest of the gesture changes nothing, and stepping back and forth
// through the history brings back exactly the ink before and after it.
TEST_P(InterruptedDragTest, UndoAndRedoEndTheDragAsOneStep) {
  const DragCase& c = GetParam();
  const std::vector<Point> points{{100, 100}, {160, 130}};
  TheNote().BeginStroke(points[0], PenStyle{2, 0x00800000, 0});
  TheNote().AddPointToLast(points[1]);
  // Lasso outer box (79, 79)-(201, 161), 122 by 82: the handle dragged 122
  // right and 82 down doubles it about its top left corner.
  const std::vector<Point> dragged =
      c.bResize ? std::vector<Point>{{121, 121}, {241, 181}} : std::vector<Point>{{130, 120}, {190, 150}};
  Command(ID_TOOLS_SELECT);
  Write({{80, 80}, {200, 80}, {200, 160}, {80, 160}});
  ASSERT_NE(View().m_pSelection, nullptr);
  const RECT handle = View().m_rcHandles[4];
  const CPoint down = c.bResize ? CPoint((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2)
                                : CPoint(140, 120);
  const CPoint to = c.bResize ? CPoint(down.x + 122, down.y + 82) : CPoint(170, 140);
  Down(down.x, down.y);
  ASSERT_TRUE(c.bResize ? View().m_bResizingSelection : View().m_bMovingSelection);
  Move(down.x + 7, down.y + 5);
  Move(to.x, to.y);

  Command(c.nCommand);
  EXPECT_FALSE(View().m_bMovingSelection);
  EXPECT_FALSE(View().m_bResizingSelection);
  const std::vector<Point> afterCommand = c.nCommand == ID_EDIT_UNDO ? points : dragged;
  EXPECT_EQ(Strokes(), (std::vector<std::vector<Point>>{afterCommand}));
  EXPECT_DOUBLE_EQ(TheNote().m_pFirst->m_dScaleX, 1.0);
  // The rest of the gesture does nothing.
  Move(to.x + 60, to.y + 40);
  Up(to.x + 60, to.y + 40);
  EXPECT_EQ(Strokes(), (std::vector<std::vector<Point>>{afterCommand}));
  EXPECT_DOUBLE_EQ(TheNote().m_pFirst->m_dScaleX, 1.0);

  if (c.nCommand == ID_EDIT_UNDO) Command(ID_EDIT_REDO);
  EXPECT_EQ(Strokes(), (std::vector<std::vector<Point>>{dragged}));
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Strokes(), (std::vector<std::vector<Point>>{points}));
  Command(ID_EDIT_UNDO);
  EXPECT_TRUE(Strokes().empty());
  Command(ID_EDIT_REDO);
  EXPECT_EQ(Strokes(), (std::vector<std::vector<Point>>{points}));
  Command(ID_EDIT_REDO);
  EXPECT_EQ(Strokes(), (std::vector<std::vector<Point>>{dragged}));
  EXPECT_DOUBLE_EQ(TheNote().m_pFirst->m_dScaleX, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Drags, InterruptedDragTest,
                         ::testing::Values(DragCase{"MoveUndo", false, ID_EDIT_UNDO},
                                           DragCase{"MoveRedo", false, ID_EDIT_REDO},
                                           DragCase{"ResizeUndo", true, ID_EDIT_UNDO},
                                           DragCase{"ResizeRedo", true, ID_EDIT_REDO}),
                         [](const auto& p) { return std::string(p.param.name); });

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
