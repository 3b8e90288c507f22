/*
 * Checks quarter turns of a whole note, which map the ink through the note's extent and can be
 * undone. A left turn sends (x, y) to (extent height - y, x), and a right turn sends it to (y,
 * extent width - x). Because the extent includes the pen width and the blank space before the ink,
 * opposite turns need not cancel out.
 */
#include <gtest/gtest.h>

#include "model/edit_record.h"
#include "model_test_util.h"

namespace {

using Ink = std::vector<std::vector<Point>>;

Size ExtentOf(const Note& note) {
  Size e;
  note.GetExtent(e);
  return e;
}

}  // namespace

TEST(Rotation, QuarterTurnsOfAHorizontalStroke) {
  struct Case {
    bool left;
    std::vector<Point> after;
    Rect bounds;
  };
  // With pen width 2 the extent is (102, 2). Turning left takes (100, 0) to (2 - 0, 100), and
  // turning right takes it to (0, 102 - 100).
  const Case cases[] = {
      {true, {{2, 0}, {2, 100}}, {2, 0, 2, 100}},
      {false, {{0, 102}, {0, 2}}, {0, 2, 0, 102}},
  };
  for (const Case& c : cases) {
    Note note;
    note.BeginStroke({0, 0}, PenStyle{2, 0, 0});
    note.AddPointToLast({100, 0});
    ASSERT_EQ(ExtentOf(note), (Size{102, 2}));
    c.left ? note.RotateLeft() : note.RotateRight();
    EXPECT_EQ(StrokesOf(note), Ink{c.after}) << c.left;
    EXPECT_EQ(note.m_pFirst->m_rcBounds, c.bounds) << c.left;
  }
}

// The opposite turn restores the orientation but not the position; Undo
// restores both.
TEST(Rotation, LeftThenRightRestoresOrientationNotPositionButUndoRestoresBoth) {
  Note note;
  note.BeginStroke({10, 10}, PenStyle{2, 0, 0});
  note.AddPointToLast({50, 10});
  note.RotateLeft();
  EXPECT_EQ(StrokesOf(note), (Ink{{{2, 10}, {2, 50}}}));
  EXPECT_EQ(ExtentOf(note), (Size{4, 52}));
  note.RotateRight();
  // The second turn uses the new extent (4, 52), so y becomes 4 - 2 = 2 and not the original 10.
  EXPECT_EQ(StrokesOf(note), (Ink{{{10, 2}, {50, 2}}}));
  EXPECT_EQ(note.m_pFirst->m_rcBounds, (Rect{10, 2, 50, 2}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{2, 10}, {2, 50}}}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{10, 10}, {50, 10}}}));
  EXPECT_EQ(note.m_pFirst->m_rcBounds, (Rect{10, 10, 50, 10}));
}

// A turn is a new step: it ends the redo list, and only the object list turns.
TEST(Rotation, ATurnIsAnUndoStepOfTheObjectList) {
  Note note;
  note.AppendStroke(kPen);  // empty: contributes no extent
  note.RecordModification();
  note.BeginStroke({0, 0}, PenStyle{1, 0, 0});
  note.AddPointToLast({10, 4});
  note.BeginStroke({30, 30}, PenStyle{1, 0, 0});
  note.AddPointToLast({40, 30});
  note.Undo();  // the second stroke waits in the redo list
  note.m_pLast->m_dScaleX = 2.0;
  note.RotateRight();  // extent (21, 5): the pending scale counts
  // The extent uses the scaled edge, 10 * 2 + 1 = 21, but the raw points are turned: (10, 4) goes
  // to (4, 21 - 10).
  EXPECT_EQ(StrokesOf(note), (Ink{{}, {{0, 21}, {4, 11}}}));
  EXPECT_EQ(note.m_pLast->m_pNext, nullptr);
  EXPECT_NE(dynamic_cast<TurnRecord*>(note.m_pLast), nullptr);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  // The redo list is empty by now, so this must not bring the second stroke back.
  note.Redo();
  EXPECT_EQ(StrokesOf(note).size(), 2u);
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{}, {{0, 0}, {10, 4}}}));
  EXPECT_EQ(ObjectsOf(note.m_pFirst)[2]->m_dScaleX, 2.0) << "the pending scale is not turned";
}

TEST(Rotation, ANoteWithoutInkStaysAsItIs) {
  Note note;
  note.RotateLeft();
  note.AppendStroke(kPen);
  note.RotateRight();
  EXPECT_EQ(StrokesOf(note), (Ink{{}}));
  EXPECT_EQ(note.m_pFirst->m_rcBounds, Rect{});
}
