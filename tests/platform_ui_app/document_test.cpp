/*
 * Drives a note through opening, saving and closing, with file dialogs and message boxes replaced
 * by scripted answers. The tests open a note through the template, change its text or modified
 * flag, then send a frame command or call the document directly. They compare the files on disk
 * with the document's state and the recorded dialogs. m_answer is the file dialog's reply, with
 * nullopt for a cancel, and m_boxes.m_nAnswer the message box's, so both must be set before the
 * action that asks.
 */
#include "app_fixture.h"

#include "platform/core/utf.h"
#include "platform/ui/message_loop.h"

namespace {

using DocumentTest = AppFixture;

TEST_F(DocumentTest, SaveAsProposesTheDocumentNameInTheDocumentsFolder) {
  ASSERT_NE(Template()->OpenDocumentFile(nullptr), nullptr);
  Doc()->m_text = "ink";
  // Assigning m_text is a plain field write, so the flag has to be raised by hand.
  Doc()->SetModifiedFlag();
  const std::string chosen = m_env.DocumentsDir() + "/Shopping.qin";
  m_answer = FileDialogAnswer{chosen, 1};

  Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);

  // The count is asserted before m_dialogs[0] is read, so a missing dialog ends the test instead
  // of indexing an empty list.
  ASSERT_EQ(m_dialogs.size(), 1u);
  const FileDialogRequest& request = m_dialogs[0];
  EXPECT_TRUE(request.bSave);
  EXPECT_EQ(request.strProposedName, "Note.qin");
  EXPECT_EQ(request.strInitialDir, m_env.DocumentsDir());
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].first, "Brindlewick Scrivlet (*.qin)");
  EXPECT_EQ(request.filters[0].second, "*.qin");
  EXPECT_EQ(m_env.ReadFile(chosen), "ink");
  EXPECT_EQ(Doc()->GetPathName(), U(chosen));
  // The title follows the chosen name without its extension: Shopping.qin gives "Shopping", which
  // the window text then repeats.
  EXPECT_EQ(Doc()->GetTitle(), u"Shopping");
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Frame()->GetWindowText(), u"Shopping - Brindlewick Scrivlet");
}

TEST_F(DocumentTest, SaveAsksForANameOnlyWhenTheDocumentHasNone) {
  const std::string path = m_env.WriteFile("a.qin", "old");
  ASSERT_NE(Template()->OpenDocumentFile(U(path).c_str()), nullptr);
  EXPECT_EQ(Doc()->m_text, "old");
  Doc()->m_text = "new";
  Doc()->SetModifiedFlag();
  Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
  EXPECT_TRUE(m_dialogs.empty());
  EXPECT_EQ(m_env.ReadFile(path), "new");

  // The second half uses a note without a path. It is unmodified, yet Save still has to ask for a
  // name, and the cancelled dialog must leave the path empty.
  ASSERT_NE(Template()->OpenDocumentFile(nullptr), nullptr);
  m_answer = std::nullopt;
  Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
  EXPECT_EQ(m_dialogs.size(), 1u);
  EXPECT_TRUE(Doc()->GetPathName().empty());
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const std::string path = m_env.WriteFile("a.qin", "previous contents");
  ASSERT_NE(Template()->OpenDocumentFile(U(path).c_str()), nullptr);
  // The new text is far longer than the 17 bytes on disk, so a partial write reaching the file
  // would show in the comparison below.
  Doc()->m_text = std::string(20000, 'x');
  Doc()->m_bFailWrite = true;
  Doc()->SetModifiedFlag();

  // Called directly rather than through a command so that the failure result itself can be
  // checked.
  EXPECT_FALSE(Doc()->OnSaveDocument(Doc()->GetPathName().c_str()));

  EXPECT_EQ(m_env.ReadFile(path), "previous contents");
  EXPECT_TRUE(Doc()->IsModified());
  ASSERT_EQ(m_boxes.m_entries.size(), 1u);
  const std::string text = Utf16ToUtf8(m_boxes.m_entries[0].text);
  // The message has to name both the file and the system's reason.
  EXPECT_NE(text.find(path), std::string::npos) << text;
  EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
}

// Each row closes an edited note with one reply. The file holds "saved" and the note "edited", so
// the contents afterwards tell whether the close wrote: IDNO leaves "saved", IDYES with a path
// gives "edited". IDYES without a path leads to the name dialog, and cancelling that keeps the
// note open.
TEST_F(DocumentTest, ClosingAModifiedNoteAsks) {
  struct Case {
    int nAnswer;
    bool bHasPath;
    bool bExpectClosed;
    const char* expectedFile;
  };
  const Case cases[] = {
      {IDCANCEL, true, false, "saved"},
      {IDNO, true, true, "saved"},
      {IDYES, true, true, "edited"},
      {IDYES, false, false, nullptr},  // the name dialog is cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nAnswer);
    // Rewritten in every round, because the IDYES row changes its contents.
    const std::string path = m_env.WriteFile("n.qin", "saved");
    if (Doc() != nullptr) {
      // After the IDCANCEL row the edited note is still open and IDCANCEL is still the scripted
      // reply, so a modified note could stop the next open.
      Doc()->SetModifiedFlag(FALSE);  // what the case before left open
    }
    ASSERT_NE(Template()->OpenDocumentFile(c.bHasPath ? U(path).c_str() : nullptr), nullptr);
    Doc()->m_text = "edited";
    Doc()->SetModifiedFlag();
    // Cleared after the open, so that the count of one below covers the close alone.
    m_boxes.m_entries.clear();
    m_boxes.m_nAnswer = c.nAnswer;
    m_answer = std::nullopt;

    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);

    ASSERT_EQ(m_boxes.m_entries.size(), 1u);
    // The mask removes icon and default-button bits, leaving the button set to compare.
    EXPECT_EQ(m_boxes.m_entries[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(Template()->IsNoteOpen(), !c.bExpectClosed);
    EXPECT_EQ(View() == nullptr, c.bExpectClosed);
    if (c.expectedFile != nullptr) {
      EXPECT_EQ(m_env.ReadFile(path), c.expectedFile);
    }
    if (c.bExpectClosed) {
      EXPECT_NE(Template()->m_pWndDocList, nullptr);
    } else {
      EXPECT_EQ(Doc()->m_text, "edited");
    }
  }
}

TEST_F(DocumentTest, UnmodifiedNoteClosesWithoutAQuestionAndTheFrameMayClose) {
  ASSERT_NE(Template()->OpenDocumentFile(nullptr), nullptr);
  EXPECT_TRUE(Doc()->CanCloseFrame(Frame()));
  Doc()->SetModifiedFlag();
  m_boxes.m_nAnswer = IDCANCEL;
  EXPECT_FALSE(Doc()->CanCloseFrame(Frame()));
  Doc()->SetModifiedFlag(FALSE);
  EXPECT_TRUE(Template()->CloseDocument());
  // The single entry comes from the refused CanCloseFrame in the middle; the unmodified checks
  // before and after it add none.
  EXPECT_EQ(m_boxes.m_entries.size(), 1u);
}

// A note loaded with problems may hold less than its file, so a direct save goes to the name
// dialog first. Cancelling keeps the bytes on disk; confirming the same path overwrites them and
// clears the flag, after which a direct save runs without asking.
TEST_F(DocumentTest, ANoteWhoseLoadingReportedProblemsIsNotOverwrittenUnasked) {
  const std::string path = m_env.WriteFile("damaged.qin", "BAD bytes");
  ASSERT_NE(Template()->OpenDocumentFile(U(path).c_str()), nullptr);
  EXPECT_TRUE(Doc()->m_bLoadReportedProblems);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Doc()->GetPathName(), U(path));
  ASSERT_EQ(m_boxes.m_entries.size(), 1u);

  // The view's own Save calls OnSaveDocument with the path directly.
  Doc()->m_text = "repaired";
  m_answer = std::nullopt;
  EXPECT_FALSE(Doc()->OnSaveDocument(Doc()->GetPathName().c_str()));
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_EQ(m_dialogs[0].strProposedName, "damaged.qin");
  EXPECT_EQ(m_env.ReadFile(path), "BAD bytes");

  // Choosing the same file in the dialog is the user's decision.
  m_answer = FileDialogAnswer{path, 1};
  EXPECT_TRUE(Doc()->DoFileSave());
  EXPECT_EQ(m_env.ReadFile(path), "repaired");
  EXPECT_FALSE(Doc()->m_bLoadReportedProblems);
  EXPECT_TRUE(Doc()->OnSaveDocument(Doc()->GetPathName().c_str()));
  // Still two dialogs, one cancelled and one confirmed: the last save added none.
  EXPECT_EQ(m_dialogs.size(), 2u);
}

TEST_F(DocumentTest, AFileThatCannotBeOpenedLeavesTheOpenNote) {
  const std::string path = m_env.WriteFile("a.qin", "kept");
  ASSERT_NE(Template()->OpenDocumentFile(U(path).c_str()), nullptr);
  // Taken before the failing open; an unchanged count shows that the missing file was noticed
  // before the open note was emptied.
  const int deletes = Doc()->m_nDeleteContents;
  const std::string missing = m_env.DocumentsDir() + "/missing.qin";
  EXPECT_EQ(Template()->OpenDocumentFile(U(missing).c_str()), nullptr);
  EXPECT_EQ(Doc()->m_text, "kept");
  EXPECT_EQ(Doc()->m_nDeleteContents, deletes);
  EXPECT_EQ(Doc()->GetPathName(), U(path));
  ASSERT_EQ(m_boxes.m_entries.size(), 1u);
  EXPECT_NE(Utf16ToUtf8(m_boxes.m_entries[0].text).find(missing), std::string::npos);

  // A read that breaks off leaves a new note, not the old name over a mix.
  const std::string broken = m_env.WriteFile("broken.qin", "IOFAIL");
  EXPECT_EQ(Template()->OpenDocumentFile(U(broken).c_str()), nullptr);
  EXPECT_TRUE(Doc()->GetPathName().empty());
  EXPECT_EQ(Doc()->GetTitle(), u"Note");
  EXPECT_TRUE(Doc()->m_text.empty());
  EXPECT_EQ(m_env.ReadFile(path), "kept");
}

TEST_F(DocumentTest, ClosingTheFrameAsksAboutAModifiedNote) {
  ASSERT_NE(Template()->OpenDocumentFile(nullptr), nullptr);
  m_pApp->m_pMainWnd = nullptr;  // no quit message for the tests after this one
  Doc()->SetModifiedFlag();
  m_boxes.m_nAnswer = IDCANCEL;
  Frame()->SendMessage(WM_CLOSE);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(m_boxes.m_entries.size(), 1u);
  m_boxes.m_nAnswer = IDNO;
  Frame()->SendMessage(WM_CLOSE);
  // The close is completed by pumping the queue, so the frame is checked for null only afterwards.
  AfxPumpMessagesForTesting();
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(m_boxes.m_entries.size(), 2u);
}

TEST_F(DocumentTest, ViewsAreListedAndUpdatedExceptTheSender) {
  ASSERT_NE(Template()->OpenDocumentFile(nullptr), nullptr);
  CountingView* pView = View();
  ASSERT_NE(pView, nullptr);
  POSITION pos = Doc()->GetFirstViewPosition();
  EXPECT_EQ(Doc()->GetNextView(pos), pView);
  // GetNextView advances the position it is given, and null after one step means that the list
  // held a single view.
  EXPECT_EQ(pos, nullptr);

  // Opening the note may already have updated the view, so the checks compare against this count
  // instead of zero.
  const int before = pView->m_nUpdates;
  Doc()->UpdateAllViews(nullptr, 7, nullptr);
  EXPECT_EQ(pView->m_nUpdates, before + 1);
  EXPECT_EQ(pView->m_lLastHint, 7);
  // Passing the view as sender leaves it out, so the count stays at before + 1.
  Doc()->UpdateAllViews(pView, 8, nullptr);
  EXPECT_EQ(pView->m_nUpdates, before + 1);
}

}  // namespace
