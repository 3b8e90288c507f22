// The selection tool: which strokes a lasso takes, moving, resizing with the
// handles, erasing, and leaving the tool.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "editing_fixture.h"
#include "model/edit_record.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using SelectionTest = EditingTest;

std::vector<bool> SelectedFlags(const Note& note) {
  std::vector<bool> flags;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    flags.push_back(o->m_bSelected);
  }
  return flags;
}

CPoint Centre(const RECT& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

std::vector<Point> Shifted(std::vector<Point> points, int dx, int dy) {
  for (Point& p : points) {
    p = Point{p.x + dx, p.y + dy};
  }
  return points;
}

TEST_F(SelectionTest, ALassoTakesTheStrokesItEnclosesOrCrossesTapsIncluded) {
  AddStroke({{100, 100}});                           // a tap inside
  AddStroke({{20, 100}, {300, 100}});                // only crosses the lasso line
  AddStroke({{80, 80}, {120, 120}});                 // wholly inside
  AddStroke({{300, 300}, {350, 300}});               // far outside
  AddStroke({{20, 20}, {30, 30}, {40, 20}});         // outside, near a corner
  AddStroke({{170, 130}});                           // a tap inside, alone
  Command(ID_TOOLS_SELECT);
  Down(50, 50);
  Move(200, 50);
  // The lasso is drawn on the window as it grows, before any paint.
  int drawn = 0;
  for (int x = 60; x < 190; ++x) drawn += Pixel(x, 50) != kWhite ? 1 : 0;
  EXPECT_GT(drawn, 0);
  Move(200, 150);
  Move(50, 150);
  Up(50, 150);

  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_TRUE(View().m_pSelection->m_bClosed);
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{true, true, true, false, false, true}));
  // A selected tap shows its outline too.
  EXPECT_GT(CountPixels(RECT{160, 120, 180, 140}, CScrivletView::kSelectionColour), 10);
  // The handles were laid out around the closed lasso.
  EXPECT_EQ(View().m_rcHandles[0].right - View().m_rcHandles[0].left, 10);
  EXPECT_LT(View().m_rcHandles[0].right, 50);
  EXPECT_GT(View().m_rcHandles[4].left, 200);
}

// The lasso has a thin pen of its own: after the wide marker its handles
// still hug it, and it is drawn one pixel wide in the selection colour.
TEST_F(SelectionTest, TheLassoKeepsItsOwnThinPenWhateverPenWrites) {
  Command(ID_TOOLS_YELLOWMARKER);
  ASSERT_GE(View().m_pen.width, 30);
  Lasso(100, 100, 200, 160);
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_EQ(View().m_pSelection->m_pen, CScrivletView::kLassoPen);
  EXPECT_EQ(View().m_rcHandles[0], (RECT{89, 89, 99, 99}));
  EXPECT_EQ(View().m_rcHandles[4], (RECT{201, 161, 211, 171}));
  AfxPumpMessagesForTesting();
  // Under the top handles (y 89 to 98) and down to where a wide pen's line
  // would still paint.
  int lasso = 0, other = 0;
  for (int x = 110; x < 190; ++x) {
    for (int y = 99; y <= 106; ++y) {
      const COLORREF c = Pixel(x, y);
      if (c == CScrivletView::kSelectionColour) {
        ++lasso;
        EXPECT_EQ(y, 100) << x;
      } else if (c != kWhite) {
        ++other;
      }
    }
  }
  EXPECT_GT(lasso, 30);  // dashed: about half of the 80 pixels
  EXPECT_LT(lasso, 80);
  EXPECT_EQ(other, 0);

  // So has the lasso that Select all puts round the ink.
  AddStroke({{300, 300}, {340, 340}});
  Command(ID_TOOLS_YELLOWMARKER);
  Command(ID_EDIT_SELECT_ALL);
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_EQ(View().m_pSelection->m_pen, CScrivletView::kLassoPen);
}

TEST_F(SelectionTest, ALassoAroundNothingStillMovesAndErasesAsUndoSteps) {
  AddStroke({{300, 300}, {350, 300}});
  Lasso(50, 50, 150, 150);
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_TRUE(View().m_pSelection->m_bClosed);
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{false}));

  Doc().SetModifiedFlag(FALSE);
  Down(100, 100);
  EXPECT_TRUE(View().m_bMovingSelection);
  Move(110, 100);
  EXPECT_TRUE(Doc().IsModified());
  ASSERT_EQ(Count(TheNote().m_pFirst), 2);
  EXPECT_NE(dynamic_cast<const ModifyRecord*>(TheNote().m_pLast), nullptr);
  Up(110, 100);

  // Edit records never lose their selected flag, so the erase takes the
  // empty move's record along with it.
  Command(ID_EDIT_ERASE);
  EXPECT_EQ(View().m_pSelection, nullptr);
  EXPECT_NE(dynamic_cast<const EraseRecord*>(TheNote().m_pLast), nullptr);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), (std::vector<Point>{{300, 300}, {350, 300}}));
  Command(ID_EDIT_UNDO);
  EXPECT_NE(dynamic_cast<const ModifyRecord*>(TheNote().m_pLast), nullptr);
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
}

// A press and lift inside the lasso, or on a handle, without a move changes
// nothing: no undo step, no modified flag, and what Redo would bring back
// stays.
// Nothing scrolls above or left of the paper's corner, so a move stops with
// the ink there and follows the stylus again once it comes back.
TEST_F(SelectionTest, AMoveStopsAtThePapersTopAndLeftEdges) {
  const struct {
    CPoint via;
    CPoint to;
    Point shift;  // of the stroke's box; -1: its box reaches the edge
  } cases[] = {{{95, 105}, {70, 90}, {-50, -30}},
               {{-100, 120}, {-300, 120}, {-1, 0}},
               {{130, -100}, {140, -400}, {20, -1}},
               {{-100, -100}, {-300, -400}, {-1, -1}},
               {{-300, -400}, {70, 90}, {-50, -30}}};  // out and back: the ink follows again
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    View().GetDocument()->SetModifiedFlag(FALSE);  // a new note without asking
    Command(ID_FILE_NEW);
    AddStroke({{100, 100}, {140, 130}}, 4);
    const DrawObject* stroke = TheNote().m_pFirst;
    ASSERT_NE(stroke, nullptr);
    const Point before{stroke->OuterLeft(), stroke->OuterTop()};
    const Size size{stroke->OuterRight() - before.x, stroke->OuterBottom() - before.y};
    Lasso(80, 80, 160, 150);
    ASSERT_TRUE(stroke->m_bSelected);
    Down(120, 120);
    Move(c.via.x, c.via.y);
    Move(c.to.x, c.to.y);
    Up(c.to.x, c.to.y);
    const Point expected{c.shift.x == -1 ? 0 : before.x + c.shift.x, c.shift.y == -1 ? 0 : before.y + c.shift.y};
    EXPECT_EQ((Point{stroke->OuterLeft(), stroke->OuterTop()}), expected);
    EXPECT_EQ((Size{stroke->OuterRight() - stroke->OuterLeft(), stroke->OuterBottom() - stroke->OuterTop()}), size);
  }
}

TEST_F(SelectionTest, APressAndLiftWithoutAMoveIsNoUndoStep) {
  AddStroke({{80, 80}, {120, 120}});
  AddStroke({{300, 300}, {340, 340}});
  Command(ID_EDIT_UNDO);
  ASSERT_NE(TheNote().m_pRedoFirst, nullptr);
  Lasso(50, 50, 150, 150);
  Doc().SetModifiedFlag(FALSE);
  const CPoint handle = Centre(View().m_rcHandles[4]);
  for (const CPoint at : {CPoint(100, 100), handle}) {
    Down(at.x, at.y);
    ASSERT_TRUE(View().m_bMovingSelection || View().m_bResizingSelection);
    Up(at.x, at.y);
    EXPECT_EQ(Count(TheNote().m_pFirst), 1) << at.x;
    EXPECT_FALSE(Doc().IsModified()) << at.x;
  }
  Command(ID_EDIT_REDO);
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{300, 300}, {340, 340}}));
}

// The selection belongs to its note: a new note and an opened one, with
// ink where the lasso was, come up with nothing selected and no lasso, and
// Erase selection leaves their ink alone.
TEST_F(SelectionTest, NewAndOpenDropTheSelection) {
  const std::filesystem::path path = m_notes / "other.qin";
  {
    Note other;
    other.BeginStroke({90, 90}, PenStyle{2, 0, 0});
    other.AddPointToLast({110, 110});
    other.BeginStroke({400, 400}, PenStyle{2, 0, 0});
    other.AddPointToLast({420, 420});
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    other.Store(ar, 3);
    ar.Close();
    file.Close();
  }
  for (const bool bOpen : {false, true}) {
    AddStroke({{80, 80}, {120, 120}});
    Lasso(50, 50, 150, 150);
    ASSERT_NE(View().m_pSelection, nullptr);
    ASSERT_TRUE(bOpen ? Doc().OnOpenDocument(path.u16string().c_str()) : Doc().OnNewDocument());
    AfxPumpMessagesForTesting();
    EXPECT_EQ(View().m_pSelection, nullptr) << bOpen;
    EXPECT_EQ(SelectedFlags(TheNote()), std::vector<bool>(bOpen ? 2 : 0, false)) << bOpen;
    EXPECT_EQ(CountPixels(RECT{40, 40, 160, 160}, CScrivletView::kSelectionColour), 0) << bOpen;
    Command(ID_EDIT_ERASE);
    EXPECT_EQ(Count(TheNote().m_pFirst), bOpen ? 2 : 0) << bOpen;
    // A press where the lasso was starts a new one instead of a move.
    Down(100, 100);
    EXPECT_FALSE(View().m_bMovingSelection) << bOpen;
    Up(100, 100);
  }
}

// A stylus-down outside the lasso and its handles starts a new lasso.
TEST_F(SelectionTest, ADownElsewhereDropsTheSelectionForANewLasso) {
  AddStroke({{80, 80}, {120, 120}});
  AddStroke({{300, 300}, {340, 340}});
  Lasso(50, 50, 150, 150);
  ASSERT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{true, false}));
  Down(260, 260);
  // A new lasso: open, holding only the point of the stylus-down.
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_FALSE(View().m_pSelection->m_bClosed);
  EXPECT_EQ(PointsOf(View().m_pSelection), (std::vector<Point>{{260, 260}}));
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{false, false}));
  Move(380, 260);
  Move(380, 380);
  Move(260, 380);
  Up(260, 380);
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{false, true}));
}

// A drag repaints through the buffer even with buffering off, which it then
// leaves off; the lift repaints nothing more.
TEST_F(SelectionTest, MovingRepaintsTheSelectionAtItsNewPlace) {
  AddStroke({{100, 100}, {140, 100}}, 4);
  View().RedrawNow();
  Lasso(80, 80, 160, 120);
  AfxPumpMessagesForTesting();
  ASSERT_EQ(Pixel(120, 100), 0x00800000u);
  ASSERT_FALSE(View().m_bDoubleBuffer);
  Down(120, 110);
  Move(170, 150);
  EXPECT_FALSE(View().m_bDoubleBuffer);
  // The buffer holds 16-bit colours, so the ink is only nearly the pen's.
  EXPECT_NE(Pixel(170, 140), kWhite);
  EXPECT_EQ(Pixel(120, 100), kWhite);
  Smudge(RECT{120, 95, 130, 105}, 0x000000FF);
  Up(170, 150);
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Pixel(125, 100), 0x000000FFu);
}

// A move step draws the whole view once and leaves nothing for a paint:
// what it shows is a full redraw's picture, and it stays until the next step.
TEST_F(SelectionTest, AMoveStepDrawsTheViewOnceAndLeavesNoPaint) {
  TheNote().m_nPaper = 3;
  AddStroke({{100, 100}, {140, 100}}, 4);
  AddStroke({{300, 200}, {340, 260}}, 4);
  View().RedrawNow();
  Lasso(80, 80, 160, 120);
  AfxPumpMessagesForTesting();
  Down(120, 110);
  Move(151, 137);
  RECT update{};
  EXPECT_FALSE(View().GetUpdateRect(&update, FALSE)) << "a paint is left queued";
  const RECT client{0, 0, 400, 300};
  std::vector<COLORREF> shown;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) shown.push_back(Pixel(x, y));
  Smudge(RECT{360, 10, 370, 20}, 0x000000FF);
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Pixel(365, 15), 0x000000FFu) << "the view was drawn a second time";

  // The step draws through the 16-bit buffer; so does this redraw.
  View().m_bDoubleBuffer = TRUE;
  View().RedrawNow();
  AfxPumpMessagesForTesting();
  View().m_bDoubleBuffer = FALSE;
  int differing = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x)
      differing += Pixel(x, y) != shown[size_t(y - client.top) * 400 + size_t(x - client.left)];
  EXPECT_EQ(differing, 0) << "the step's picture is not the full redraw's";
  Up(151, 137);
}

// A zoom change with the stylus still dragging the selection ends the drag
// with what it moved: the selection stays where it was put, the rest of the
// gesture moves nothing, and Undo takes back that one step.
TEST_F(SelectionTest, AZoomChangeDuringADragEndsIt) {
  const std::vector<Point> ink{{100, 100}, {140, 120}};
  AddStroke(ink);
  for (UINT zoom : {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOM200, ID_VIEW_ZOOM50}) {
    View().DropSelection();
    View().SetZoom(1.0, 0, 0);
    Lasso(80, 80, 160, 140);
    ASSERT_NE(View().m_pSelection, nullptr) << zoom;
    Down(120, 110);
    ASSERT_TRUE(View().m_bMovingSelection) << zoom;
    Move(130, 115);
    ASSERT_EQ(PointsOf(TheNote().m_pFirst), Shifted(ink, 10, 5)) << zoom;
    const Rect lasso = View().m_pSelection->m_rcBounds;
    Command(zoom);
    EXPECT_FALSE(View().m_bMovingSelection) << zoom;
    Move(140, 125);
    Move(60, 40);
    Up(60, 40);
    EXPECT_EQ(PointsOf(TheNote().m_pFirst), Shifted(ink, 10, 5)) << zoom;
    ASSERT_NE(View().m_pSelection, nullptr) << zoom;
    EXPECT_EQ(View().m_pSelection->m_rcBounds, lasso) << zoom;
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(PointsOf(TheNote().m_pFirst), ink) << zoom;
  }
}

struct MoveCase {
  double zoom;
  int step;   // client pixels per move message, right and down (or left and up)
  int moves;
  int shift;  // expected note units in all, on both axes
};

class SelectionMoveTest : public EditingTest, public ::testing::WithParamInterface<MoveCase> {};

// The whole drag is converted from the stylus-down anchor and rounded once,
// so the selection follows the stylus in every direction at every zoom.
TEST_P(SelectionMoveTest, TheSelectionFollowsTheStylusAndTheLassoFollowsUndoAndRedo) {
  const MoveCase& c = GetParam();
  const std::vector<Point> inside{{100, 100}, {140, 120}};
  const std::vector<Point> outside{{300, 100}, {340, 120}};
  AddStroke(inside);
  AddStroke(outside);
  View().SetZoom(c.zoom, 0, 0);
  ASSERT_DOUBLE_EQ(View().m_dZoom, c.zoom);
  auto client = [&](int v) { return int(v * c.zoom); };
  Lasso(client(80), client(80), client(160), client(140));
  const Rect lassoBefore = View().m_pSelection->m_rcBounds;

  Doc().SetModifiedFlag(FALSE);
  const CPoint start(client(120), client(110));
  Down(start.x, start.y);
  ASSERT_TRUE(View().m_bMovingSelection);
  for (int i = 1; i <= c.moves; ++i) {
    Move(start.x + i * c.step, start.y + i * c.step);
  }
  Up(start.x + c.moves * c.step, start.y + c.moves * c.step);
  EXPECT_FALSE(View().m_bMovingSelection);
  EXPECT_EQ(Doc().IsModified(), c.shift != 0);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), Shifted(inside, c.shift, c.shift));
  EXPECT_EQ(PointsOf(TheNote().m_pFirst->m_pNext), outside);
  const Rect moved = View().m_pSelection->m_rcBounds;
  EXPECT_EQ(moved.left - lassoBefore.left, c.shift);
  EXPECT_EQ(moved.top - lassoBefore.top, c.shift);

  if (c.shift == 0) return;
  // The lasso goes back and forth with the strokes it holds.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), inside);
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_EQ(View().m_pSelection->m_rcBounds, lassoBefore);
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{true, false}));
  Command(ID_EDIT_REDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), Shifted(inside, c.shift, c.shift));
  ASSERT_NE(View().m_pSelection, nullptr);
  EXPECT_EQ(View().m_pSelection->m_rcBounds, moved);
}

INSTANTIATE_TEST_SUITE_P(Steps, SelectionMoveTest,
                         ::testing::Values(MoveCase{1.0, -1, 40, -40}, MoveCase{1.0, 1, 3, 3},
                                           MoveCase{1.0, -2, 20, -40}, MoveCase{1.0, 7, 2, 14},
                                           MoveCase{2.0, 1, 9, 5}, MoveCase{2.0, -1, 9, -4},
                                           MoveCase{2.0, -1, 1, 0}, MoveCase{2.0, 3, 2, 3},
                                           MoveCase{0.5, 3, 2, 12}, MoveCase{0.5, -1, 3, -6}),
                         [](const auto& p) {
                           const MoveCase& c = p.param;
                           return "Zoom" + std::to_string(int(c.zoom * 100)) + "Step" +
                                  (c.step < 0 ? "Minus" : "") + std::to_string(std::abs(c.step)) + "Times" +
                                  std::to_string(c.moves);
                         });

// What undo and redo bring back under a lasso stays out of it, so the next
// move takes only the lasso's strokes; a step that takes away all the ink
// of the selection takes the lasso with it.
TEST_F(SelectionTest, TheLassoKeepsOnlyItsOwnInkThroughUndoAndRedo) {
  const std::vector<Point> held{{100, 100}, {140, 120}};
  const std::vector<Point> away{{100, 300}, {140, 320}};
  AddStroke(held);
  Write({CPoint(away[0].x, away[0].y), CPoint(away[1].x, away[1].y)});
  Command(ID_EDIT_UNDO);
  Lasso(80, 80, 160, 140);
  Command(ID_EDIT_REDO);
  ASSERT_EQ(Count(TheNote().m_pFirst), 2);
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{true, false}));

  Down(120, 110);
  Move(130, 120);
  Up(130, 120);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), Shifted(held, 10, 10));
  EXPECT_EQ(PointsOf(At(TheNote().m_pFirst, 1)), away);

  // A lasso round the second stroke alone; undoing that stroke away leaves
  // the lasso nothing to hold.
  Command(ID_EDIT_UNDO);
  Command(ID_EDIT_UNDO);
  ASSERT_EQ(Count(TheNote().m_pFirst), 1);
  Command(ID_EDIT_REDO);
  Lasso(80, 280, 160, 340);
  ASSERT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{false, true}));
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(View().m_pSelection, nullptr);
  EXPECT_EQ(Count(TheNote().m_pFirst), 1);
}

// Stroke and lasso for the handle drags: the lasso's outer box (its bounds
// grown by its pen width, 1) is (279, 279)-(361, 341), 82 by 62.
class SelectionResizeTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    AddStroke(m_stroke);
    Lasso(280, 280, 360, 340);
    ASSERT_NE(View().m_pSelection, nullptr);
    ASSERT_EQ(View().m_pSelection->OuterLeft(), 279);
    ASSERT_EQ(View().m_pSelection->OuterBottom(), 341);
  }
  const std::vector<Point> m_stroke{{300, 300}, {340, 320}};
};

TEST_F(SelectionResizeTest, TheTopLeftHandleDoublesTheBoxAboutTheBottomRightCorner) {
  const CPoint handle = Centre(View().m_rcHandles[0]);
  Doc().SetModifiedFlag(FALSE);
  Down(handle.x, handle.y);
  ASSERT_TRUE(View().m_bResizingSelection);
  EXPECT_EQ(View().m_nHandle, 0);
  EXPECT_FALSE(Doc().IsModified());
  Move(230, 240);
  EXPECT_TRUE(Doc().IsModified());
  // 82 left and 62 up from the press: twice as wide and high.
  Move(handle.x - 82, handle.y - 62);
  // Pending until the lift: the points have not moved yet.
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), m_stroke);
  EXPECT_DOUBLE_EQ(TheNote().m_pFirst->m_dScaleX, 2.0);
  EXPECT_DOUBLE_EQ(TheNote().m_pFirst->m_dScaleY, 2.0);
  Up(handle.x - 82, handle.y - 62);
  EXPECT_FALSE(View().m_bResizingSelection);

  // x' = 2x + ox, y' = 2y + oy with the offsets 361 - 2 * 361 and
  // 341 - 2 * 341: the bottom right corner stays where it was.
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), (std::vector<Point>{{239, 259}, {319, 299}}));
  EXPECT_DOUBLE_EQ(TheNote().m_pFirst->m_dScaleX, 1.0);
  const Rect lasso = View().m_pSelection->m_rcBounds;
  EXPECT_EQ(lasso, (Rect{199, 219, 359, 339}));

  // Undo shrinks the lasso back round the stroke, to within the unit that
  // the rounding of the resized points loses.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), m_stroke);
  ASSERT_NE(View().m_pSelection, nullptr);
  const Rect back = View().m_pSelection->m_rcBounds;
  EXPECT_NEAR(back.left, 280, 1);
  EXPECT_NEAR(back.top, 280, 1);
  EXPECT_NEAR(back.right, 360, 1);
  EXPECT_NEAR(back.bottom, 340, 1);
  Command(ID_EDIT_REDO);
  const Rect again = View().m_pSelection->m_rcBounds;
  EXPECT_NEAR(again.left, lasso.left, 2);
  EXPECT_NEAR(again.top, lasso.top, 2);
  EXPECT_NEAR(again.right, lasso.right, 2);
  EXPECT_NEAR(again.bottom, lasso.bottom, 2);
}

// Dragging the right handle across the left edge mirrors the selection; the
// mirrored lasso can still be grabbed to move it.
TEST_F(SelectionResizeTest, AHandleDraggedAcrossTheOppositeEdgeMirrors) {
  const CPoint handle = Centre(View().m_rcHandles[3]);
  Down(handle.x, handle.y);
  ASSERT_EQ(View().m_nHandle, 3);
  // The right edge 82 to the left of the left one: scale -1, x' = -x + 558.
  Move(handle.x - 164, handle.y);
  Up(handle.x - 164, handle.y);
  // Exactly where the mirror about x = 279 puts them, the lasso's box in order.
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), (std::vector<Point>{{258, 300}, {218, 320}}));
  EXPECT_EQ(View().m_pSelection->m_rcBounds, (Rect{198, 280, 278, 340}));
  const Rect stroke = TheNote().m_pFirst->m_rcBounds;
  EXPECT_LE(stroke.left, stroke.right);
  EXPECT_EQ(stroke.left, 218);

  Down(238, 310);
  EXPECT_TRUE(View().m_bMovingSelection);
  Move(248, 310);
  Up(248, 310);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), (std::vector<Point>{{268, 300}, {228, 320}}));
}

struct HandleGrabCase {
  double zoom;
  int handle;
};

class HandleGrabTest : public EditingTest, public ::testing::WithParamInterface<HandleGrabCase> {};

// The stylus takes a handle at the middle of its square, a few pixels off the
// edges it drags. Those edges then move exactly as far as the stylus has from
// the press, from the first pixel on, and the others stay.
TEST_P(HandleGrabTest, TheDraggedEdgesMoveAsTheStylusMovesFromThePress) {
  const HandleGrabCase c = GetParam();
  View().SetZoom(c.zoom, 0, 0);
  AddStroke({{int(300 / c.zoom), int(300 / c.zoom)}, {int(340 / c.zoom), int(320 / c.zoom)}});
  Lasso(280, 280, 360, 340);
  ASSERT_NE(View().m_pSelection, nullptr);
  const Stroke& lasso = *View().m_pSelection;
  const double start[4] = {double(lasso.OuterLeft()), double(lasso.OuterTop()), double(lasso.OuterRight()),
                           double(lasso.OuterBottom())};
  const bool dragsLeft = c.handle == 0 || c.handle == 6 || c.handle == 7;
  const bool dragsTop = c.handle <= 2;
  const bool dragsRight = c.handle >= 2 && c.handle <= 4;
  const bool dragsBottom = c.handle >= 4 && c.handle <= 6;

  const CPoint press = Centre(View().m_rcHandles[c.handle]);
  Down(press.x, press.y);
  ASSERT_EQ(View().m_nHandle, c.handle);
  // Pixels moved, right and down; whole note units at every zoom here.
  const int scale = c.zoom == 2.0 ? 2 : 1;
  for (const CPoint d : {CPoint(scale, scale), CPoint(-10 * scale, 6 * scale), CPoint(0, 0)}) {
    SCOPED_TRACE(testing::Message() << "moved " << d.x << ", " << d.y);
    Move(press.x + d.x, press.y + d.y);
    const double dx = d.x / c.zoom;
    const double dy = d.y / c.zoom;
    const double sx = lasso.m_dScaleX;
    const double sy = lasso.m_dScaleY;
    const Point o = lasso.m_ptOffset;
    // Where the pending transform puts each edge of the start box; the
    // offset is rounded to whole units.
    EXPECT_NEAR(sx * start[0] + o.x, start[0] + (dragsLeft ? dx : 0.0), 0.51);
    EXPECT_NEAR(sy * start[1] + o.y, start[1] + (dragsTop ? dy : 0.0), 0.51);
    EXPECT_NEAR(sx * start[2] + o.x, start[2] + (dragsRight ? dx : 0.0), 0.51);
    EXPECT_NEAR(sy * start[3] + o.y, start[3] + (dragsBottom ? dy : 0.0), 0.51);
  }
  Up(press.x, press.y);
}

INSTANTIATE_TEST_SUITE_P(ZoomsAndHandles, HandleGrabTest,
                         ::testing::ValuesIn([] {
                           std::vector<HandleGrabCase> cases;
                           for (const double zoom : {0.5, 1.0, 2.0}) {
                             for (int handle = 0; handle < 8; ++handle) cases.push_back({zoom, handle});
                           }
                           return cases;
                         }()));

// Around a tiny lasso the squares overlap; where they do, the higher index
// wins, so the left handle beats the top-left one.
TEST_F(SelectionTest, OverlappingHandlesPreferTheHigherIndex) {
  Lasso(200, 200, 201, 201);
  ASSERT_NE(View().m_pSelection, nullptr);
  RECT handles[8];
  std::copy(std::begin(View().m_rcHandles), std::end(View().m_rcHandles), handles);
  auto hits = [](const RECT& r, int x, int y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
  };
  int overlaps = 0;
  bool leftOverTopLeft = false;
  for (int y = handles[0].top; y <= handles[6].bottom; ++y) {
    for (int x = handles[0].left; x <= handles[2].right; ++x) {
      int highest = -1;
      int hitsHere = 0;
      for (int i = 0; i < 8; ++i) {
        if (hits(handles[i], x, y)) {
          highest = i;
          ++hitsHere;
        }
      }
      if (hitsHere < 2) continue;
      ++overlaps;
      leftOverTopLeft = leftOverTopLeft || (highest == 7 && hits(handles[0], x, y));
      Down(x, y);
      EXPECT_EQ(View().m_nHandle, highest) << x << ", " << y;
      EXPECT_TRUE(View().m_bResizingSelection);
      Up(x, y);
    }
  }
  EXPECT_GT(overlaps, 0);
  EXPECT_TRUE(leftOverTopLeft);
}

// Three strokes in rows; the lasso takes row `erased`.
class SelectionEraseTest : public EditingTest, public ::testing::WithParamInterface<int> {
 protected:
  static std::vector<Point> Row(int i) { return {{60, 60 + 60 * i}, {200, 60 + 60 * i}}; }
};

TEST_P(SelectionEraseTest, ErasingIsOneStepThatUndoAndRedoTakeBackAndForth) {
  const int erased = GetParam();
  for (int i = 0; i < 3; ++i) {
    AddStroke(Row(i));
  }
  Lasso(40, 40 + 60 * erased, 220, 80 + 60 * erased);
  Doc().SetModifiedFlag(FALSE);
  Command(ID_EDIT_ERASE);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(View().m_pSelection, nullptr);
  std::vector<std::vector<Point>> kept;
  for (int i = 0; i < 3; ++i) {
    if (i != erased) kept.push_back(Row(i));
  }
  auto strokes = [&] {
    std::vector<std::vector<Point>> rows;
    for (const DrawObject* o = TheNote().m_pFirst; o != nullptr; o = o->m_pNext) {
      if (dynamic_cast<const Stroke*>(o) != nullptr) rows.push_back(PointsOf(o));
    }
    return rows;
  };
  EXPECT_EQ(strokes(), kept);

  Command(ID_EDIT_UNDO);
  EXPECT_EQ(strokes(), (std::vector<std::vector<Point>>{Row(0), Row(1), Row(2)}));
  Command(ID_EDIT_REDO);
  EXPECT_EQ(strokes(), kept);
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, SelectionEraseTest, ::testing::Values(0, 1, 2));

TEST_F(SelectionTest, EraseWithoutALassoDoesNothing) {
  AddStroke({{60, 60}, {200, 60}});
  Doc().SetModifiedFlag(FALSE);
  Command(ID_EDIT_ERASE);
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Count(TheNote().m_pFirst), 1);
}

TEST_F(SelectionTest, TheDeleteKeyErasesTheSelection) {
  AddStroke({{80, 80}, {120, 120}});
  Lasso(50, 50, 150, 150);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(View().GetHostWidget(), &press);
  EXPECT_EQ(View().m_pSelection, nullptr);
  EXPECT_NE(dynamic_cast<const EraseRecord*>(TheNote().m_pLast), nullptr);
  EXPECT_EQ(TheNote().m_pFirst, TheNote().m_pLast);
}

// The selection tool is reachable from the Edit menu and the toolbar.
TEST_F(SelectionTest, TheEditMenuAndTheToolbarReachTheSelectionCommands) {
  EXPECT_NE(Frame().GetMenu()->GetMenuState(ID_TOOLS_SELECT, MF_BYCOMMAND), UINT(-1));
  EXPECT_NE(Frame().GetMenu()->GetMenuState(ID_EDIT_ERASE, MF_BYCOMMAND), UINT(-1));
  ASSERT_TRUE(Frame().m_wndCommandBar.ClickButtonForTesting(ID_TOOLS_SELECT));
  AfxPumpMessagesForTesting();
  EXPECT_TRUE(View().m_bSelectTool);
  EXPECT_TRUE(MenuChecked(ID_TOOLS_SELECT));
}

class SelectionLeaveTest : public EditingTest, public ::testing::WithParamInterface<UINT> {};

// Every pen, the marker and the custom pen too, ends the selection tool,
// clears the lasso from the window and takes the check off Select.
TEST_P(SelectionLeaveTest, EveryPenEndsTheSelectionTool) {
  AddStroke({{80, 80}, {120, 120}});
  Lasso(50, 50, 150, 150);
  AfxPumpMessagesForTesting();
  auto lassoPixels = [&] {
    int n = 0;
    for (int x = 55; x < 145; ++x) n += Pixel(x, 50) != kWhite ? 1 : 0;
    return n;
  };
  ASSERT_GT(lassoPixels(), 0);
  ASSERT_TRUE(MenuChecked(ID_TOOLS_SELECT));

  CDialog::SetModalHookForTesting([](CDialog& d) { d.EndDialog(IDCANCEL); });
  Command(GetParam());
  AfxPumpMessagesForTesting();
  EXPECT_FALSE(View().m_bSelectTool);
  EXPECT_EQ(View().m_pSelection, nullptr);
  EXPECT_EQ(lassoPixels(), 0);
  EXPECT_FALSE(MenuChecked(ID_TOOLS_SELECT));
  EXPECT_EQ(SelectedFlags(TheNote()), (std::vector<bool>{false}));
}

INSTANTIATE_TEST_SUITE_P(Pens, SelectionLeaveTest,
                         ::testing::Values(ID_TOOLS_BLUEPEN, ID_TOOLS_REDPEN, ID_TOOLS_PENCIL, ID_TOOLS_CUSTOMPEN,
                                           ID_TOOLS_YELLOWMARKER),
                         [](const auto& p) { return "Command" + std::to_string(p.param); });

}  // namespace
