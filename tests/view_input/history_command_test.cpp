// The Undo and Redo commands of the view: the note's step, the modified
// flag, the redraw and the end of any auto scroll.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// Three strokes one above the other; y is where stroke i runs.
int RowOf(int i) { return 60 + 60 * i; }

class HistoryCommandTest : public InputTest {
 protected:
  void WriteRow(int i) { Write({{40, RowOf(i)}, {240, RowOf(i)}}); }
  // Which rows the window shows after the pending paints.
  std::vector<bool> Shown() {
    AfxPumpMessagesForTesting();
    std::vector<bool> rows;
    for (int i = 0; i < 4; ++i) {
      rows.push_back(Pixel(140, RowOf(i)) == kBlueInk);
    }
    return rows;
  }
};

TEST_F(HistoryCommandTest, UndoAndRedoStepThroughTheStrokesAndWritingEndsRedo) {
  WriteRow(0);
  WriteRow(1);
  WriteRow(2);
  Doc().SetModifiedFlag(FALSE);
  Command(ID_EDIT_UNDO);
  Command(ID_EDIT_UNDO);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Count(TheNote().m_pFirst), 1);
  EXPECT_EQ(Count(TheNote().m_pRedoFirst), 2);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));

  Doc().SetModifiedFlag(FALSE);
  Command(ID_EDIT_REDO);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));

  WriteRow(3);
  EXPECT_EQ(TheNote().m_pRedoFirst, nullptr);
  Command(ID_EDIT_REDO);
  EXPECT_EQ(Count(TheNote().m_pFirst), 3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, true}));
}

// An undo in the middle of a stroke takes that stroke; the moves after it
// start a new stroke and leave the older ink alone.
TEST_F(HistoryCommandTest, UndoWhileWritingLeavesTheEarlierStrokeAlone) {
  WriteRow(0);
  const std::vector<Point> first = PointsOf(TheNote().m_pLast);
  Down(40, RowOf(1));
  Move(240, RowOf(1));
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Count(TheNote().m_pFirst), 1);
  Move(200, RowOf(2));
  Move(100, RowOf(2) + 20);
  Up(100, RowOf(2) + 20);
  ASSERT_EQ(Count(TheNote().m_pFirst), 2);
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), first);
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{200, RowOf(2)}, {100, RowOf(2) + 20}}));
}

// The toolbar button and Ctrl+Z reach the same command as the menu item.
TEST_F(HistoryCommandTest, TheToolbarButtonAndCtrlZUndo) {
  WriteRow(0);
  WriteRow(1);
  WriteRow(2);
  ASSERT_TRUE(Frame().m_wndCommandBar.ClickButtonForTesting(ID_EDIT_UNDO));
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::sendEvent(View().GetHostWidget(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::sendEvent(View().GetHostWidget(), &release);
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Count(TheNote().m_pFirst), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

// Nothing to undo still counts as a change and redraws the window.
TEST_F(HistoryCommandTest, UndoOnAnEmptyNoteMarksItAndRedraws) {
  const RECT mark{300, 300, 330, 330};
  for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
    Smudge(mark, 0x000000FF);
    Doc().SetModifiedFlag(FALSE);
    Command(nID);
    EXPECT_TRUE(Doc().IsModified()) << nID;
    EXPECT_EQ(TheNote().m_pFirst, nullptr);
    AfxPumpMessagesForTesting();
    EXPECT_EQ(CountPixels(mark, 0x000000FF), 0) << nID << ": not redrawn";
  }
}

// An erase of the first and the last stroke comes back in order with Undo and
// goes again with Redo; the window follows each step.
TEST_F(HistoryCommandTest, AnEraseOfTheFirstAndLastStrokeIsUndoneAndRedone) {
  WriteRow(0);
  WriteRow(1);
  WriteRow(2);
  const DrawObject* pFirst = TheNote().m_pFirst;
  const DrawObject* pLast = TheNote().m_pLast;
  TheNote().SelectByLasso(nullptr);
  const_cast<DrawObject*>(pFirst)->m_bSelected = true;
  const_cast<DrawObject*>(pLast)->m_bSelected = true;
  TheNote().EraseSelected();
  View().RedrawNow();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));

  Command(ID_EDIT_UNDO);
  EXPECT_EQ(TheNote().m_pFirst, pFirst);
  EXPECT_EQ(TheNote().m_pLast, pLast);
  EXPECT_EQ(Count(TheNote().m_pFirst), 3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false}));
  Command(ID_EDIT_REDO);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false}));
}

// A pending wait or glide ends with either command, and the paper stays.
TEST_F(HistoryCommandTest, UndoAndRedoStopAutoScroll) {
  const int h = View().m_sizeClient.cy;
  for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
    Write({{40, h - 30}, {140, h - 30}});
    Tick(100 + 2);
    const int reached = View().m_ptScroll.y;
    ASSERT_GT(reached, 0) << "the glide has begun";
    Command(nID);
    EXPECT_EQ(View().TimerPeriodForTesting(TIMER_AUTO_SCROLL), 0u) << nID;
    EXPECT_EQ(View().m_nAutoScrollTimer, 0u);
    EXPECT_EQ(View().m_nInkBottom, 0);
    Tick(10);
    EXPECT_EQ(View().m_ptScroll.y, reached);
    View().SetZoom(1.0, 0, 0);
  }
}

}  // namespace
