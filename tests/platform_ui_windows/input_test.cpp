// Qt input to window messages: mouse, stylus and touch become the three
// stylus messages in client pixels with no hover moves; keys become virtual
// keys; Ctrl+key accelerators become commands of the frame.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWidget>

#include "platform/ui/accelerators.h"
#include "platform/ui/create_context.h"
#include "windows_fixture.h"

namespace {

// Feeds synthetic Qt mouse, tablet, touch and key events to a window's host widget and checks the
// window messages that come out. The fixture creates a recording window and keeps its widget in
// host; the helpers build one event each and deliver it with sendEvent, which returns after
// handling, so the results can be read at once. The pointer tests send the same three points by
// different devices, reduce the recording to message and position, and compare it with one shared
// stroke. The accelerator test points host at a view inside a frame instead, and watches the
// commands that reach the frame.
struct Stylus {
  UINT message;
  int x;
  int y;
  friend bool operator==(const Stylus&, const Stylus&) = default;
};

// Keeps the order of arrival and drops everything but the three stylus messages. The wParam is
// lost here, so a test that cares about button or eraser flags has to read the recorded messages
// itself.
std::vector<Stylus> StylusMessages(const RecordingWnd& wnd) {
  std::vector<Stylus> result;
  for (const RecordedMessage& m : wnd.messages) {
    if (m.message == WM_LBUTTONDOWN || m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      // The GET_ macros sign-extend the 16-bit halves of lParam, so a point left of or above the
      // client area would come out negative, not near 65535.
      result.push_back({m.message, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
    }
  }
  return result;
}

// Three different points, so a repeated or swapped position shows up. The comparison is exact: one
// extra hover move or a second press makes the vectors differ.
const std::vector<Stylus> kStroke = {
    {WM_LBUTTONDOWN, 10, 20}, {WM_MOUSEMOVE, 15, 26}, {WM_LBUTTONUP, 30, 41}};

class InputTest : public WindowsTest {
 protected:
  // The base fixture is set up first. The widget is fetched after the window has been created, and
  // a failed creation ends the setup here, so the test body does not run with a null host.
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(wnd.CreateTopLevel(200, 150));
    host = wnd.GetHostWidget();
    // Creation itself sends messages; they are dropped so that the tests see just what their own
    // events cause.
    wnd.messages.clear();
  }
  // button is the one that caused the event, buttons the state after it. A press is therefore
  // Left/Left, a drag None/Left, a release Left/None and a hover None/None.
  void Mouse(QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, p, host->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(host, &e);
  }
  // Follows the same button convention as Mouse. It uses the primary pointing device, for which
  // the tests expect no eraser flag; a different pen end needs its own device.
  void Tablet(QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QTabletEvent e(type, QPointingDevice::primaryPointingDevice(), p, host->mapToGlobal(p), 0.5, 0, 0, 0, 0,
                   0, Qt::NoModifier, button, buttons);
    QApplication::sendEvent(host, &e);
  }
  // All points of one call share one state, so a finger that goes down or up while another rests
  // needs a call of its own.
  void Touch(QEvent::Type type, std::vector<std::pair<int, QPointF>> points, QEventPoint::State state) {
    QList<QEventPoint> list;
    for (auto [id, p] : points) list.append(QEventPoint(id, state, p, host->mapToGlobal(p)));
    QTouchEvent e(type, QPointingDevice::primaryPointingDevice(), Qt::NoModifier, list);
    QApplication::sendEvent(host, &e);
  }
  // The event carries no text, so the translation has nothing but the key code and the modifiers
  // to go by. autoRepeat marks the events Qt makes while a key is held.
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent e(type, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(host, &e);
  }
  RecordingWnd wnd;
  // Receives the events of all helpers. A test may aim it at another window's widget, as the
  // accelerator test does.
  QWidget* host = nullptr;
};

// Five of the six events could go wrong as extra messages: moves with no button down must vanish
// on both sides of the stroke, and the right button must not produce a left-button message.
TEST_F(InputTest, MouseDragsWithoutHover) {
  Mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);  // hover
  Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {15, 26}, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {30, 41}, Qt::LeftButton, Qt::NoButton);
  Mouse(QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::NoButton);  // hover again
  Mouse(QEvent::MouseButtonPress, {60, 60}, Qt::RightButton, Qt::RightButton);  // not the stylus
  EXPECT_EQ(StylusMessages(wnd), kStroke);
  EXPECT_EQ(wnd.Of(WM_LBUTTONDOWN).front().wParam, MK_LBUTTON);
}

// A pen near the surface sends moves with no buttons. They must be dropped before the press and
// again after the release, so the end of a stroke has to reset the state.
TEST_F(InputTest, StylusDragsWithoutHover) {
  Tablet(QEvent::TabletMove, {5, 5}, Qt::NoButton, Qt::NoButton);  // in proximity, not touching
  Tablet(QEvent::TabletPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  Tablet(QEvent::TabletMove, {15, 26}, Qt::NoButton, Qt::LeftButton);
  Tablet(QEvent::TabletRelease, {30, 41}, Qt::LeftButton, Qt::NoButton);
  Tablet(QEvent::TabletMove, {50, 50}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(StylusMessages(wnd), kStroke);
}

TEST_F(InputTest, TheEraserEndOfThePenMarksItsMessages) {
  // A stylus device whose pointer type is Eraser. The pointer type is what sets it apart from the
  // pen end, since the events below are otherwise the same as in the pen tests.
  const QPointingDevice eraser("eraser", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Eraser,
                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
  auto tablet = [this](const QPointingDevice* device, QEvent::Type type, QPointF p, Qt::MouseButton button,
                       Qt::MouseButtons buttons) {
    QTabletEvent e(type, device, p, host->mapToGlobal(p), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, button, buttons);
    QApplication::sendEvent(host, &e);
  };
  tablet(&eraser, QEvent::TabletPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  tablet(&eraser, QEvent::TabletMove, {15, 26}, Qt::NoButton, Qt::LeftButton);
  tablet(&eraser, QEvent::TabletRelease, {30, 41}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(StylusMessages(wnd), kStroke);
  // Collected with the same filter as StylusMessages, so the flags line up with the down, move and
  // up of the stroke checked above.
  std::vector<WPARAM> flags;
  for (const RecordedMessage& m : wnd.messages) {
    if (m.message == WM_LBUTTONDOWN || m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      flags.push_back(m.wParam);
    }
  }
  // MK_LBUTTON tells that the tip is down, so it is gone on the release, while the eraser bit
  // stays on all three. The last value is therefore MK_ERASER alone.
  EXPECT_EQ(flags, (std::vector<WPARAM>{MK_LBUTTON | MK_ERASER, MK_LBUTTON | MK_ERASER, MK_ERASER}));

  // The pen end again: plain messages.
  wnd.messages.clear();
  // The eraser mark must not stick to the window: after an eraser stroke, a press by the other
  // device gives exactly MK_LBUTTON and its release gives 0.
  Tablet(QEvent::TabletPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  Tablet(QEvent::TabletRelease, {30, 41}, Qt::LeftButton, Qt::NoButton);
  // An ASSERT, because front() on an empty vector is undefined.
  ASSERT_EQ(wnd.Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(wnd.Of(WM_LBUTTONDOWN).front().wParam, MK_LBUTTON);
  EXPECT_EQ(wnd.Of(WM_LBUTTONUP).front().wParam, 0u);
}

// Finger 1 owns the stroke from its press to its own release. Finger 2 goes down, moves and lifts
// in between; its release at (95, 95) must not end the stroke, and the update holding both fingers
// yields one move, at (15, 26).
TEST_F(InputTest, TheFirstFingerWritesAndOthersAreIgnored) {
  Touch(QEvent::TouchBegin, {{1, {10, 20}}}, QEventPoint::Pressed);
  Touch(QEvent::TouchUpdate, {{2, {90, 90}}}, QEventPoint::Pressed);  // a second finger
  Touch(QEvent::TouchUpdate, {{1, {15, 26}}, {2, {95, 95}}}, QEventPoint::Updated);
  Touch(QEvent::TouchUpdate, {{2, {95, 95}}}, QEventPoint::Released);
  Touch(QEvent::TouchEnd, {{1, {30, 41}}}, QEventPoint::Released);
  EXPECT_EQ(StylusMessages(wnd), kStroke);
}

// The stylus owns the stroke from press to release. If the mouse events got through, there would
// be a second button-down at (11, 21) and a stray move at (12, 22) between the expected messages.
TEST_F(InputTest, MouseEventsDuringAStylusStrokeAreIgnored) {
  Tablet(QEvent::TabletPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonPress, {11, 21}, Qt::LeftButton, Qt::LeftButton);  // made up from the stylus
  Mouse(QEvent::MouseMove, {12, 22}, Qt::NoButton, Qt::LeftButton);
  Tablet(QEvent::TabletMove, {15, 26}, Qt::NoButton, Qt::LeftButton);
  Tablet(QEvent::TabletRelease, {30, 41}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(StylusMessages(wnd), kStroke);
}

// Letters and digits map to their character codes, the others to the virtual key numbers. Function
// keys run on from F1, so F21 is 0x70 + 20 = 0x84.
TEST_F(InputTest, KeysBecomeVirtualKeys) {
  const struct {
    int qtKey;
    UINT vk;
  } cases[] = {{Qt::Key_Left, 0x25}, {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28},
               {Qt::Key_A, 'A'},     {Qt::Key_7, '7'},      {Qt::Key_Return, 0x0D}, {Qt::Key_Escape, 0x1B},
               {Qt::Key_F1, 0x70},   {Qt::Key_F21, 0x84}};
  for (const auto& c : cases) {
    // Cleared for each key, so that one press and one release must give exactly one down and one
    // up.
    wnd.messages.clear();
    Key(QEvent::KeyPress, c.qtKey);
    Key(QEvent::KeyRelease, c.qtKey);
    const auto downs = wnd.Of(WM_KEYDOWN);
    const auto ups = wnd.Of(WM_KEYUP);
    // Checked before downs[0] and ups[0] are read; the streamed key code tells which case failed.
    ASSERT_EQ(downs.size(), 1u) << c.qtKey;
    ASSERT_EQ(ups.size(), 1u) << c.qtKey;
    EXPECT_EQ(downs[0].wParam, c.vk);
    EXPECT_EQ(ups[0].wParam, c.vk);
  }
  wnd.messages.clear();
  // A key without a counterpart must send no key-down at all, not one with a zero code.
  Key(QEvent::KeyPress, Qt::Key_MediaPlay);  // no virtual key
  EXPECT_TRUE(wnd.Of(WM_KEYDOWN).empty());
}

// Qt reports a held key as pairs of release and press marked as auto-repeat, while Windows sends
// more key-downs and a single key-up at the end. The marked release is swallowed, so two presses
// and two releases become two downs and one up.
TEST_F(InputTest, HeldKeysRepeatAsKeyDowns) {
  Key(QEvent::KeyPress, Qt::Key_Down);
  Key(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, true);
  Key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, true);
  Key(QEvent::KeyRelease, Qt::Key_Down);
  const auto downs = wnd.Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(wnd.Of(WM_KEYUP).size(), 1u);
  // Bit 30: the key was already down.
  EXPECT_EQ(downs[0].lParam & 0x40000000, 0);
  // The first down has the bit clear and the repeat has it set, which is how a handler tells a
  // held key from a new press.
  EXPECT_NE(downs[1].lParam & 0x40000000, 0);
}

// Notes each command id that reaches the frame's routing, whether or not anything handles it, and
// then lets the base class route it. The result is passed on, so recording does not change the
// outcome.
class AccelFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pInfo) override {
    commands.push_back(nID);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
};

TEST_F(InputTest, CtrlKeysOfTheTableBecomeCommandsOfTheFrame) {
  // The table is registered under the id that LoadFrame gets below, which ties it to this frame,
  // so it has to exist before the frame is loaded.
  RegisterAcceleratorResource(128, {{FVIRTKEY | FCONTROL, 'Z', 57643}, {FVIRTKEY | FCONTROL, 'Q', 57665}});
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(RecordingView);
  auto* pFrame = new AccelFrame;
  ASSERT_TRUE(pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, &context));
  pFrame->InitialUpdateFrame(nullptr, TRUE);
  // The cast holds because the context names RecordingView as the class of the view that the frame
  // creates.
  auto* pView = static_cast<RecordingView*>(pFrame->GetActiveView());
  ASSERT_NE(pView, nullptr);
  // From here Key sends to the view, although the commands are looked for in the frame: the
  // keystroke has to find its way from the focused child to the frame's table.
  host = pView->GetHostWidget();

  Key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  Key(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(pFrame->commands, (std::vector<UINT>{57643, 57665}));
  // Both records are emptied, so the checks below see just the two presses that must not match.
  pView->messages.clear();
  pFrame->commands.clear();
  Key(QEvent::KeyPress, Qt::Key_Z);  // without Ctrl
  // The modifiers must match exactly: Ctrl+Shift+Z is not the table's Ctrl+Z.
  Key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(pFrame->commands.empty());
  int nKeyDowns = 0;
  for (const RecordedMessage& m : pView->messages) nKeyDowns += m.message == WM_KEYDOWN ? 1 : 0;
  // A key that is no accelerator still arrives in the view as a plain key-down: Z and Ctrl+Shift+Z
  // make two.
  EXPECT_EQ(nKeyDowns, 2);
  // The frame was made with new and is not deleted here, because destroying its window also
  // deletes the object. pFrame must not be used after this.
  pFrame->DestroyWindow();
}

}  // namespace
