// An arrow key held while the view loses the keyboard (a menu opens) is
// released there, not later: its release goes to the menu, and the view
// would otherwise keep scrolling until the key is pressed again.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "note_view_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using HeldKeyTest = NoteViewTest;

TEST_F(HeldKeyTest, AKeyHeldWhenTheFocusGoesCountsAsReleased) {
  QWidget* surface = View().GetHostWidget();
  ASSERT_NE(surface, nullptr);
  for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    ASSERT_TRUE(View().m_bKeyDown);
    Timer(TIMER_KEY_SCROLL, 1);
    const int scrolled = View().GetDeviceScrollPosition().y;
    ASSERT_GT(scrolled, 0);

    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(surface, &out);
    EXPECT_FALSE(View().m_bKeyDown) << reason;
    Timer(TIMER_KEY_SCROLL, 3);
    EXPECT_EQ(View().GetDeviceScrollPosition().y, scrolled) << reason;
    View().SendMessage(WM_VSCROLL, SB_TOP, 0);
  }
}

}  // namespace
