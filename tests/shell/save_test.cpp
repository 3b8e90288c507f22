// The view's Save command, and what happens to a file that did not load.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/message_loop.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

int PaperInFile(const std::filesystem::path& path) {
  Note note;
  CFile file(path, CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  note.Load(ar);
  return note.m_nPaper;
}

void SendSave(CScrivletView* pView) { pView->SendMessage(WM_COMMAND, ID_TOOLS_SAVE, 0); }

TEST_F(ShellTest, SaveOnANeverSavedNoteAsksForAName) {
  Start();
  ASSERT_NE(View(), nullptr);
  Doc()->m_note.m_nPaper = 2;
  m_saveAnswer = m_notes / "fresh.qin";
  SendSave(View());
  ASSERT_EQ(m_dialogs.size(), 1u);
  EXPECT_TRUE(m_dialogs[0].bSave);
  // The template string names new notes and their extension.
  EXPECT_EQ(std::filesystem::path(m_dialogs[0].strProposedName).filename(), "Note.qin");
  EXPECT_EQ(std::filesystem::path(m_dialogs[0].strInitialDir), m_notes);
  ASSERT_TRUE(std::filesystem::exists(*m_saveAnswer));
  EXPECT_EQ(PaperInFile(*m_saveAnswer), 2);
  EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), *m_saveAnswer);
}

TEST_F(ShellTest, SaveOnAnOpenedNoteWritesItWithoutAsking) {
  const auto path = WriteNote("kept.qin", 0);
  Start({path.string()});
  ASSERT_NE(View(), nullptr);
  Doc()->m_note.m_nPaper = 4;
  Doc()->SetModifiedFlag(TRUE);
  SendSave(View());
  EXPECT_TRUE(m_dialogs.empty());
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
  EXPECT_EQ(PaperInFile(path), 4);
  EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ShellTest, ADamagedFileOpensEmptyAndIsNotOverwrittenUnasked) {
  const auto path = m_notes / "damaged.qin";
  const std::string bytes = "this is no note at all";
  WriteFile(path, bytes);
  Start({path.string()});
  ASSERT_NE(View(), nullptr);
  ASSERT_FALSE(m_pBoxes->m_entries.empty());
  EXPECT_EQ(m_pBoxes->m_entries[0].text, u"Unknown file format");
  EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), path);
  EXPECT_EQ(Doc()->m_note.m_pFirst, nullptr);
  EXPECT_FALSE(Doc()->IsModified());

  // Save asks for a name; cancelling leaves the file alone, and a new name
  // gets the note while the damaged file stays as it was.
  SendSave(View());
  EXPECT_EQ(m_dialogs.size(), 1u);
  EXPECT_EQ(ReadFile(path), bytes);
  m_saveAnswer = m_notes / "rescued.qin";
  SendSave(View());
  EXPECT_EQ(m_dialogs.size(), 2u);
  EXPECT_EQ(ReadFile(path), bytes);
  EXPECT_TRUE(std::filesystem::exists(*m_saveAnswer));
}

}  // namespace

namespace {

// File dialogs answered from a list, one answer each time one comes up; an
// empty list cancels.
class SaveNameTest : public ShellTest {
 protected:
  std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest&) override {
    if (m_answers.empty()) return std::nullopt;
    const std::filesystem::path next = m_answers.front();
    m_answers.erase(m_answers.begin());
    return FileDialogAnswer{next.string(), 1};
  }

  std::vector<std::filesystem::path> m_answers;
};

// A name typed without its extension gets ".qin" after the dialog closed:
// the question comes for the file really written, victim.qin, and No goes
// back to the dialog. So for Save As, a new note's first Save and the Save
// of a note that did not load cleanly.
TEST_F(SaveNameTest, AskedAboutTheFileThatWillReallyBeWritten) {
  const std::filesystem::path victim = WriteNote("victim.qin", 1);
  const std::string precious = ReadFile(victim);
  WriteFile(m_notes / "damaged.qin", "QIN\3\xC8");
  const struct {
    const char* what;
    std::vector<std::string> args;
    UINT command;
  } cases[] = {
      {"save as", {WriteNote("other.qin", 2).string()}, ID_FILE_SAVE_AS},
      {"new note", {}, ID_TOOLS_SAVE},
      {"damaged note", {(m_notes / "damaged.qin").string()}, ID_TOOLS_SAVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.args);
    if (c.args.empty()) {
      m_pApp->OnFileNew();  // the list of notes came first
      AfxPumpMessagesForTesting();
    }
    ASSERT_NE(View(), nullptr);
    Doc()->m_note.m_nPaper = 4;
    Doc()->SetModifiedFlag(TRUE);
    m_pBoxes->m_entries.clear();
    m_dialogs.clear();

    m_answers = {m_notes / "victim"};
    m_pBoxes->m_nAnswer = IDNO;
    View()->SendMessage(WM_COMMAND, c.command, 0);
    ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
    EXPECT_EQ(m_pBoxes->m_entries[0].text, u"\"victim.qin\" already exists.\nDo you want to replace it?");
    EXPECT_EQ(m_pBoxes->m_entries[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    ASSERT_EQ(m_dialogs.size(), 2u) << "No goes back to the dialog";
    EXPECT_EQ(m_dialogs[1].strProposedName, (m_notes / "victim").string());
    EXPECT_EQ(ReadFile(victim), precious);
    EXPECT_TRUE(Doc()->IsModified());

    m_answers = {m_notes / "victim"};
    m_pBoxes->m_nAnswer = IDYES;
    View()->SendMessage(WM_COMMAND, c.command, 0);
    EXPECT_EQ(PaperInFile(victim), 4);
    EXPECT_FALSE(std::filesystem::exists(m_notes / "victim"));
    EXPECT_EQ(std::filesystem::path(Doc()->GetPathName()), victim);
    EXPECT_FALSE(Doc()->IsModified());
    Stop();
    WriteFile(victim, precious);
  }
}

// Save goes to the file that was opened, found the way the system finds it:
// through a link to a folder and the ".." after it, through a link to the
// note, and under a name that is not valid UTF-8.
TEST_F(SaveNameTest, SaveWritesTheFileThatWasOpened) {
  const std::filesystem::path real = m_notes / "real";
  std::filesystem::create_directories(real / "deeper");
  WriteNote("real/note.qin", 1);
  std::filesystem::create_symlink(real / "deeper", m_notes / "link");
  std::filesystem::create_symlink("real/note.qin", m_notes / "alias.qin");
  const std::filesystem::path latin1 = m_notes / "caf\xe9.qin";
  std::filesystem::copy_file(real / "note.qin", latin1);
  const struct {
    std::filesystem::path opened;
    std::filesystem::path written;
  } cases[] = {
      {m_notes / "link" / ".." / "note.qin", real / "note.qin"},
      {m_notes / "alias.qin", real / "note.qin"},
      {latin1, latin1},
  };
  int paper = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened.string());
    Start({c.opened.string()});
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Doc()->m_note.m_pFirst, nullptr) << "the note did not open";
    Doc()->m_note.m_nPaper = ++paper;
    Doc()->SetModifiedFlag(TRUE);
    SendSave(View());
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_TRUE(m_pBoxes->m_entries.empty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(PaperInFile(c.written), paper);
    Stop();
  }
  EXPECT_FALSE(std::filesystem::exists(m_notes / "note.qin"));
  EXPECT_TRUE(std::filesystem::is_symlink(m_notes / "alias.qin"));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_notes)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"alias.qin", "caf\xe9.qin", "link", "real"}));
}

// A megabyte of unknown bytes is a million reports; the window shows one
// box, with the first report's text and how many more there were.
TEST_F(ShellTest, ADamagedNoteGivesOneBox) {
  const std::filesystem::path path = m_notes / "flood.qin";
  WriteFile(path, "QIN\3" + std::string(1 << 20, char(200)));
  Start({path.string()});
  ASSERT_NE(View(), nullptr);
  ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
  EXPECT_EQ(m_pBoxes->m_entries[0].text, u"Error in note file\n\n(1048576 more problems were found in this note.)");
  EXPECT_EQ(m_pBoxes->m_entries[0].caption, u"Error");
  EXPECT_EQ(m_pBoxes->m_entries[0].type, UINT(MB_OK));
  EXPECT_TRUE(Doc()->m_bLoadReportedProblems);
}

}  // namespace
