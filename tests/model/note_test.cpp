/*
 * Checks a note as the owner of two linked lists, the objects and the undone steps, along with its
 * extent, metadata and teardown. The tests draw through BeginStroke, AppendStroke and
 * AddPointToLast, which work at the tail of the object list, then read the public list pointers
 * directly. Undo moves work from the object list to the redo list, so several tests call it to
 * fill that list before they check what empties or frees it.
 */
#include "model/note.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/edit_record.h"
#include "model_test_util.h"

namespace {

// Counts its own destruction, to show what a list destroys.
class Tally final : public EditRecord {
 public:
  // Keeps a reference, so the counter must outlive the note that owns the tally; the tests declare
  // it outside the block that holds the note.
  explicit Tally(int& destroyed) : m_destroyed(destroyed) {}
  ~Tally() override { ++m_destroyed; }
  void ApplyEdit(ObjectList) override {}

 private:
  int& m_destroyed;
};

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

Pairs MetadataOf(const Note& note) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (const MetadataEntry* e = note.m_pMetadata; e != nullptr; e = e->m_pNext)
    out.emplace_back(e->m_strKey, e->m_strValue);
  return out;
}

}  // namespace

TEST(Note, NewNoteDefaults) {
  Note note;
  EXPECT_EQ(note.m_pFirst, nullptr);
  EXPECT_EQ(note.m_pLast, nullptr);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  EXPECT_EQ(note.m_pRedoLast, nullptr);
  // Starts away from zero to show that GetExtent overwrites its argument even when the note holds
  // nothing.
  Size e{9, 9};
  note.GetExtent(e);
  EXPECT_EQ(e, Size{});
  EXPECT_EQ(note.m_nPaper, 0);
  EXPECT_EQ(note.m_crPaper, 0x00FFFFFFu);
  EXPECT_EQ(note.m_crLines, 0x00FF8000u);
  EXPECT_EQ(note.m_nLineSpacing, 40);
  EXPECT_EQ(note.m_nLineWidth, 1);
  EXPECT_EQ(note.m_ptViewScroll, Point{});
  EXPECT_EQ(note.m_dViewZoom, 1.0);
  EXPECT_EQ(MetadataOf(note), (Pairs{{u"application", u"Brindlewick Scrivlet 0.4"}}));
}

TEST(Note, GetExtentTakesTheLargestOuterEdgesOfObjectsWithBounds) {
  Note note;
  note.AppendStroke(PenStyle{2, 0, 0});
  Size e;
  note.GetExtent(e);
  EXPECT_EQ(e, Size{}) << "a stroke without points";

  note.AddPointToLast({10, 20});
  note.AddPointToLast({110, 50});
  note.GetExtent(e);
  // The right and bottom edges grow by the pen width: 110 + 2 = 112 and 50 + 2 = 52.
  EXPECT_EQ(e, (Size{112, 52}));

  note.BeginStroke({30, 90}, PenStyle{1, 0, 0});
  note.AddPointToLast({60, 95});
  note.GetExtent(e);
  // Each axis takes its own maximum: the new stroke reaches only 60 + 1 = 61 across, so 112 stays,
  // but 95 + 1 = 96 replaces 52.
  EXPECT_EQ(e, (Size{112, 96}));

  note.m_pLast->m_dScaleX = 3.0;  // pending scale counts: 60 * 3 + 1
  note.GetExtent(e);
  EXPECT_EQ(e, (Size{181, 96}));
}

TEST(Note, GetExtentOfRecordsOnlyOrNegativeInk) {
  Note note;
  note.RecordModification();
  note.EraseSelected();
  Size e{5, 5};
  note.GetExtent(e);
  EXPECT_EQ(e, Size{});

  Note left;
  left.BeginStroke({-50, -40}, PenStyle{1, 0, 0});
  left.AddPointToLast({-21, -31});
  // The maximum must not start from zero, or ink left of and above the origin would report 0
  // instead of -21 + 1 = -20 and -31 + 1 = -30.
  left.GetExtent(e);
  // Taken as they are: negative, and exactly the box grown by the pen.
  EXPECT_EQ(e, (Size{-20, -30}));
}

TEST(Note, ObjectListOperations) {
  Note note;
  note.AddPointToLast({1, 1});  // nothing to add to
  note.SetLastTimestamp(2000, 1, 1, 0, 0);
  EXPECT_EQ(note.m_pFirst, nullptr);

  note.BeginStroke({0, 0}, kPen);
  note.AddPointToLast({5, 5});
  note.AppendStroke(PenStyle{3, 0x123456, 1});
  note.SetLastTimestamp(2007, 2, 31, 25, 61);
  auto objects = ObjectsOf(note.m_pFirst);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1], note.m_pLast);
  EXPECT_EQ(note.m_pLast->m_pNext, nullptr);
  EXPECT_EQ(note.m_pLast->m_pen, (PenStyle{3, 0x123456, 1}));
  EXPECT_EQ(note.m_pLast->m_nDay, 28);
  EXPECT_EQ(PointsOf(*dynamic_cast<Stroke*>(objects[0])), (std::vector<Point>{{0, 0}, {5, 5}}));

  // An edit record at the end ignores the points meant for a stroke.
  note.RecordModification();
  note.AddPointToLast({9, 9});
  EXPECT_EQ(note.m_pLast->m_bHasBounds, 0);
}

TEST(Note, BeginStrokeEmptiesTheRedoList) {
  Note note;
  note.BeginStroke({0, 0}, kPen);
  note.BeginStroke({5, 5}, kPen);
  // Puts the second stroke into the redo list, so that there is something for the next stroke to
  // discard.
  note.Undo();
  ASSERT_NE(note.m_pRedoLast, nullptr);
  note.BeginStroke({9, 9}, kPen);  // a tap: it never gets a second point
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  EXPECT_EQ(note.m_pRedoLast, nullptr);
  EXPECT_EQ(StrokesOf(note), (std::vector<std::vector<Point>>{{{0, 0}}, {{9, 9}}}));
}

TEST(Note, MetadataIsKeptNewestFirst) {
  Note note;
  note.AddMetadata(u"a", u"1");
  // The last character lies outside the 16-bit range and takes a surrogate pair in UTF-16, so the
  // value must survive as code units.
  note.AddMetadata(u"b", u"2\u00e9\U0001F58A");
  EXPECT_EQ(MetadataOf(note),
            (Pairs{{u"b", u"2\u00e9\U0001F58A"}, {u"a", u"1"}, {u"application", u"Brindlewick Scrivlet 0.4"}}));
  note.ClearMetadata();
  EXPECT_EQ(note.m_pMetadata, nullptr);
}

TEST(Note, ClearEmptiesBothListsAndKeepsPaperAndMetadata) {
  Note note;
  note.m_nPaper = 3;
  note.m_crPaper = 0x00102030;
  note.m_nLineSpacing = 25;
  note.m_ptViewScroll = {4, 8};
  note.AddMetadata(u"k", u"v");
  note.BeginStroke({0, 0}, kPen);
  note.BeginStroke({1, 1}, kPen);
  // Leaves one stroke in each list, so Clear has both to empty.
  note.Undo();
  note.Clear();
  EXPECT_EQ(note.m_pFirst, nullptr);
  EXPECT_EQ(note.m_pLast, nullptr);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  EXPECT_EQ(note.m_pRedoLast, nullptr);
  EXPECT_EQ(note.m_nPaper, 3);
  EXPECT_EQ(note.m_crPaper, 0x00102030u);
  EXPECT_EQ(note.m_nLineSpacing, 25);
  EXPECT_EQ(note.m_ptViewScroll, (Point{4, 8}));
  // The added entry plus the application entry that a new note starts with.
  EXPECT_EQ(MetadataOf(note).size(), 2u);
  note.BeginStroke({2, 2}, kPen);  // still usable
  EXPECT_EQ(note.m_pFirst, note.m_pLast);
}

TEST(Note, DestructionFreesStrokesRecordsAndWhatRecordsHold) {
  int destroyed = 0;
  {
    Note note;
    note.BeginStroke({0, 0}, kPen);
    note.Objects().Append(new Tally(destroyed));
    note.BeginStroke({5, 5}, kPen);
    note.RecordModification();  // copies of every stroke
    note.Objects().Append(new Tally(destroyed));
    note.Objects().Append(new Tally(destroyed));
    note.SelectByLasso(nullptr);  // strokes deselected; the tallies keep their flag
    note.EraseSelected();         // the erase record now holds three tallies and the modify record
    note.BeginStroke({9, 9}, kPen);
    note.Objects().Append(new Tally(destroyed));
    note.Undo();                  // one tally into the redo list
    // Erasing and undoing only move objects between owners; nothing may be destroyed while the
    // note lives.
    EXPECT_EQ(destroyed, 0);
  }
  // Three tallies sit in the erase record and one in the redo list. A count below 4 would mean a
  // leak, and one above it a double delete.
  EXPECT_EQ(destroyed, 4);
}

TEST(Note, DestroyingAVeryLongListDoesNotRecurse) {
  int destroyed = 0;
  // Long enough that a destructor calling itself once per node could exhaust the stack.
  constexpr int kCount = 300000;
  {
    Note note;
    for (int i = 0; i < kCount; ++i) note.Objects().Append(new Tally(destroyed));
  }
  EXPECT_EQ(destroyed, kCount);
}
