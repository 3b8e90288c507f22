// The keys a desktop user reaches for, sent as Qt key events to the view's
// window, so they take the whole way through the frame's accelerators.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <string>

#include "editing_fixture.h"
#include "app/shell/main_frame.h"
#include "model/note.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// Key events go through sendEvent, which runs the handlers before it returns, so a test can check
// the note and the view right after each press.
class DesktopKeysTest : public EditingTest {
 protected:
  void Press(Qt::Key key, Qt::KeyboardModifiers mods) {
    QWidget* surface = View().GetHostWidget();
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(surface, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(surface, &release);
  }
};

// Each round begins and ends with two strokes, so the second redo key meets the same state as the
// first: Ctrl+Z takes the count from 2 to 1 and the redo key brings it back to 2.
TEST_F(DesktopKeysTest, RedoKeysBringBackWhatUndoTook) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } redoKeys[] = {
      {Qt::Key_Y, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
  };
  Write({{40, 40}, {80, 60}});
  Write({{40, 90}, {80, 110}});
  ASSERT_EQ(Count(TheNote().m_pFirst), 2);
  for (const auto& k : redoKeys) {
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Count(TheNote().m_pFirst), 1) << k.key;
    Press(k.key, k.mods);
    EXPECT_EQ(Count(TheNote().m_pFirst), 2) << k.key;
    // An empty redo list shows that the undone step itself was taken back, not just that the count
    // is right again.
    EXPECT_EQ(TheNote().m_pRedoFirst, nullptr) << k.key;
  }
  // Plain Y and Z are no commands.
  Press(Qt::Key_Z, Qt::NoModifier);
  Press(Qt::Key_Y, Qt::NoModifier);
  EXPECT_EQ(Count(TheNote().m_pFirst), 2);
}

TEST_F(DesktopKeysTest, ZoomKeysOnTheMainKeyboardAndTheKeypad) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  // Qt reports a keypad key with KeypadModifier beside Ctrl, so these rows send a different
  // modifier value from the main keyboard's.
  const Qt::KeyboardModifiers pad = Qt::ControlModifier | Qt::KeypadModifier;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    double from;
    double to;
  } cases[] = {
      {Qt::Key_Equal, ctrl, 1.0, 2.0},
      {Qt::Key_Plus, ctrl | Qt::ShiftModifier, 1.0, 2.0},  // + shifted on its key
      {Qt::Key_Plus, ctrl, 2.0, 4.0},                       // + unshifted
      {Qt::Key_Plus, pad, 0.5, 1.0},
      {Qt::Key_Minus, ctrl, 1.0, 0.5},
      {Qt::Key_Minus, pad, 4.0, 2.0},
      {Qt::Key_0, ctrl, 4.0, 1.0},
      {Qt::Key_0, pad, 0.25, 1.0},
      {Qt::Key_Plus, Qt::NoModifier, 1.0, 1.0},
      {Qt::Key_0, Qt::NoModifier, 2.0, 2.0},
  };
  for (const auto& c : cases) {
    // Every case sets its own starting zoom, so none depends on the one before. The results are
    // powers of two, which a double holds exactly, and EXPECT_EQ needs no tolerance.
    View().SetZoom(c.from, 0, 0);
    Press(c.key, c.mods);
    EXPECT_EQ(View().m_dZoom, c.to) << c.key << " with " << c.mods.toInt() << " from " << c.from;
  }
}

// A single Escape has to do both jobs. The asserts before it make sure there is a selection and a
// full screen to leave, or the checks after it would pass for nothing.
TEST_F(DesktopKeysTest, EscapeDropsTheSelectionAndLeavesFullScreen) {
  AddStroke({{50, 50}, {90, 90}});
  Lasso(30, 30, 120, 120);
  ASSERT_NE(View().m_pSelection, nullptr);
  ASSERT_TRUE(TheNote().m_pFirst->m_bSelected);
  Command(ID_VIEW_FULLSCREEN);
  ASSERT_TRUE(View().m_bFullScreen);
  Press(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(View().m_pSelection, nullptr);
  EXPECT_FALSE(View().m_bFullScreen);
  EXPECT_FALSE(TheNote().m_pFirst->m_bSelected);
}

TEST_F(DesktopKeysTest, F11TogglesFullScreen) {
  Press(Qt::Key_F11, Qt::NoModifier);
  EXPECT_TRUE(View().m_bFullScreen);
  EXPECT_FALSE(Frame().GetCommandBar()->IsWindowVisible());
  Press(Qt::Key_F11, Qt::NoModifier);
  EXPECT_FALSE(View().m_bFullScreen);
  EXPECT_TRUE(Frame().GetCommandBar()->IsWindowVisible());
  // The third press shows that leaving full screen has not used the key up.
  Press(Qt::Key_F11, Qt::NoModifier);
  EXPECT_TRUE(View().m_bFullScreen);
}

// Every item of the drop-down menus by its text, as it opens on screen.
void CollectItems(QMenu* menu, std::map<std::string, std::string>& items) {
  for (QAction* a : menu->actions()) {
    if (a->menu() != nullptr) {
      // Emitting the signal by name lets the slots connected to it update the menu before its
      // items are read, without opening a popup.
      QMetaObject::invokeMethod(a->menu(), "aboutToShow");
      CollectItems(a->menu(), items);
    } else if (!a->isSeparator()) {
      const std::string text = a->text().toStdString();
      // The key is the text before the tab, so "Undo\tCtrl+Z" is filed under "Undo". Without a
      // tab, find gives npos and substr keeps the whole text. A later item of the same name
      // replaces the earlier one.
      items[text.substr(0, text.find('\t'))] = text;
    }
  }
}

TEST_F(DesktopKeysTest, MenusShowTheKeysBesideTheirItems) {
  std::map<std::string, std::string> items;
  for (QToolButton* b : Frame().m_wndCommandBar.GetHostWidget()->findChildren<QToolButton*>()) {
    if (b->menu() == nullptr) continue;
    QMetaObject::invokeMethod(b->menu(), "aboutToShow");
    CollectItems(b->menu(), items);
  }
  const std::map<std::string, std::string> expected = {
      {"Undo", "Undo\tCtrl+Z"},
      {"Redo", "Redo\tCtrl+Y"},
      {"Erase selection", "Erase selection\tDel"},
      {"Save", "Save\tCtrl+S"},
      {"100%", "100%\tCtrl+0"},
      {"Zoom in", "Zoom in\tCtrl++"},
      {"Zoom out", "Zoom out\tCtrl+-"},
      {"Full screen", "Full screen\tF11"},
      // Items no key gives stand alone.
      {"Rotate left", "Rotate left"},
      {"200%", "200%"},
      {"Blue pen", "Blue pen"},
  };
  for (const auto& [name, text] : expected) {
    // Stops at a missing item, since operator[] below would insert an empty text for it. Items
    // outside the expected list are not checked.
    ASSERT_EQ(items.count(name), 1u) << name;
    EXPECT_EQ(items[name], text);
  }
}

}  // namespace
