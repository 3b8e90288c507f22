/*
 * Tests the undo history of a Note, whose object list holds strokes and edit records together.
 * Undo takes the last step off that list and keeps it on the redo list, Redo puts it back, and a
 * new edit empties the redo list. A test writes strokes, selects some, edits them and then walks
 * back and forth, comparing points through StrokesOf or object identity through ObjectsOf. For a
 * move or resize RecordModification has to come before the change, because undo restores the
 * shapes as they were when it was called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/edit_record.h"
#include "model_test_util.h"

namespace {

using Ink = std::vector<std::vector<Point>>;

// A note with one two-point stroke per entry of `starts`, each 10 units long.
void Write(Note& note, std::initializer_list<Point> starts) {
  // Each entry becomes an undo step of its own, and its stroke starts out selected.
  for (Point p : starts) {
    note.BeginStroke(p, kPen);
    note.AddPointToLast({p.x + 10, p.y});
  }
}

// Positions count every object, edit records included, and flags not listed are cleared, those of
// records too. A test that wants a record to stay selected must list its position.
void Select(Note& note, std::initializer_list<int> positions) {
  int pos = 0;
  for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext, ++pos)
    o->m_bSelected = std::find(positions.begin(), positions.end(), pos) != positions.end();
}

// Both lists are well formed: the last object ends the chain.
void ExpectWellFormed(const Note& note) {
  // The first and last pointers must be null together; the check of the chain's end needs at least
  // one object, as back() on an empty vector is undefined.
  EXPECT_EQ(note.m_pFirst == nullptr, note.m_pLast == nullptr);
  if (note.m_pFirst != nullptr) {
    EXPECT_EQ(ObjectsOf(note.m_pFirst).back(), note.m_pLast);
  }
  EXPECT_EQ(note.m_pRedoFirst == nullptr, note.m_pRedoLast == nullptr);
  if (note.m_pRedoFirst != nullptr) {
    EXPECT_EQ(ObjectsOf(note.m_pRedoFirst).back(), note.m_pRedoLast);
  }
}

}  // namespace

TEST(History, UndoAndRedoOfStrokes) {
  Note note;
  Write(note, {{0, 0}, {0, 10}, {0, 20}});
  note.Undo();
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{0, 0}, {10, 0}}}));
  EXPECT_EQ(ObjectsOf(note.m_pRedoFirst).size(), 2u);
  ExpectWellFormed(note);

  note.Redo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{0, 0}, {10, 0}}, {{0, 10}, {10, 10}}}));
  ExpectWellFormed(note);

  // Writing a stroke drops the one still waiting to be redone, so the Redo that follows finds
  // nothing and the count stays at three.
  Write(note, {{0, 30}});
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  note.Redo();
  EXPECT_EQ(StrokesOf(note).size(), 3u);
  EXPECT_EQ(StrokesOf(note).back(), (std::vector<Point>{{0, 30}, {10, 30}}));

  note.Undo();
  note.Undo();
  note.Undo();
  note.Undo();  // one more than there is: nothing happens
  EXPECT_EQ(note.m_pFirst, nullptr);
  EXPECT_EQ(ObjectsOf(note.m_pRedoFirst).size(), 3u);
  ExpectWellFormed(note);
}

TEST(History, UndoOnAnEmptyNoteChangesNothing) {
  Note note;
  note.Undo();
  note.Redo();
  EXPECT_EQ(note.m_pFirst, nullptr);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
}

TEST(History, NewEditsEmptyTheRedoList) {
  Note note;
  Write(note, {{0, 0}, {0, 10}});
  note.Undo();
  // Recording alone counts as a new edit, even though nothing has been moved yet.
  note.RecordModification();
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
  // The list now holds one stroke and the record, so two undos empty it. The erase below then runs
  // on an empty note and must still clear the redo list.
  note.Undo();
  note.Undo();
  ASSERT_NE(note.m_pRedoFirst, nullptr);
  note.EraseSelected();
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
}

TEST(History, UndoOfAMoveRestoresTheStrokesAndRedoMovesThemAgain) {
  Note note;
  Write(note, {{0, 0}, {0, 10}, {0, 20}});
  Select(note, {0, 2});
  // Called after the move instead, this would record the moved shapes and undo would have nothing
  // to restore.
  note.RecordModification();
  note.TranslateSelected({5, 7});
  const Ink moved{{{5, 7}, {15, 7}}, {{0, 10}, {10, 10}}, {{5, 27}, {15, 27}}};
  const Ink before{{{0, 0}, {10, 0}}, {{0, 10}, {10, 10}}, {{0, 20}, {10, 20}}};
  ASSERT_EQ(StrokesOf(note), moved);

  note.Undo();
  EXPECT_EQ(StrokesOf(note), before);
  // The box must come back with the points; it spans the points alone, without the pen's width.
  EXPECT_EQ(note.m_pFirst->m_rcBounds, (Rect{0, 0, 10, 0}));
  note.Redo();
  EXPECT_EQ(StrokesOf(note), moved);
  EXPECT_EQ(note.m_pFirst->m_rcBounds, (Rect{5, 7, 15, 7}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), before);
  ExpectWellFormed(note);
}

TEST(History, UndoOfAResizeRestoresTheStrokes) {
  Note note;
  Write(note, {{10, 10}, {10, 30}});
  Select(note, {1});
  note.RecordModification();
  // Scaling comes first, then the offset: (20, 30) doubles to (40, 60) and lands on (30, 30),
  // while (10, 30) returns to itself, so the left end stays fixed.
  note.SetSelectedTransform(2.0, 2.0, {-10, -30});
  note.ApplySelectedTransform();
  ASSERT_EQ(StrokesOf(note)[1], (std::vector<Point>{{10, 30}, {30, 30}}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{10, 10}, {20, 10}}, {{10, 30}, {20, 30}}}));
  EXPECT_EQ(note.m_pLast->m_rcBounds, (Rect{10, 30, 20, 30}));
}

TEST(History, ModifyRecordSkipsPositionsBeyondTheList) {
  Note note;
  Write(note, {{0, 0}});
  ModifyRecord record;
  record.AppendEntry(0, MakeStroke({{50, 50}, {60, 60}}));
  // Position 5 does not exist in a list of one object, so this entry must be passed over without
  // disturbing the other.
  record.AppendEntry(5, MakeStroke({{70, 70}, {80, 80}}));
  record.ApplyEdit(note.Objects());
  EXPECT_EQ(StrokesOf(note), (Ink{{{50, 50}, {60, 60}}}));
  // The only stroke is both first and last, so both ends of the list must still name the same
  // object after the edit.
  EXPECT_EQ(note.m_pFirst, note.m_pLast);
}

TEST(History, EraseOfFirstAndLastComesBackInOrder) {
  Note note;
  Write(note, {{0, 0}, {0, 10}});
  Select(note, {1});
  note.RecordModification();  // a record between the strokes
  Write(note, {{0, 20}, {0, 30}});
  // A, B, record, C, D: erase A and D; the record is always selected.
  const auto all = ObjectsOf(note.m_pFirst);
  ASSERT_EQ(all.size(), 5u);
  Select(note, {0, 2, 4});
  // The selected record is taken out along with A and D, which leaves B, C and the new erase
  // record.
  note.EraseSelected();
  const auto erased = ObjectsOf(note.m_pFirst);
  ASSERT_EQ(erased.size(), 3u);
  EXPECT_EQ(erased[0], all[1]);
  EXPECT_EQ(erased[1], all[3]);
  EXPECT_NE(dynamic_cast<EraseRecord*>(erased[2]), nullptr);
  ExpectWellFormed(note);

  // The second round shows that a redo leaves the erase record able to undo again. Pointers are
  // compared, so the very same objects have to return, each in its old place.
  for (int round = 0; round < 2; ++round) {
    note.Undo();
    EXPECT_EQ(ObjectsOf(note.m_pFirst), all) << round;
    ExpectWellFormed(note);
    note.Redo();
    auto again = ObjectsOf(note.m_pFirst);
    EXPECT_EQ(again, erased) << round;
    ExpectWellFormed(note);
  }
  note.Undo();
  EXPECT_EQ(ObjectsOf(note.m_pFirst), all);
  EXPECT_EQ(note.m_pLast, all[4]);
  // D went through the erase and came back as the last object, so a link left over from elsewhere
  // would break the end of the chain.
  EXPECT_EQ(note.m_pLast->m_pNext, nullptr);
}

TEST(History, EraseOfEveryObjectEmptiesTheListAndUndoRefillsIt) {
  Note note;
  Write(note, {{0, 0}, {0, 10}, {0, 20}});
  const auto all = ObjectsOf(note.m_pFirst);
  note.EraseSelected();  // new strokes start selected
  // What remains is the erase record itself.
  ASSERT_EQ(ObjectsOf(note.m_pFirst).size(), 1u);
  note.Undo();
  EXPECT_EQ(ObjectsOf(note.m_pFirst), all);
  note.Redo();
  EXPECT_EQ(StrokesOf(note).size(), 0u);
  ExpectWellFormed(note);
}

TEST(History, EmptyEraseIsAnUndoStepThatChangesNothing) {
  Note note;
  Write(note, {{0, 0}, {0, 10}});
  // A null lasso clears the flags of the strokes, so the erase below finds nothing to take.
  note.SelectByLasso(nullptr);
  const auto all = ObjectsOf(note.m_pFirst);
  note.EraseSelected();
  ASSERT_EQ(ObjectsOf(note.m_pFirst).size(), 3u);
  auto* record = dynamic_cast<EraseRecord*>(note.m_pLast);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_pFirstEntry, nullptr);
  note.Undo();
  EXPECT_EQ(ObjectsOf(note.m_pFirst), all);
  EXPECT_EQ(note.m_pRedoLast, record);
}

// A turn is a step of its own: Undo takes it back before the move made
// before it, so the moved strokes never come back upright among turned ones.
TEST(History, UndoTakesBackATurnBeforeTheMoveMadeBeforeIt) {
  Note note;
  Write(note, {{10, 10}});
  note.RecordModification();
  note.TranslateSelected({5, 0});
  note.RotateLeft();  // extent (27, 12)
  // With the extent's height of 12, a point (x, y) turns into (12 - y, x): (15, 10) becomes (2,
  // 15) and (25, 10) becomes (2, 25).
  ASSERT_EQ(StrokesOf(note), (Ink{{{2, 15}, {2, 25}}}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{15, 10}, {25, 10}}}));
  EXPECT_EQ(note.m_pFirst->m_rcBounds, (Rect{15, 10, 25, 10}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{10, 10}, {20, 10}}}));
  note.Redo();
  note.Redo();
  EXPECT_EQ(StrokesOf(note), (Ink{{{2, 15}, {2, 25}}}));
}

// Moves, resizes, erases and turns in any order: undoing every step walks
// back through exactly the states passed, and redoing walks forward again.
TEST(History, EveryMixOfEditsAndTurnsUndoesAndRedoesExactly) {
  Note note;
  Write(note, {{10, 10}, {40, 70}, {-30, 20}});
  // The third point takes this stroke off the horizontal, so a turn or a mirror that mixes up the
  // axes shows in its points and its box.
  note.m_pFirst->m_pNext->m_pNext->AddPoint({-25, 47});
  // states[0] is the note as written and states[i] the note after i steps; boxes runs in parallel.
  std::vector<Ink> states{StrokesOf(note)};
  std::vector<std::vector<Rect>> boxes;
  auto boxesOf = [&note] {
    std::vector<Rect> out;
    for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext)
      if (o->m_bHasBounds) out.push_back(o->m_rcBounds);
    return out;
  };
  boxes.push_back(boxesOf());
  // The positions given to Select stay those of the three strokes, as records are added behind
  // them. Select also clears the flags of those records, so the erase step takes only the second
  // stroke.
  const std::function<void()> steps[] = {
      [&] { Select(note, {0}); note.RecordModification(); note.TranslateSelected({7, -3}); },
      [&] { note.RotateLeft(); },
      [&] { Select(note, {2}); note.RecordModification(); note.SetSelectedTransform(-1.5, 2.0, {9, -4});
            note.ApplySelectedTransform(); },
      [&] { note.RotateRight(); },
      [&] { Select(note, {1}); note.EraseSelected(); },
      [&] { note.RotateRight(); },
      [&] { note.RotateLeft(); },
  };
  for (const auto& step : steps) {
    step();
    states.push_back(StrokesOf(note));
    boxes.push_back(boxesOf());
  }
  // The second round undoes steps that were themselves redone, which fails if a redo does not keep
  // the shapes for the next undo.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = states.size() - 1; i > 0; --i) {
      note.Undo();
      ASSERT_EQ(StrokesOf(note), states[i - 1]) << "undo to state " << i - 1;
      ASSERT_EQ(boxesOf(), boxes[i - 1]) << "undo to state " << i - 1;
      ExpectWellFormed(note);
    }
    for (size_t i = 1; i < states.size(); ++i) {
      note.Redo();
      ASSERT_EQ(StrokesOf(note), states[i]) << "redo to state " << i;
      ASSERT_EQ(boxesOf(), boxes[i]) << "redo to state " << i;
    }
  }
}

namespace {

// The selected flags of the strokes alone, in list order; every edit record
// in the list must keep its flag set.
std::vector<bool> StrokeFlags(const Note& note) {
  std::vector<bool> flags;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (dynamic_cast<const Stroke*>(o) != nullptr) {
      flags.push_back(o->m_bSelected);
    } else {
      EXPECT_TRUE(o->m_bSelected) << "edit records keep their flag";
    }
  }
  return flags;
}

// What a new lasso does: these strokes are selected, every other is not.
void SelectStrokes(Note& note, std::initializer_list<int> strokes) {
  // Only strokes are counted and records are skipped with their flags untouched, unlike in Select,
  // where positions include them.
  int n = 0;
  for (DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (dynamic_cast<Stroke*>(o) == nullptr) continue;
    o->m_bSelected = std::find(strokes.begin(), strokes.end(), n) != strokes.end();
    ++n;
  }
}

}  // namespace

// The selection is that of the lasso of the moment: what undo and redo bring
// back never joins it, and a stroke whose old shape comes back keeps the
// flag it has now.
TEST(History, UndoAndRedoLeaveTheSelectionAsTheLassoMadeIt) {
  Note note;
  Write(note, {{0, 0}, {0, 10}, {0, 20}});
  SelectStrokes(note, {0});
  note.RecordModification();
  note.TranslateSelected({5, 0});
  SelectStrokes(note, {1});  // a new lasso round the second stroke
  // The first stroke was selected when its shape was recorded but is not now, so a flag restored
  // along with the shape would show up here.
  note.Undo();
  EXPECT_EQ(StrokesOf(note).front(), (std::vector<Point>{{0, 0}, {10, 0}}));
  EXPECT_EQ(StrokeFlags(note), (std::vector<bool>{false, true, false}));
  note.Redo();
  EXPECT_EQ(StrokesOf(note).front(), (std::vector<Point>{{5, 0}, {15, 0}}));
  EXPECT_EQ(StrokeFlags(note), (std::vector<bool>{false, true, false}));

  // Erased while selected, back unselected under a lasso round another.
  SelectStrokes(note, {0, 2});
  note.EraseSelected();
  // After the erase only the middle stroke is left, so it is number 0 here and number 1 again once
  // the undo brings its neighbours back.
  SelectStrokes(note, {0});
  note.Undo();
  EXPECT_EQ(StrokeFlags(note), (std::vector<bool>{false, true, false}));
  note.Redo();
  // The same check after a redo, since the strokes have now been taken out a second time.
  SelectStrokes(note, {0});
  note.Undo();
  EXPECT_EQ(StrokeFlags(note), (std::vector<bool>{false, true, false}));

  // A stroke taken back and brought back, written selected as every new one.
  Note written;
  Write(written, {{0, 0}, {0, 10}});
  written.Undo();
  // One stroke is left to select. The other was selected when it was undone and must still come
  // back unselected.
  SelectStrokes(written, {0});
  written.Redo();
  EXPECT_EQ(StrokeFlags(written), (std::vector<bool>{true, false}));
}

TEST(Selection, NoteOperationsTouchOnlySelectedObjects) {
  Note note;
  Write(note, {{0, 0}, {0, 50}});
  auto lasso = std::make_unique<Stroke>(Point{-5, -5}, kPen);
  // The lasso is a closed box from (-5, -5) to (20, 5), which holds the whole stroke at y = 0 and
  // none of the one at y = 50.
  for (Point p : {Point{20, -5}, Point{20, 5}, Point{-5, 5}, Point{-5, -5}}) lasso->AddPoint(p);
  note.RecordModification();
  note.SelectByLasso(lasso.get());
  auto objects = ObjectsOf(note.m_pFirst);
  EXPECT_TRUE(objects[0]->m_bSelected);
  EXPECT_FALSE(objects[1]->m_bSelected);
  EXPECT_TRUE(objects[2]->m_bSelected) << "edit records keep their flag";

  // This only stores scale and offset on the selected objects; the points stay as they are until
  // ApplySelectedTransform.
  note.SetSelectedTransform(2.0, 1.0, {3, 0});
  EXPECT_EQ(objects[0]->m_dScaleX, 2.0);
  EXPECT_EQ(objects[0]->m_ptOffset, (Point{3, 0}));
  EXPECT_EQ(objects[1]->m_dScaleX, 1.0);
  note.ApplySelectedTransform();
  note.TranslateSelected({0, 1});
  // (10, 0) is scaled to (20, 0), offset to (23, 0) and then moved to (23, 1).
  EXPECT_EQ(StrokesOf(note), (Ink{{{3, 1}, {23, 1}}, {{0, 50}, {10, 50}}}));
  // Applying resets the scale to 1, so the same transform cannot take effect twice.
  EXPECT_EQ(objects[0]->m_dScaleX, 1.0);

  note.SelectByLasso(nullptr);
  EXPECT_FALSE(objects[0]->m_bSelected);
  EXPECT_TRUE(objects[2]->m_bSelected);
}
