/*
 * Drives the document list through the template: shows it over real files, reads its rows, closes
 * it and opens a note from it. Template()->m_pWndDocList is the state to watch, as it points to
 * the list while it is shown and is null once the list closes or a note opens. The recording frame
 * supplies the other half, the notices sent when the list comes and goes.
 */
#include "app_fixture.h"

#include "platform/core/utf.h"
#include "platform/ui/message_loop.h"

#include <QTest>
#include <QTreeWidget>

namespace {

class DocListTest : public AppFixture {
 protected:
  // The picture has the latest time but the wrong extension, so it must neither be counted nor
  // lead the list. That leaves newest, middle and old, in this order.
  void WriteNotes() {
    m_env.WriteFile("old.qin", "old", 1'600'000'000);
    m_env.WriteFile("Work/2024/newest.qin", "newest", 1'700'000'000);
    m_env.WriteFile("Work/middle.qin", "middle", 1'650'000'000);
    m_env.WriteFile("Work/picture.svg", "svg", 1'800'000'000);
  }
  RecordingFrame* Recorder() const { return dynamic_cast<RecordingFrame*>(Frame()); }
  QTreeWidget* Tree() const { return Template()->m_pWndDocList->GetListWidgetForTesting(); }
};

TEST_F(DocListTest, ListsNotesInSubfoldersNewestFirstAndAnswersTheCount) {
  WriteNotes();
  Template()->ShowDocList();
  CCeDocList* pList = Template()->m_pWndDocList;
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->SendMessage(DLM_GETDOCCOUNT, 0, 0), 3);
  // The number of the message is itself part of what is checked, not just its name.
  EXPECT_EQ(DLM_GETDOCCOUNT, 1645u);
  ASSERT_EQ(Tree()->topLevelItemCount(), 3);
  const char* names[] = {"newest", "middle", "old"};
  const char* folders[] = {"Work/2024", "Work", ""};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Tree()->topLevelItem(i)->text(0).toStdString(), names[i]);
    EXPECT_EQ(Tree()->topLevelItem(i)->text(1).toStdString(), folders[i]);
  }
  // Row 1 is middle.qin, whose contents "middle" are 6 bytes long.
  EXPECT_EQ(Tree()->topLevelItem(1)->text(3).toStdString(), "6 B");
  // The frame heard of the list's command bar, from the list itself.
  ASSERT_NE(Recorder(), nullptr);
  EXPECT_EQ(Recorder()->m_notifications, (std::vector<UINT>{11032}));
  EXPECT_EQ(Recorder()->m_pLastNotifier, pList);
  EXPECT_EQ(pList->GetCommandBar()->GetParent(), pList);
  // The list's own bar on top, the list below it.
  RECT bar{};
  pList->GetCommandBar()->GetWindowRect(&bar);
  // A bar without height would let the next check pass even if nothing were laid out.
  EXPECT_GT(bar.bottom, 0);
  EXPECT_EQ(Tree()->geometry().top(), bar.bottom);
  EXPECT_EQ(Frame()->GetWindowText(), u"Brindlewick Scrivlet");
}

TEST_F(DocListTest, EmptyListClosesAgainAndNotifiesTheFrame) {
  Template()->ShowDocList();
  ASSERT_NE(Template()->m_pWndDocList, nullptr);
  EXPECT_EQ(Template()->m_pWndDocList->SendMessage(DLM_GETDOCCOUNT, 0, 0), 0);
  Template()->m_pWndDocList->CloseDocList();
  // Closing clears the template's pointer, so it has to be read anew and not kept in a local
  // across the call.
  EXPECT_EQ(Template()->m_pWndDocList, nullptr);
  EXPECT_EQ(Recorder()->m_notifications, (std::vector<UINT>{11032, 11033}));
  m_pApp->OnFileNew();
  EXPECT_NE(View(), nullptr);
  EXPECT_EQ(Doc()->GetTitle(), u"Note");
}

TEST_F(DocListTest, ATapOrEnterOpensTheNote) {
  WriteNotes();
  // The second round starts from the list that the first one returned to, so it also shows that
  // the list can be shown again after a note was open.
  for (const bool bTap : {true, false}) {
    SCOPED_TRACE(bTap ? "tap" : "enter");
    Template()->ShowDocList();
    ASSERT_NE(Template()->m_pWndDocList, nullptr);
    QTreeWidget* pTree = Tree();
    QTreeWidgetItem* pItem = pTree->topLevelItem(1);
    if (bTap) {
      // visualItemRect is in the viewport's coordinates, so the click must go to the viewport and
      // not to the tree.
      QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                        pTree->visualItemRect(pItem).center());
    } else {
      // Return acts on the current item, which a click would otherwise have chosen.
      pTree->setCurrentItem(pItem);
      QTest::keyClick(pTree, Qt::Key_Return);
    }
    // Lets queued messages run, so that the switch from list to note is complete before it is
    // checked.
    AfxPumpMessagesForTesting();
    EXPECT_EQ(Template()->m_pWndDocList, nullptr);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Doc()->m_text, "middle");
    EXPECT_EQ(Doc()->GetPathName(), U(m_env.DocumentsDir() + "/Work/middle.qin"));
    // Back to the list the usual way, which finds the note again.
    Frame()->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(View(), nullptr);
  }
}

}  // namespace
