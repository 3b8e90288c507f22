// Opening a note from the list as a desktop user does: with the keys at
// once, or with a double click that leaves nothing on the note it opens.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "model/note.h"
#include "platform/ui/doc_list.h"
#include "platform/ui/message_loop.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

using DocListOpenTest = ShellTest;

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), QPointF(pWidget->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(pWidget, &e);
}

TEST_F(DocListOpenTest, TheListHasTheKeyboardWhenItComesUp) {
  WriteNote("first.qin", 0);
  const auto second = WriteNote("second.qin", 2);
  std::filesystem::last_write_time(second, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
  Start();
  ASSERT_NE(DocList(), nullptr);
  QTreeWidget* pTree = DocList()->GetListWidgetForTesting();
  QWidget* pWindow = pTree->window();
  pWindow->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow));
  ASSERT_EQ(QApplication::focusWidget(), pTree);
  // The newest first: Down goes to the older note, Enter opens it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  AfxPumpMessagesForTesting();
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), second);
  EXPECT_EQ(Doc()->m_note.m_nPaper, 2);
}

TEST_F(DocListOpenTest, ADoubleClickOpensTheNoteOnceAndLeavesNoMark) {
  WriteNote("only.qin", 0);
  Start();
  ASSERT_NE(DocList(), nullptr);
  QTreeWidget* pTree = DocList()->GetListWidgetForTesting();
  QWidget* pViewport = pTree->viewport();
  const QPoint at = pTree->visualItemRect(pTree->topLevelItem(0)).center();
  const QPoint global = pViewport->mapToGlobal(at);
  SendMouse(pViewport, QEvent::MouseButtonPress, at);
  SendMouse(pViewport, QEvent::MouseButtonRelease, at);
  AfxPumpMessagesForTesting();
  ASSERT_EQ(DocList(), nullptr);
  ASSERT_NE(View(), nullptr);
  CScrivletDoc* pDoc = Doc();
  const DrawObject* pLast = pDoc->m_note.m_pLast;
  ASSERT_NE(pLast, nullptr);  // the note's own stroke

  // The second click of the pair, where the paper now is.
  QWidget* pPaper = View()->GetHostWidget();
  const QPoint onPaper = pPaper->mapFromGlobal(global);
  SendMouse(pPaper, QEvent::MouseButtonPress, onPaper);
  SendMouse(pPaper, QEvent::MouseButtonDblClick, onPaper);
  SendMouse(pPaper, QEvent::MouseMove, onPaper + QPoint(3, 2));
  SendMouse(pPaper, QEvent::MouseButtonRelease, onPaper + QPoint(3, 2));
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Doc(), pDoc);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(pDoc->m_note.m_pLast, pLast);

  // Once the double-click time is over, the paper takes the stylus again.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  SendMouse(pPaper, QEvent::MouseButtonPress, onPaper);
  SendMouse(pPaper, QEvent::MouseMove, onPaper + QPoint(20, 10));
  SendMouse(pPaper, QEvent::MouseButtonRelease, onPaper + QPoint(20, 10));
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_NE(pDoc->m_note.m_pLast, pLast);
}

}  // namespace
