// Ink moved between notes: copies of the selection, a paste as one undo step,
// Select all and the box of the selection.
#include <gtest/gtest.h>

#include "model/edit_record.h"
#include "model_test_util.h"

namespace {

using Ink = std::vector<std::vector<Point>>;

void Write(Note& note, std::vector<Point> points, PenStyle pen = kPen) {
  note.BeginStroke(points.front(), pen);
  for (size_t i = 1; i < points.size(); ++i) note.AddPointToLast(points[i]);
}

TEST(Transfer, CopiesOfTheSelectedStrokesKeepPensTimesAndOrder) {
  Note from;
  Write(from, {{0, 0}, {10, 0}}, PenStyle{4, 0x00800000, 0});
  Write(from, {{0, 10}, {10, 10}});
  Write(from, {{5, 5}}, PenStyle{60, 0x0000FFFF, 1});
  from.m_pFirst->SetTimestamp(2007, 2, 3, 11, 6);
  from.m_pFirst->m_pNext->m_bSelected = false;
  from.m_pLast->SetTimestamp(2020, 12, 31, 23, 59);

  Note to;
  from.CopySelectedTo(to);
  EXPECT_EQ(StrokesOf(to), (Ink{{{0, 0}, {10, 0}}, {{5, 5}}}));
  const std::vector<DrawObject*> copies = ObjectsOf(to.m_pFirst);
  const std::vector<DrawObject*> originals = ObjectsOf(from.m_pFirst);
  for (auto [copy, original] : {std::pair{copies[0], originals[0]}, std::pair{copies[1], originals[2]}}) {
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->m_pen, original->m_pen);
    EXPECT_EQ((std::vector<int>{copy->m_nYear, copy->m_nMonth, copy->m_nDay, copy->m_nHour, copy->m_nMinute}),
              (std::vector<int>{original->m_nYear, original->m_nMonth, original->m_nDay, original->m_nHour,
                                original->m_nMinute}));
  }
  EXPECT_EQ(StrokesOf(from).size(), 3u);
}

TEST(Transfer, APasteIsOneStepWithThePastedStrokesSelected) {
  Note note;
  Write(note, {{0, 0}, {10, 0}});
  note.EraseSelected();  // an edit record among the strokes (it erases the stroke)
  Write(note, {{0, 20}, {10, 20}});
  Write(note, {{0, 30}, {10, 30}});
  note.Undo();  // something to redo, which the paste must drop
  Note clip;
  Write(clip, {{50, 50}, {60, 50}});
  Write(clip, {{70, 70}});

  note.PasteStrokesFrom(clip);
  EXPECT_EQ(clip.m_pFirst, nullptr);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  EXPECT_EQ(StrokesOf(note), (Ink{{{0, 20}, {10, 20}}, {{50, 50}, {60, 50}}, {{70, 70}}}));
  std::vector<bool> selected;
  for (DrawObject* o : ObjectsOf(note.m_pFirst)) selected.push_back(o->m_bSelected);
  // The erase record, the old stroke, the two pasted strokes, the paste's step.
  EXPECT_EQ(selected, (std::vector<bool>{true, false, true, true, true}));
  Rect box;
  ASSERT_TRUE(note.GetSelectedBounds(box));
  EXPECT_EQ(box, (Rect{48, 48, 72, 72}));

  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{0, 20}, {10, 20}}}));
  note.Redo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{0, 20}, {10, 20}}, {{50, 50}, {60, 50}}, {{70, 70}}}));
  EXPECT_NE(dynamic_cast<EraseRecord*>(note.m_pLast), nullptr);
}

TEST(Transfer, SelectAllTakesTapsAndTheBoxIsEveryStrokes) {
  Note note;
  Rect box;
  EXPECT_FALSE(note.GetSelectedBounds(box));
  Write(note, {{10, 10}, {30, 40}});
  Write(note, {{-5, 100}});
  note.SelectByLasso(nullptr);
  EXPECT_FALSE(note.GetSelectedBounds(box));
  note.SelectAll();
  for (DrawObject* o : ObjectsOf(note.m_pFirst)) EXPECT_TRUE(o->m_bSelected);
  ASSERT_TRUE(note.GetSelectedBounds(box));
  EXPECT_EQ(box, (Rect{-7, 8, 32, 102}));  // the points grown by the pen width, 2
}

}  // namespace
