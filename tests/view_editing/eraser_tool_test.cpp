// The eraser in the view: the tool and its marks, the drag that takes every
// stroke its path comes near off the note and the screen at once, at any
// zoom, as one undo step; the eraser end of a tablet pen whatever the tool;
// read-only mode, where neither erases.
#include <QApplication>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include <vector>

#include "editing_fixture.h"
#include "model/note.h"
#include "model/stroke.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class EraserToolTest : public EditingTest {
 protected:
  static std::vector<std::vector<Point>> StrokesOf(const Note& note) {
    std::vector<std::vector<Point>> strokes;
    for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
      if (dynamic_cast<const Stroke*>(o) != nullptr) {
        strokes.push_back(PointsOf(o));
      }
    }
    return strokes;
  }
};

// Screen positions to note units at a zoom with the view unscrolled.
std::vector<Point> AtZoom(const std::vector<CPoint>& screen, double zoom) {
  std::vector<Point> note;
  for (const CPoint& p : screen) {
    note.push_back(Point{int(p.x / zoom), int(p.y / zoom)});
  }
  return note;
}

// Strokes of width 2 note units placed by their screen positions around an
// eraser path along y = 200 from x = 40 to x = 300.
const std::vector<CPoint> kCrossing = {{100, 150}, {100, 250}};
const std::vector<CPoint> kAlongNear = {{140, 204}, {200, 204}};  // 4 pixels off the path
const std::vector<CPoint> kBeforeStart = {{36, 180}, {36, 220}};  // 4 pixels before its first point
const std::vector<CPoint> kAlongFar = {{120, 212}, {200, 212}};  // 12 pixels off
const std::vector<CPoint> kPastEnd = {{320, 150}, {320, 250}};   // 20 pixels past its last point
const std::vector<CPoint> kPath = {{40, 200}, {120, 200}, {200, 200}, {300, 200}};

TEST_F(EraserToolTest, ADragErasesWhatItsPathComesNearAtAnyZoomAsOneUndoStep) {
  for (const double zoom : {1.0, 2.0, 0.5}) {
    SCOPED_TRACE(zoom);
    TheNote().Clear();
    View().SetZoom(zoom, 0, 0);
    const std::vector<std::vector<CPoint>> placed = {kCrossing, kAlongNear, kBeforeStart, kAlongFar, kPastEnd};
    for (const std::vector<CPoint>& s : placed) AddStroke(AtZoom(s, zoom));
    const std::vector<std::vector<Point>> before = StrokesOf(TheNote());
    View().RedrawNow();
    ASSERT_NE(Pixel(100, 160), kWhite);
    Doc().SetModifiedFlag(FALSE);

    Command(ID_TOOLS_ERASER);
    Down(kPath[0].x, kPath[0].y);
    // The stroke before the start goes with the press, the crossing one with
    // the first move, off the screen too, before any paint is handled.
    EXPECT_EQ(StrokesOf(TheNote()).size(), 4u);
    Move(kPath[1].x, kPath[1].y);
    EXPECT_EQ(StrokesOf(TheNote()).size(), 3u);
    EXPECT_EQ(Pixel(100, 160), kWhite);
    EXPECT_EQ(Pixel(100, 240), kWhite);
    Move(kPath[2].x, kPath[2].y);
    Move(kPath[3].x, kPath[3].y);
    Up(kPath[3].x, kPath[3].y);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(StrokesOf(TheNote()), (std::vector<std::vector<Point>>{before[3], before[4]}));
    EXPECT_NE(Pixel(160, 212), kWhite);  // what stays is still drawn

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(StrokesOf(TheNote()), before);
    EXPECT_NE(Pixel(100, 160), kWhite);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(StrokesOf(TheNote()), (std::vector<std::vector<Point>>{before[3], before[4]}));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(StrokesOf(TheNote()), before);
  }
}

TEST_F(EraserToolTest, TheToolIsMarkedReachedByCtrlEAndEndedByAPenOrTheSelectionTool) {
  QWidget* host = View().GetHostWidget();
  ASSERT_NE(host, nullptr);
  for (const UINT next : {ID_TOOLS_REDPEN, ID_TOOLS_SELECT}) {
    SCOPED_TRACE(next);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QApplication::sendEvent(host, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_E, Qt::ControlModifier);
    QApplication::sendEvent(host, &release);
    EXPECT_TRUE(View().m_bEraserTool);
    EXPECT_TRUE(MenuChecked(ID_TOOLS_ERASER));
    EXPECT_TRUE(ButtonPressed(ID_TOOLS_ERASER));
    EXPECT_FALSE(ButtonPressed(ID_TOOLS_BLUEPEN));
    // The eraser writes nothing.
    Write({{50, 50}, {90, 90}});
    EXPECT_EQ(Count(TheNote().m_pFirst), 0);

    Command(next);
    EXPECT_FALSE(View().m_bEraserTool);
    EXPECT_FALSE(MenuChecked(ID_TOOLS_ERASER));
    EXPECT_FALSE(ButtonPressed(ID_TOOLS_ERASER));
    EXPECT_TRUE(MenuChecked(next));
  }
  Command(ID_TOOLS_BLUEPEN);
  Write({{50, 50}, {90, 90}});
  EXPECT_EQ(StrokesOf(TheNote()).size(), 1u);
}

class TabletEraserTest : public EraserToolTest {
 protected:
  void Tablet(const QPointingDevice* device, QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
    QWidget* host = View().GetHostWidget();
    const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent e(type, device, p, host->mapToGlobal(p), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, button, buttons);
    QApplication::sendEvent(host, &e);
  }
  void Drag(const QPointingDevice* device, const std::vector<QPointF>& points) {
    Tablet(device, QEvent::TabletPress, points.front(), Qt::LeftButton);
    for (size_t i = 1; i < points.size(); ++i) Tablet(device, QEvent::TabletMove, points[i], Qt::LeftButton);
    Tablet(device, QEvent::TabletRelease, points.back(), Qt::NoButton);
  }
  const QPointingDevice m_eraser{"eraser", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Eraser,
                                 QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
  const QPointingDevice m_pen{"pen", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
};

TEST_F(TabletEraserTest, TheEraserEndErasesWhateverTheToolAndThePenEndWritesAgain) {
  for (const UINT tool : {ID_TOOLS_BLUEPEN, ID_TOOLS_SELECT}) {
    SCOPED_TRACE(tool);
    Command(ID_TOOLS_BLUEPEN);
    Drag(&m_pen, {{100, 50}, {100, 150}});
    AddStroke({{300, 50}, {300, 150}});
    ASSERT_EQ(StrokesOf(TheNote()).size(), 2u);
    Command(tool);
    Drag(&m_eraser, {{60, 100}, {140, 100}});
    EXPECT_EQ(StrokesOf(TheNote()), (std::vector<std::vector<Point>>{{{300, 50}, {300, 150}}}));
    EXPECT_EQ(View().m_bSelectTool, tool == ID_TOOLS_SELECT);
    EXPECT_EQ(View().m_pSelection, nullptr);  // the eraser drew no lasso
    EXPECT_FALSE(View().m_bEraserTool);

    TheNote().Clear();
  }
  // The pen end with a pen chosen writes as before.
  Command(ID_TOOLS_BLUEPEN);
  Drag(&m_pen, {{200, 200}, {240, 260}});
  EXPECT_EQ(StrokesOf(TheNote()), (std::vector<std::vector<Point>>{{{200, 200}, {240, 260}}}));
}

TEST_F(TabletEraserTest, InReadOnlyModeNeitherTheToolNorTheEraserEndErases) {
  AddStroke({{100, 50}, {100, 900}});
  AddStroke({{300, 50}, {300, 900}});
  View().UpdateScrollSizes();
  const std::vector<std::vector<Point>> before = StrokesOf(TheNote());
  Command(ID_VIEW_READONLY);
  ASSERT_TRUE(View().m_bReadOnly);
  for (const bool tool : {true, false}) {
    SCOPED_TRACE(tool);
    View().SetZoom(1.0, 0, 0);
    if (tool) Command(ID_TOOLS_ERASER);
    Drag(tool ? &m_pen : &m_eraser, {{100, 300}, {100, 250}, {100, 200}});
    EXPECT_EQ(StrokesOf(TheNote()), before);
    EXPECT_NEAR(View().m_ptScroll.y, 100, 3);  // the stylus moved the paper, to the line step
    Command(ID_TOOLS_BLUEPEN);
  }
}

struct HistoryChangeCase {
  const char* name;
  std::vector<UINT> commands;  // sent while the eraser is down
  bool eraseKept;              // the erase is still in the history afterwards
};

class EraserHistoryTest : public EraserToolTest, public ::testing::WithParamInterface<HistoryChangeCase> {};

// A command that changes the history while the eraser end is down ends the
// drag: the rest of the press erases nothing, neither into the drag's step
// (which may be off the undo list, or freed) nor as a step of its own. The
// history is then walked back to the empty note and forward again, through
// the same states, with the erase a step of its own on the way (unless a
// paste has emptied the redo list that held it).
TEST_P(EraserHistoryTest, TheDragEndsAndEveryEditStaysItsOwnStep) {
  const HistoryChangeCase& c = GetParam();
  AddStroke({{100, 150}, {100, 250}});  // under the first part of the path
  AddStroke({{200, 150}, {200, 250}});  // under the rest
  AddStroke({{400, 400}, {440, 420}});  // lassoed and copied, out of its way
  Lasso(380, 380, 460, 440);
  ASSERT_NE(View().m_pSelection, nullptr);
  Command(ID_EDIT_COPY);
  const std::vector<std::vector<Point>> before = StrokesOf(TheNote());

  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_ERASER, MAKELPARAM(40, 200));
  Move(120, 200);
  const std::vector<std::vector<Point>> erased = StrokesOf(TheNote());
  ASSERT_EQ(erased, (std::vector<std::vector<Point>>{before[1], before[2]}));
  for (const UINT id : c.commands) Command(id);
  const std::vector<std::vector<Point>> changed = StrokesOf(TheNote());
  Move(300, 200);
  Up(300, 200);
  EXPECT_EQ(StrokesOf(TheNote()), changed);

  // From the newest state, back to the empty note and forward again.
  for (int i = 0; i < 20 && TheNote().m_pRedoLast != nullptr; ++i) Command(ID_EDIT_REDO);
  std::vector<std::vector<std::vector<Point>>> back{StrokesOf(TheNote())};
  for (int i = 0; i < 20 && TheNote().m_pLast != nullptr; ++i) {
    Command(ID_EDIT_UNDO);
    back.push_back(StrokesOf(TheNote()));
  }
  ASSERT_EQ(TheNote().m_pLast, nullptr);
  EXPECT_TRUE(back.back().empty());
  std::vector<std::vector<std::vector<Point>>> forward{StrokesOf(TheNote())};
  for (int i = 0; i < 20 && TheNote().m_pRedoLast != nullptr; ++i) {
    Command(ID_EDIT_REDO);
    forward.push_back(StrokesOf(TheNote()));
  }
  EXPECT_EQ(TheNote().m_pRedoLast, nullptr);
  EXPECT_EQ(forward, decltype(back)(back.rbegin(), back.rend()));
  bool eraseAlone = false;
  for (size_t i = 0; i + 1 < forward.size(); ++i) {
    eraseAlone = eraseAlone || (forward[i] == before && forward[i + 1] == erased);
  }
  EXPECT_EQ(eraseAlone, c.eraseKept);
}

INSTANTIATE_TEST_SUITE_P(Commands, EraserHistoryTest,
                         ::testing::Values(HistoryChangeCase{"Undo", {ID_EDIT_UNDO}, true},
                                           HistoryChangeCase{"UndoRedo", {ID_EDIT_UNDO, ID_EDIT_REDO}, true},
                                           HistoryChangeCase{"Paste", {ID_EDIT_PASTE}, true},
                                           // The paste empties the redo list, and the erase with it.
                                           HistoryChangeCase{"UndoPaste", {ID_EDIT_UNDO, ID_EDIT_PASTE}, false},
                                           HistoryChangeCase{"Rotate", {ID_EDIT_ROTATELEFT}, true},
                                           HistoryChangeCase{"Cut", {ID_EDIT_CUT}, true},
                                           HistoryChangeCase{"SelectAll", {ID_EDIT_SELECT_ALL}, true}),
                         [](const ::testing::TestParamInfo<HistoryChangeCase>& param) { return param.param.name; });

}  // namespace
