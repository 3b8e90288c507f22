#include <gtest/gtest.h>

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

TEST(Rotation, LeftThenRightRestoresOrientationNotPosition) {
  Note note;
  note.BeginStroke({10, 10}, PenStyle{2, 0, 0});
  note.AddPointToLast({50, 10});
  note.RotateLeft();
  EXPECT_EQ(StrokesOf(note), (Ink{{{2, 10}, {2, 50}}}));
  EXPECT_EQ(ExtentOf(note), (Size{4, 52}));
  note.RotateRight();
  EXPECT_EQ(StrokesOf(note), (Ink{{{10, 2}, {50, 2}}}));
  EXPECT_EQ(note.m_pFirst->m_rcBounds, (Rect{10, 2, 50, 2}));
}

TEST(Rotation, TurnsOnlyTheObjectList) {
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
  EXPECT_EQ(StrokesOf(note), (Ink{{}, {{0, 21}, {4, 11}}}));
  EXPECT_EQ(note.m_pLast->m_dScaleX, 2.0);
  note.Redo();
  EXPECT_EQ(StrokesOf(note).back(), (std::vector<Point>{{30, 30}, {40, 30}}));
}

TEST(Rotation, ANoteWithoutInkStaysAsItIs) {
  Note note;
  note.RotateLeft();
  note.AppendStroke(kPen);
  note.RotateRight();
  EXPECT_EQ(StrokesOf(note), (Ink{{}}));
  EXPECT_EQ(note.m_pFirst->m_rcBounds, Rect{});
}
