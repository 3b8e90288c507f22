// Application commands: Ctrl+Q, Exit and the About box.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

#include "app/shell/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/doc_list.h"
#include "platform/ui/message_loop.h"
#include "shell_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

// Starts the program through the fixture, sends it key events or WM_COMMAND messages, and checks
// the outcome through quit counts, window handles or a modal hook. The key tests compare the quit
// count from before the key with the one after pumping the message queue, so earlier quits don't
// matter. The Exit test doesn't pump after its command, so it sees the state right behind it. The
// About test reads the box from inside the hook.
void PressCtrlKey(QWidget* pWidget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(pWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(pWidget, &release);
}

TEST_F(ShellTest, CtrlQClosesTheMainWindow) {
  Start();
  ASSERT_NE(View(), nullptr);
  const int quitsBefore = AfxQuitCountForTesting();
  PressCtrlKey(View()->GetHostWidget(), Qt::Key_Q);
  AfxPumpMessagesForTesting();
  // Either outcome counts as closed: no main window at all, or one whose handle is gone.
  EXPECT_TRUE(AfxGetMainWnd() == nullptr || AfxGetMainWnd()->GetSafeHwnd() == nullptr);
  // The window's destruction ends the loop.
  EXPECT_GT(AfxQuitCountForTesting(), quitsBefore);
}

// The list's menu shows Ctrl+Q beside Exit, so the key works there too.
TEST_F(ShellTest, CtrlQInTheDocumentListEndsTheProgram) {
  WriteNote("listed.qin", 0);
  Start();
  CCeDocList* pList = DocList();
  ASSERT_NE(pList, nullptr);
  const int quitsBefore = AfxQuitCountForTesting();
  PressCtrlKey(pList->GetListWidgetForTesting(), Qt::Key_Q);
  AfxPumpMessagesForTesting();
  EXPECT_GT(AfxQuitCountForTesting(), quitsBefore);
}

TEST_F(ShellTest, ExitPostsTheQuitMessageAndLeavesTheWindow) {
  WriteNote("listed.qin", 0);
  Start();
  const int quitsBefore = AfxQuitCountForTesting();
  // Exactly one more quit, with code 0, is expected once this returns; the frame must still have
  // its handle then.
  Frame()->SendMessage(WM_COMMAND, ID_APP_QUIT, 0);
  EXPECT_EQ(AfxQuitCountForTesting(), quitsBefore + 1);
  EXPECT_EQ(AfxLastQuitCodeForTesting(), 0);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_NE(Frame()->GetSafeHwnd(), nullptr);
}

TEST_F(ShellTest, AboutShowsTheProgramNameAndVersion) {
  Start();
  std::vector<std::string> texts;
  std::u16string caption;
  UINT nTemplate = 0;
  // Both flags start opposite to the values expected below, so the test fails if the hook never
  // runs.
  bool bHasOk = false;
  bool bHasCancel = true;
  CDialog::SetModalHookForTesting([&](CDialog& dialog) {
    nTemplate = dialog.m_nIDTemplate;
    caption = dialog.GetWindowText();
    // The box only shows things: it closes with OK and offers nothing to cancel.
    bHasOk = dialog.GetDlgItem(IDOK) != nullptr;
    bHasCancel = dialog.GetDlgItem(IDCANCEL) != nullptr;
    for (QLabel* label : dialog.GetHostWidget()->findChildren<QLabel*>()) {
      texts.push_back(label->text().toStdString());
    }
    dialog.EndDialog(IDOK);
  });
  Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
  // The hook captures this test's locals by reference, so it must not outlive them.
  CDialog::SetModalHookForTesting(nullptr);
  EXPECT_EQ(nTemplate, IDD_ABOUTBOX);
  EXPECT_EQ(caption, u"About Scrivlet");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Scrivlet Version 0.4"), texts.end());
  EXPECT_GE(texts.size(), 6u);
  EXPECT_TRUE(bHasOk);
  EXPECT_FALSE(bHasCancel);
}

}  // namespace
