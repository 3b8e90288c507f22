// The view's Save command, and what happens to a file that did not load.
#include <algorithm>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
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
