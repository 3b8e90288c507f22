// What the user sees first, and the list's own command bar.
#include <algorithm>

#include "platform/ui/doc_list.h"
#include "platform/ui/menu.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

TEST_F(ShellTest, WithoutNotesANewEmptyNoteOpens) {
  Start();
  EXPECT_EQ(DocList(), nullptr);
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(Doc()->GetPathName().empty());
  EXPECT_EQ(Doc()->m_note.m_pFirst, nullptr);
  EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ShellTest, WithNotesTheListStaysAndShowsThem) {
  WriteNote("first.qin", 0);
  std::filesystem::create_directories(m_notes / "school");
  WriteNote("school/second.qin", 1);
  WriteFile(m_notes / "ignored.txt", "not a note");
  Start();
  CCeDocList* pList = DocList();
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(pList->SendMessage(DLM_GETDOCCOUNT, 0, 0), 2);
}

TEST_F(ShellTest, ANoteOnTheCommandLineOpensDirectly) {
  const auto path = WriteNote("given.qin", 3);
  Start({path.string()});
  EXPECT_EQ(DocList(), nullptr);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), path);
  EXPECT_NE(Doc()->m_note.m_pFirst, nullptr);
  EXPECT_EQ(Doc()->m_note.m_nPaper, 3);
}

// As in an editor: the name is kept for the first Save, and nothing is
// written before it. A name in a folder that does not exist is no new note.
TEST_F(ShellTest, ANoteOnTheCommandLineThatDoesNotExistOpensNewUnderItsName) {
  const auto path = m_notes / "ideas.qin";
  Start({path.string()});
  EXPECT_EQ(DocList(), nullptr);
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), path);
  EXPECT_EQ(Doc()->GetTitle(), u"ideas");
  EXPECT_EQ(Frame()->GetWindowText(), u"ideas - Brindlewick Scrivlet");
  EXPECT_EQ(Doc()->m_note.m_pFirst, nullptr);
  EXPECT_FALSE(std::filesystem::exists(path));

  Doc()->m_note.m_nPaper = 2;
  Doc()->SetModifiedFlag(TRUE);
  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  EXPECT_TRUE(m_dialogs.empty());
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(Doc()->IsModified());
  Stop();

  m_pBoxes.reset();
  Prepare();
  Start({(m_notes / "no such folder" / "x.qin").string()});
  EXPECT_FALSE(m_pBoxes->m_entries.empty());
  EXPECT_TRUE(View() == nullptr || Doc()->GetPathName().empty());
}

// The list's bar gets the small menu (About and Exit) and only the "New"
// tooltip, on its shared New button.
TEST_F(ShellTest, TheListBarHoldsTheListMenuAndTheNewTooltip) {
  WriteNote("first.qin", 0);
  Start();
  ASSERT_NE(DocList(), nullptr);
  CCeCommandBar* pBar = DocList()->GetCommandBar();
  std::vector<std::string> menus;
  bool bNewTip = false;
  for (const auto& button : pBar->ButtonsForTesting()) {
    if (button.bMenu) menus.push_back(button.caption);
    if (button.nID == ID_FILE_NEW) bNewTip = button.tooltip == "New";
  }
  EXPECT_EQ(menus, std::vector<std::string>{"Tools"});
  EXPECT_TRUE(bNewTip);
  CMenu* pMenu = pBar->GetMenuBar();
  ASSERT_NE(pMenu, nullptr);
  CMenu* pTools = pMenu->GetSubMenu(0);
  ASSERT_NE(pTools, nullptr);
  ASSERT_EQ(pTools->GetMenuItemCount(), 2u);
  EXPECT_EQ(pTools->GetMenuItemID(0), ID_APP_ABOUT);
  EXPECT_EQ(pTools->GetItemText(0), "About Scrivlet...");
  EXPECT_EQ(pTools->GetMenuItemID(1), ID_APP_QUIT);
  EXPECT_EQ(pTools->GetItemText(1), "E&xit\tCtrl+Q");
}

}  // namespace
