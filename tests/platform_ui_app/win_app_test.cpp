/*
 * Tests the application object: profile settings, command-line opening, exit and the Open command.
 * Like the document tests, these script the replies in m_answer and m_boxes, then check the open
 * note and the recorded dialogs. Settings and notes live in the folders of m_env.
 */
#include "app_fixture.h"

#include "platform/core/utf.h"

namespace {

using WinAppTest = AppFixture;

TEST_F(WinAppTest, ProfileIntsGoToTheOptionsSectionOfTheProgramsFile) {
  EXPECT_EQ(AfxGetApp(), m_pApp.get());
  EXPECT_EQ(std::u16string(m_pApp->m_pszProfileName), u"scrivlet");
  EXPECT_EQ(m_pApp->GetProfileFile(), m_env.ConfigDir() + "/Brindlewick/scrivlet.conf");
  // Read before anything is written, so the default of 100 comes back; after the write the same
  // call returns 140.
  EXPECT_EQ(m_pApp->GetProfileInt("Options", "auto_scroll_delay", 100), 100);
  EXPECT_TRUE(m_pApp->WriteProfileInt("Options", "auto_scroll_delay", 140));
  EXPECT_EQ(m_pApp->GetProfileInt("Options", "auto_scroll_delay", 100), 140);
  EXPECT_NE(m_env.ReadFile(m_pApp->GetProfileFile()).find("[Options]\nauto_scroll_delay=140"),
            std::string::npos);
}

TEST_F(WinAppTest, ShellCommandSucceedsOnlyWhenAFileOpened) {
  const std::string path = m_env.WriteFile("given.qin", "from the command line");
  struct Case {
    std::vector<std::string> args;
    BOOL bExpected;
  };
  // The first argument is the program's name. The readable file comes last because the checks
  // after the loop look at the note it leaves open.
  const Case cases[] = {
      {{"scrivlet"}, FALSE},
      // A file still to be written is a new document; one in a missing
      // folder can be neither opened nor written.
      {{"scrivlet", m_env.DocumentsDir() + "/absent.qin"}, TRUE},
      {{"scrivlet", m_env.DocumentsDir() + "/missing/absent.qin"}, FALSE},
      {{"scrivlet", path}, TRUE},
  };
  for (const Case& c : cases) {
    m_pApp->SetCommandLineArguments(c.args);
    CCommandLineInfo info;
    // Set before parsing, so a command line without a file keeps this value and the command
    // reports FALSE.
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    m_pApp->ParseCommandLine(info);
    EXPECT_EQ(m_pApp->ProcessShellCommand(info), c.bExpected) << c.args.back();
  }
  EXPECT_EQ(Doc()->m_text, "from the command line");
  EXPECT_EQ(m_pApp->m_pMainWnd, Frame());
  EXPECT_EQ(m_boxes.m_entries.size(), 1u) << "only the file in the missing folder is reported";
}

TEST_F(WinAppTest, AppExitClosesTheMainWindowLikeItsCloseBox) {
  ASSERT_NE(Template()->OpenDocumentFile(nullptr), nullptr);
  Doc()->SetModifiedFlag();
  m_boxes.m_nAnswer = IDCANCEL;
  Frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
  ASSERT_NE(Frame(), nullptr) << "the modified note was kept";
  ASSERT_EQ(m_boxes.m_entries.size(), 1u);

  // Routed to the application itself, which asks its main window.
  m_pApp->OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr);
  EXPECT_NE(Frame(), nullptr);
  EXPECT_EQ(m_boxes.m_entries.size(), 2u);
}

TEST_F(WinAppTest, FileOpenAsksInTheDocumentsFolder) {
  // The file lies in a subfolder, yet the dialog still has to start in the documents folder
  // itself.
  const std::string path = m_env.WriteFile("sub/picked.qin", "picked");
  m_answer = FileDialogAnswer{path, 1};
  m_pApp->OnFileOpen();
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_FALSE(m_dialogs[0].bSave);
  EXPECT_EQ(m_dialogs[0].strInitialDir, m_env.DocumentsDir());
  EXPECT_EQ(Doc()->m_text, "picked");

  // A cancelled dialog must leave the open note in place.
  m_answer = std::nullopt;
  m_pApp->OnFileOpen();
  EXPECT_EQ(Doc()->m_text, "picked");
}

}  // namespace
