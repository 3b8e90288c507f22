// Pen and fingers through the real event path (Qt tablet, touch, wheel and
// gesture events into the view's widget): the palm never writes while the
// stylus is near, fingers scroll and zoom once a stylus has been seen, a
// touch-only device still writes, a touch stroke the pen interrupts is taken
// back, and Ctrl+wheel and a touchpad's pinch zoom about the pointer.
#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "note_view_fixture.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "platform/ui/pen_presence.h"
#include "platform/ui/win_app.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// Far beyond the steady clock, so that nothing these tests leave behind
// counts as recent once the real clock is back.
long long g_now = 1'000'000'000'000'000;

class TouchTest : public NoteViewTest {
 public:
  void SetUp() override {
    // Whatever an earlier test's stylus did is long gone.
    g_now += 1'000'000;
    PenPresence::SetClockForTesting([] { return g_now; });
    NoteViewTest::SetUp();
  }
  void TearDown() override {
    NoteViewTest::TearDown();
    PenPresence::SetClockForTesting(nullptr);
  }
  QWidget* Host() const { return View().GetHostWidget(); }

  void Tablet(QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent e(type, &m_pen, p, Host()->mapToGlobal(p), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, button, buttons);
    QApplication::sendEvent(type == QEvent::TabletEnterProximity || type == QEvent::TabletLeaveProximity
                                ? static_cast<QObject*>(qApp)
                                : static_cast<QObject*>(Host()),
                            &e);
  }
  // A short pen stroke from the pen coming near to its leaving, at g_now.
  void PenStroke(QPointF a, QPointF b) {
    Tablet(QEvent::TabletEnterProximity, a, Qt::NoButton);
    Tablet(QEvent::TabletPress, a, Qt::LeftButton);
    Tablet(QEvent::TabletMove, b, Qt::LeftButton);
    Tablet(QEvent::TabletRelease, b, Qt::NoButton);
    Tablet(QEvent::TabletLeaveProximity, b, Qt::NoButton);
  }

  // One touch event with these fingers (id, client position, state).
  struct Finger {
    int id;
    QPointF p;
    QEventPoint::State state;
  };
  void Touch(QEvent::Type type, const std::vector<Finger>& fingers) {
    QList<QEventPoint> points;
    for (const Finger& f : fingers) points.append(QEventPoint(f.id, f.state, f.p, Host()->mapToGlobal(f.p)));
    QTouchEvent e(type, &m_touchScreen, Qt::NoModifier, points);
    QApplication::sendEvent(Host(), &e);
  }
  // One finger down at the first point, moving through the rest, lifted.
  void FingerDrag(const std::vector<QPointF>& path) {
    Touch(QEvent::TouchBegin, {{1, path.front(), QEventPoint::Pressed}});
    for (size_t i = 1; i < path.size(); ++i) Touch(QEvent::TouchUpdate, {{1, path[i], QEventPoint::Updated}});
    Touch(QEvent::TouchEnd, {{1, path.back(), QEventPoint::Released}});
  }
  // Two fingers from a0, b0 to a1, b1 in `steps` moves.
  void TwoFingers(QPointF a0, QPointF b0, QPointF a1, QPointF b1, int steps) {
    Touch(QEvent::TouchBegin, {{1, a0, QEventPoint::Pressed}, {2, b0, QEventPoint::Pressed}});
    for (int i = 1; i <= steps; ++i) {
      const double t = double(i) / steps;
      Touch(QEvent::TouchUpdate, {{1, a0 + (a1 - a0) * t, QEventPoint::Updated},
                                  {2, b0 + (b1 - b0) * t, QEventPoint::Updated}});
    }
    Touch(QEvent::TouchEnd, {{1, a1, QEventPoint::Released}, {2, b1, QEventPoint::Released}});
  }

  int Strokes() const {
    int n = 0;
    for (const DrawObject* o = TheNote().m_pFirst; o != nullptr; o = o->m_pNext) {
      n += dynamic_cast<const Stroke*>(o) != nullptr ? 1 : 0;
    }
    return n;
  }
  // Ink far down and right, so that the paper can scroll every way.
  void MakeRoom() {
    TheNote().BeginStroke(Point{1800, 3000}, PenStyle{2, 0x00800000, 0});
    View().UpdateScrollSizes();
    View().SetZoom(1.0, 300, 500);
    ASSERT_EQ(View().m_ptScroll.y, 500);
  }
  // A client position in note units and back, unrounded.
  QPointF NoteAt(QPointF p) const {
    return QPointF((View().m_ptScroll.x + p.x()) / View().m_dZoom, (View().m_ptScroll.y + p.y()) / View().m_dZoom);
  }
  QPointF ClientOf(QPointF n) const {
    return QPointF(n.x() * View().m_dZoom - View().m_ptScroll.x, n.y() * View().m_dZoom - View().m_ptScroll.y);
  }
  bool TouchMarkChecked() const {
    return (Frame().GetMenu()->GetMenuState(ID_VIEW_TOUCHWRITES, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  const QPointingDevice m_pen{"pen", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
  const QPointingDevice m_touchScreen{"touch", 8, QInputDevice::DeviceType::TouchScreen,
                                      QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10,
                                      0};
};

TEST_F(TouchTest, ATouchOnlyDeviceWritesWithOneFinger) {
  EXPECT_TRUE(TouchMarkChecked());
  FingerDrag({{100, 100}, {150, 130}, {200, 110}});
  ASSERT_EQ(Strokes(), 1);
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{100, 100}, {150, 130}, {200, 110}}));
}

TEST_F(TouchTest, WhileThePenIsNearAndForHalfASecondAfterTheHandNeitherWritesNorScrolls) {
  MakeRoom();
  PenStroke({50, 50}, {90, 60});
  ASSERT_EQ(Strokes(), 2);
  EXPECT_FALSE(TouchMarkChecked());  // a stylus was seen: fingers scroll now
  const CPoint scroll = View().m_ptScroll;

  struct Case {
    const char* when;
    void (*pen)(TouchTest&);  // where the pen is while the hand touches
    long long later;          // ms after the pen left
  };
  const Case cases[] = {
      {"the pen down", [](TouchTest& t) { t.Tablet(QEvent::TabletPress, {300, 300}, Qt::LeftButton); }, 0},
      {"the pen hovering", [](TouchTest& t) { t.Tablet(QEvent::TabletEnterProximity, {300, 300}, Qt::NoButton); },
       0},
      {"300 ms after", nullptr, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    g_now += c.later;
    if (c.pen != nullptr) c.pen(*this);
    const int strokes = Strokes();
    FingerDrag({{200, 400}, {230, 350}, {260, 300}});
    EXPECT_EQ(Strokes(), strokes);
    EXPECT_EQ(View().m_ptScroll.x, scroll.x);
    EXPECT_EQ(View().m_ptScroll.y, scroll.y);
    // The pen goes again.
    Tablet(QEvent::TabletRelease, {300, 300}, Qt::NoButton);
    Tablet(QEvent::TabletLeaveProximity, {300, 300}, Qt::NoButton);
  }
  // The pen ended with a stroke of its own: a tap.
  EXPECT_EQ(Strokes(), 3);
}

TEST_F(TouchTest, OnceAPenWasSeenOneFingerScrollsByItsDistance) {
  MakeRoom();
  PenStroke({50, 50}, {90, 60});
  g_now += 600;
  const CPoint scroll = View().m_ptScroll;
  const int strokes = Strokes();
  FingerDrag({{200, 400}, {210, 380}, {223, 351}, {240, 330}});
  EXPECT_EQ(Strokes(), strokes);
  EXPECT_EQ(View().m_ptScroll.x, scroll.x - 40);
  EXPECT_EQ(View().m_ptScroll.y, scroll.y + 70);
  EXPECT_EQ(TheNote().m_ptViewScroll.y, scroll.y + 70);
}

TEST_F(TouchTest, TwoFingersPinchAboutTheirMiddleAndDragTheNote) {
  MakeRoom();
  // Spread apart to twice their distance about (200, 300).
  const QPointF middle(200, 300);
  const QPointF under = NoteAt(middle);
  TwoFingers({150, 300}, {250, 300}, {100, 300}, {300, 300}, 5);
  EXPECT_NEAR(View().m_dZoom, 2.0, 1e-9);
  const QPointF now = ClientOf(under);
  EXPECT_NEAR(now.x(), middle.x(), 1.0);
  EXPECT_NEAR(now.y(), middle.y(), 1.0);

  // Together by 60 pixels up: the paper goes with them, the zoom stays.
  const CPoint scroll = View().m_ptScroll;
  TwoFingers({150, 400}, {250, 400}, {150, 340}, {250, 340}, 4);
  EXPECT_NEAR(View().m_dZoom, 2.0, 1e-9);
  EXPECT_EQ(View().m_ptScroll.y, scroll.y + 60);
  EXPECT_EQ(View().m_ptScroll.x, scroll.x);
  EXPECT_EQ(Strokes(), 1);
}

TEST_F(TouchTest, AStrokeOfATouchIsTakenBackWhenThePenOrASecondFingerArrives) {
  struct Case {
    const char* what;
    void (*interrupt)(TouchTest&);
    bool zooms;
  };
  const Case cases[] = {
      {"the pen comes near",
       [](TouchTest& t) { t.Tablet(QEvent::TabletEnterProximity, {300, 300}, Qt::NoButton); }, false},
      {"a second finger",
       [](TouchTest& t) {
         t.Touch(QEvent::TouchUpdate, {{1, {150, 130}, QEventPoint::Stationary}, {2, {250, 130}, QEventPoint::Pressed}});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An undone stroke waits to be redone.
    TheNote().BeginStroke(Point{300, 500}, PenStyle{2, 0x00800000, 0});
    TheNote().AddPointToLast(Point{340, 520});
    TheNote().Undo();
    Doc().SetModifiedFlag(FALSE);
    Touch(QEvent::TouchBegin, {{1, {100, 100}, QEventPoint::Pressed}});
    Touch(QEvent::TouchUpdate, {{1, {150, 130}, QEventPoint::Updated}});
    ASSERT_EQ(Strokes(), 1);
    c.interrupt(*this);
    EXPECT_EQ(Strokes(), 0);
    EXPECT_EQ(TheNote().m_pFirst, nullptr) << "no undo step left";
    EXPECT_FALSE(Doc().IsModified());
    // As if never written: the undone stroke can still be redone.
    ASSERT_NE(TheNote().m_pRedoFirst, nullptr);
    EXPECT_EQ(PointsOf(TheNote().m_pRedoFirst), (std::vector<Point>{{300, 500}, {340, 520}}));
    EXPECT_EQ(TheNote().m_pRedoFirst->m_pNext, nullptr);
    EXPECT_EQ(Pixel(125, 115), kWhite);
    // The rest of the touch writes nothing.
    Touch(QEvent::TouchUpdate, {{1, {180, 160}, QEventPoint::Updated}, {2, {350, 160}, QEventPoint::Updated}});
    Touch(QEvent::TouchEnd, {{1, {180, 160}, QEventPoint::Released}, {2, {350, 160}, QEventPoint::Released}});
    EXPECT_EQ(Strokes(), 0);
    EXPECT_EQ(View().m_dZoom != 1.0, c.zooms);
    Tablet(QEvent::TabletLeaveProximity, {300, 300}, Qt::NoButton);
    g_now += 1000;
    View().SetZoom(1.0, 0, 0);
    TheNote().Clear();
  }
  // A finger's stroke that stays clears the redo list as any stroke does.
  TheNote().BeginStroke(Point{300, 500}, PenStyle{2, 0x00800000, 0});
  TheNote().Undo();
  FingerDrag({{100, 100}, {150, 130}});
  EXPECT_EQ(Strokes(), 1);
  EXPECT_EQ(TheNote().m_pRedoFirst, nullptr);
}

TEST_F(TouchTest, TheHoverOfThePenNeverWritesNorMovesTheSelection) {
  TheNote().BeginStroke(Point{100, 100}, PenStyle{2, 0x00800000, 0});
  TheNote().AddPointToLast(Point{140, 120});
  Command(ID_TOOLS_SELECT);
  Write({{80, 80}, {160, 80}, {160, 140}, {80, 140}});
  ASSERT_NE(View().m_pSelection, nullptr);
  const std::vector<Point> before = PointsOf(TheNote().m_pFirst);
  Tablet(QEvent::TabletEnterProximity, {120, 110}, Qt::NoButton);
  for (const QPointF p : {QPointF(120, 110), QPointF(200, 200), QPointF(300, 250)}) {
    Tablet(QEvent::TabletMove, p, Qt::NoButton);
  }
  EXPECT_EQ(PointsOf(TheNote().m_pFirst), before);
  Command(ID_TOOLS_BLUEPEN);
  for (const QPointF p : {QPointF(120, 110), QPointF(200, 200)}) Tablet(QEvent::TabletMove, p, Qt::NoButton);
  EXPECT_EQ(Strokes(), 1);
}

TEST_F(TouchTest, TheSettingAndItsMenuItemChooseAndTheSeenStylusIsRemembered) {
  // Seen once, and the program started again: fingers still scroll.
  PenStroke({50, 50}, {90, 60});
  g_now += 600;
  Doc().SetModifiedFlag(FALSE);
  Stop();
  ASSERT_NO_FATAL_FAILURE(Start());
  AfxPumpMessagesForTesting();
  EXPECT_FALSE(TouchMarkChecked());
  FingerDrag({{100, 100}, {150, 130}});
  EXPECT_EQ(Strokes(), 0);

  // The item turns writing on, and the setting says so.
  Command(ID_VIEW_TOUCHWRITES);
  EXPECT_TRUE(TouchMarkChecked());
  EXPECT_EQ(AfxGetApp()->GetProfileString("Options", "touch_writes"), "always");
  FingerDrag({{100, 100}, {150, 130}});
  EXPECT_EQ(Strokes(), 1);
  Command(ID_VIEW_TOUCHWRITES);
  EXPECT_FALSE(TouchMarkChecked());
  EXPECT_EQ(AfxGetApp()->GetProfileString("Options", "touch_writes"), "never");

  // A stored "never" holds on a device that never saw a stylus.
  AfxGetApp()->WriteProfileInt("Options", "stylus_seen", 0);
  Doc().SetModifiedFlag(FALSE);
  Stop();
  ASSERT_NO_FATAL_FAILURE(Start());
  AfxPumpMessagesForTesting();
  EXPECT_FALSE(TouchMarkChecked());
  FingerDrag({{100, 100}, {150, 130}});
  EXPECT_EQ(Strokes(), 0);
}

TEST_F(TouchTest, CtrlWheelAndATouchpadPinchZoomAboutThePointer) {
  MakeRoom();
  struct Case {
    const char* what;
    QPointF at;
    double factor;
  };
  const Case cases[] = {{"ctrl+wheel up", {120, 200}, 1.25},
                        {"ctrl+wheel down", {300, 420}, 0.8},
                        {"touchpad pinch", {250, 150}, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double zoom = View().m_dZoom;
    const QPointF under = NoteAt(c.at);
    if (std::string(c.what).starts_with("ctrl")) {
      QWheelEvent e(c.at, Host()->mapToGlobal(c.at), QPoint(), QPoint(0, c.factor > 1.0 ? 120 : -120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(Host(), &e);
    } else {
      QNativeGestureEvent e(Qt::ZoomNativeGesture, &m_touchScreen, 2, c.at, c.at, Host()->mapToGlobal(c.at),
                            c.factor - 1.0, QPointF());
      QApplication::sendEvent(Host(), &e);
    }
    EXPECT_NEAR(View().m_dZoom, zoom * c.factor, 1e-9);
    // The same note point is under the pointer, within a pixel.
    const QPointF now = ClientOf(under);
    EXPECT_NEAR(now.x(), c.at.x(), 1.0);
    EXPECT_NEAR(now.y(), c.at.y(), 1.0);
  }
}

}  // namespace
