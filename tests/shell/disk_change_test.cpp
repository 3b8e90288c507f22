// A note that another program changes, replaces or deletes while it is open.
#include <QCoreApplication>
#include <QLabel>
#include <QThread>

#include <chrono>
#include <functional>

#include "model/note.h"
#include "platform/core/utf.h"
#include "platform/ui/data_recovery.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class DiskChangeTest : public ShellTest {
 protected:
  // Lets the program run until done() holds or ten seconds passed.
  static bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
    return true;
  }

  static void RunFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
  }

  // Another program writes the note the way sync tools do: a new file
  // renamed over the old one.
  void ReplaceByRename(const std::filesystem::path& note, int nPaper) {
    const std::filesystem::path written = WriteNote("incoming.tmp", nPaper);
    std::filesystem::rename(written, note);
  }

  void Scribble() {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(100), WORD(100)));
    View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(140), WORD(130)));
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(140), WORD(130)));
  }
};

// Unmodified, the note follows the file: the watch notices a file renamed
// over it and reads it again, where the user was looking. Our own Save and
// the autosave's copy are not taken for changes.
TEST_F(DiskChangeTest, AnUnmodifiedNoteIsReloadedWithItsViewKept) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  Start({note.string()});
  ASSERT_NE(View(), nullptr);
  Doc()->m_note.m_dViewZoom = 2.0;
  Doc()->m_note.m_ptViewScroll = Point{30, 40};
  Doc()->UpdateAllViews(nullptr);
  m_pBoxes->m_entries.clear();

  ReplaceByRename(note, 5);
  ASSERT_TRUE(RunUntil([&] { return Doc() != nullptr && Doc()->m_note.m_nPaper == 5; }));
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Doc()->m_note.m_dViewZoom, 2.0);
  EXPECT_EQ(Doc()->m_note.m_ptViewScroll, (Point{30, 40}));
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  // Told without a question.
  const QLabel* notice = Frame()->GetHostWidget()->findChild<QLabel*>("notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text().toStdString(), "ink.qin was changed by another program and has been read again.");
  EXPECT_TRUE(notice->isVisible());

  // A second outside change is noticed too (the watch follows the new file).
  std::filesystem::copy_file(WriteNote("third.tmp", 6), note, std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(RunUntil([&] { return Doc()->m_note.m_nPaper == 6; }));

  Scribble();
  m_pApp->DataRecovery()->AutosaveNow();
  m_pApp->DataRecovery()->Flush();
  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  RunFor(800);
  EXPECT_TRUE(m_pBoxes->m_entries.empty()) << "our own writes are no outside change";
  EXPECT_FALSE(Doc()->IsModified());

  // Our Save put a new file in place: that one is watched now.
  std::filesystem::copy_file(WriteNote("fourth.tmp", 7), note, std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(RunUntil([&] { return Doc()->m_note.m_nPaper == 7; }));
}

// Modified when the file changes: the question, then each answer. Keep mine
// makes Save ask, and No there leaves the other version byte for byte.
TEST_F(DiskChangeTest, AModifiedNoteAsksAndNothingIsLost) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  const std::filesystem::path mine = m_notes / "mine.qin";
  const struct {
    const char* what;
    int answer;
    int paperShown;
    bool bModified;
  } cases[] = {
      {"keep mine", IDCANCEL, 3, true},
      {"reload", IDYES, 5, false},
      {"save mine as", IDNO, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteNote("ink.qin", 1);
    Start({note.string()});
    ASSERT_NE(View(), nullptr);
    Doc()->m_note.m_nPaper = 3;
    Doc()->SetModifiedFlag(TRUE);
    ReplaceByRename(note, 5);
    const std::string other = ReadFile(note);
    m_pBoxes->m_entries.clear();
    m_pBoxes->m_nAnswer = c.answer;
    m_saveAnswer = mine;
    Doc()->CheckFileOnDisk();
    ASSERT_GE(m_pBoxes->m_entries.size(), 1u);
    EXPECT_EQ(m_pBoxes->m_entries[0].text, u"ink.qin was changed by another program.");
    EXPECT_EQ(m_pBoxes->m_entries[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(Doc()->m_note.m_nPaper, c.paperShown);
    EXPECT_EQ(bool(Doc()->IsModified()), c.bModified);
    EXPECT_EQ(ReadFile(note), other);
    Doc()->CheckFileOnDisk();
    if (c.answer == IDCANCEL) {
      EXPECT_EQ(m_pBoxes->m_entries.size(), 1u) << "asked once about one change";
      m_pBoxes->m_entries.clear();
      m_pBoxes->m_nAnswer = IDNO;
      View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
      ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
      EXPECT_EQ(m_pBoxes->m_entries[0].text,
                u"ink.qin was changed by another program since it was opened. Replace it?");
      EXPECT_EQ(ReadFile(note), other);
      EXPECT_TRUE(Doc()->IsModified());
      m_pBoxes->m_nAnswer = IDYES;
      View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
      EXPECT_NE(ReadFile(note), other);
      EXPECT_FALSE(Doc()->IsModified());
    }
    if (c.answer == IDNO) {
      EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), mine);
      EXPECT_NE(ReadFile(mine), other);
    }
    Stop();
    std::filesystem::remove(mine);
  }
}

// Deleted or moved away while open: Save asks for a name, proposing the old.
TEST_F(DiskChangeTest, ANoteDeletedWhileOpenIsSavedUnderAChosenName) {
  const std::filesystem::path note = WriteNote("ink.qin", 1);
  Start({note.string()});
  ASSERT_NE(View(), nullptr);
  Doc()->m_note.m_nPaper = 4;
  Doc()->SetModifiedFlag(TRUE);
  std::filesystem::remove(note);
  m_saveAnswer = note;
  View()->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0);
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_EQ(m_dialogs[0].strProposedName, "ink.qin");
  EXPECT_TRUE(std::filesystem::exists(note));
  EXPECT_FALSE(Doc()->IsModified());
}

}  // namespace
