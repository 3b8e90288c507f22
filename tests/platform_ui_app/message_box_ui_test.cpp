/*
 * Shows real Qt message boxes and answers them from inside their own modal loop. Each test makes
 * sure the application exists, queues an action with WhenBoxShows, and then makes the call that
 * blocks until the box is closed. Queuing has to come first, since nothing after the blocking call
 * runs while the box is up.
 */
#include "platform/ui/message_box_ui.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on the message box once it is up, from inside its modal loop.
void WhenBoxShows(std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [act] {
    // The zero timer fires once the modal loop processes events, when the box is the active modal
    // widget.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    act(*box);
  });
}

QAbstractButton* ButtonNamed(QMessageBox& box, QMessageBox::StandardButton which) {
  return box.button(which);
}

TEST(QtMessageBox, ButtonsFollowTheTypeAndAnswerTheirIds) {
  TestApplication();
  struct Case {
    UINT type;
    QMessageBox::StandardButton click;
    int expected;
  };
  const Case cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK},
      {MB_YESNOCANCEL, QMessageBox::No, IDNO},
      {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes, IDYES},
      {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
  };
  for (const Case& c : cases) {
    QString title;
    QString text;
    int buttons = 0;
    WhenBoxShows([&](QMessageBox& box) {
      title = box.windowTitle();
      text = box.text();
      buttons = int(box.buttons().size());
      ButtonNamed(box, c.click)->click();
    });
    EXPECT_EQ(ShowQtMessageBox(nullptr, u"Save changes?", u"Brindlewick Scrivlet", c.type), c.expected);
    EXPECT_EQ(title, "Brindlewick Scrivlet");
    EXPECT_EQ(text, "Save changes?");
    // Icon bits are masked off first, so a question box with Yes, No and Cancel still counts three
    // buttons.
    EXPECT_EQ(buttons, (c.type & MB_TYPEMASK) == MB_YESNOCANCEL ? 3 : (c.type == MB_OK ? 1 : 2));
  }
}

TEST(QtMessageBox, EscapeCancelsAndTheSinkIsInstalled) {
  TestApplication();
  InstallQtMessageBoxSink();
  WhenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(MessageBox(nullptr, u"Save?", u"c", MB_YESNOCANCEL), IDCANCEL);
  // Removes the sink so that later tests do not open real boxes.
  SetMessageBoxSink(nullptr);
}

}  // namespace
