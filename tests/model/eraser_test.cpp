// The eraser's hit test and its drags: which strokes a path takes, and the one
// undo step that brings all of them back.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "model/edit_record.h"
#include "model/path_eraser.h"
#include "model/path_hit_test.h"
#include "model_test_util.h"

namespace {

using Ink = std::vector<std::vector<Point>>;

TEST(EraserHitTest, InkWithinTheRadiusOfThePath) {
  const std::unique_ptr<Stroke> line(MakeStroke({{0, 0}, {100, 0}}, PenStyle{2, 0, 0}));
  const std::unique_ptr<Stroke> marker(MakeStroke({{0, 0}, {100, 0}}, PenStyle{60, 0, 1}));
  const std::unique_ptr<Stroke> dot(MakeStroke({{10, 10}}, PenStyle{4, 0, 0}));
  const std::unique_ptr<Stroke> diagonal(MakeStroke({{0, 0}, {100, 100}}, PenStyle{2, 0, 0}));
  const struct {
    const Stroke* stroke;
    Point a, b;
    double radius;
    bool near;
  } cases[] = {
      {line.get(), {50, -20}, {50, 20}, 6, true},    // crosses it
      {line.get(), {-30, 7}, {130, 7}, 6, true},     // alongside, at radius + half the width
      {line.get(), {-30, 8}, {130, 8}, 6, false},    // one unit further
      {line.get(), {107, 0}, {107, 0}, 6, true},     // a tap beyond its end
      {line.get(), {108, 0}, {108, 0}, 6, false},
      {line.get(), {50, 3}, {50, 3}, 2.0, true},     // a small radius, as at a high zoom
      {line.get(), {50, 3}, {50, 3}, 1.9, false},
      {line.get(), {150, 0}, {120, 0}, 6, false},    // in line with it, beyond its end
      {line.get(), {150, 0}, {106, 0}, 6, true},
      {marker.get(), {0, 36}, {100, 36}, 6, true},   // a wide marker from its edge
      {marker.get(), {0, 37}, {100, 37}, 6, false},
      {dot.get(), {0, 18}, {20, 18}, 6, true},       // a stroke of one point
      {dot.get(), {0, 19}, {20, 19}, 6, false},
      {diagonal.get(), {90, 10}, {90, 10}, 6, false},  // inside its box, far from its line
      {diagonal.get(), {60, 40}, {40, 60}, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrokeNearSegment(*c.stroke, c.a, c.b, c.radius), c.near)
        << c.a << "-" << c.b << " radius " << c.radius << " width " << c.stroke->m_pen.width;
  }
}

// A mirror puts the box back in order; a box with its edges swapped (as
// older code left them) still counts.
TEST(EraserHitTest, AMirroredBoxStillCounts) {
  const std::unique_ptr<Stroke> s(MakeStroke({{10, 0}, {50, 0}}));
  s->m_dScaleX = -1.0;
  s->ApplyTransform();  // points (-10, 0)-(-50, 0)
  EXPECT_EQ(s->m_rcBounds, (Rect{-50, 0, -10, 0}));
  EXPECT_TRUE(StrokeNearSegment(*s, {-30, 5}, {-30, 5}, 6));
  std::swap(s->m_rcBounds.left, s->m_rcBounds.right);
  EXPECT_TRUE(StrokeNearSegment(*s, {-30, 5}, {-30, 5}, 6));
}

// Five horizontal strokes 20 units apart, an erase record among them.
class EraserDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int y : {0, 20, 40}) Write(y);
    note.m_pFirst->m_bSelected = false;
    At(1)->m_bSelected = false;
    At(2)->m_bSelected = false;
    note.EraseSelected();  // nothing selected: an empty step at position 3
    for (int y : {60, 80}) Write(y);
  }
  void Write(int y) {
    note.BeginStroke({0, y}, kPen);
    note.AddPointToLast({100, y});
  }
  DrawObject* At(int i) { return ObjectsOf(note.m_pFirst)[size_t(i)]; }
  static Ink Lines(std::initializer_list<int> ys) {
    Ink ink;
    for (int y : ys) ink.push_back({{0, y}, {100, y}});
    return ink;
  }
  Note note;
};

TEST_F(EraserDrag, TakesExactlyTheStrokesNearItsPathAndOneUndoBringsThemBack) {
  const std::vector<DrawObject*> before = ObjectsOf(note.m_pFirst);
  PathEraser eraser(note);
  std::vector<Rect> boxes;
  // Down the right end, crossing 60 and 80 and passing 9 units from 40 ...
  EXPECT_EQ(eraser.EraseAlong({150, 49}, {150, 49}, 6, boxes), 0);
  EXPECT_EQ(eraser.EraseAlong({150, 49}, {95, 65}, 6, boxes), 1);
  EXPECT_EQ(eraser.EraseAlong({95, 65}, {95, 95}, 6, boxes), 1);
  // ... then back up, past the end of 40, across 20 and then 0, which stand
  // before those.
  EXPECT_EQ(eraser.EraseAlong({95, 95}, {130, 10}, 2, boxes), 0);
  EXPECT_EQ(eraser.EraseAlong({130, 10}, {50, 30}, 2, boxes), 1);
  EXPECT_EQ(eraser.EraseAlong({50, 30}, {50, -5}, 2, boxes), 1);
  EXPECT_EQ(StrokesOf(note), Lines({40}));
  EXPECT_EQ(boxes, (std::vector<Rect>{{-2, 58, 102, 62}, {-2, 78, 102, 82}, {-2, 18, 102, 22}, {-2, -2, 102, 2}}));
  EXPECT_NE(dynamic_cast<EraseRecord*>(note.m_pLast), nullptr);

  note.Undo();
  EXPECT_EQ(ObjectsOf(note.m_pFirst), before);  // every object in its place, the empty step too
  note.Redo();
  EXPECT_EQ(StrokesOf(note), Lines({40}));
  note.Undo();
  EXPECT_EQ(ObjectsOf(note.m_pFirst), before);
}

TEST_F(EraserDrag, ADragThatErasesNothingLeavesNoStep) {
  note.Undo();  // something to redo
  DrawObject* const last = note.m_pLast;
  PathEraser eraser(note);
  std::vector<Rect> boxes;
  EXPECT_EQ(eraser.EraseAlong({0, 10}, {100, 10}, 6, boxes), 0);
  EXPECT_EQ(note.m_pLast, last);
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(note.m_pRedoFirst, nullptr);

  // The first stroke erased is a new step, which empties the redo list.
  EXPECT_EQ(eraser.EraseAlong({0, 10}, {0, 30}, 6, boxes), 1);
  EXPECT_EQ(note.m_pRedoFirst, nullptr);
}

TEST_F(EraserDrag, AnUndoDuringTheDragStartsANewStep) {
  PathEraser eraser(note);
  std::vector<Rect> boxes;
  eraser.EraseAlong({50, 75}, {50, 85}, 6, boxes);
  note.Undo();
  EXPECT_EQ(StrokesOf(note), Lines({0, 20, 40, 60, 80}));
  eraser.EraseAlong({50, 0}, {50, 0}, 6, boxes);
  EXPECT_EQ(StrokesOf(note), Lines({20, 40, 60, 80}));
  note.Undo();
  EXPECT_EQ(StrokesOf(note), Lines({0, 20, 40, 60, 80}));
  note.Redo();  // only the step of after the undo
  EXPECT_EQ(StrokesOf(note), Lines({20, 40, 60, 80}));
}

}  // namespace
