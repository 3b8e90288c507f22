// The name the export writes to: what the user typed in the save dialog, with
// the image type's extension when the typed name has none.
#include <filesystem>

#include "model/note.h"
#include "note_view_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"

namespace {

using ExportNameTest = NoteViewTest;

TEST_F(ExportNameTest, ANameWithoutExtensionGetsTheImageTypes) {
  TheNote().BeginStroke(Point{10, 20}, PenStyle{2, 0x00800000, 0});
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"sketch", "sketch.svg"},
      {"plan.svg", "plan.svg"},
      {"notes.v2", "notes.v2"},
  };
  for (const auto& c : cases) {
    m_answer = FileDialogAnswer{(m_notes / c.typed).string(), 1};
    Command(ID_EXPORT_SVG);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_notes / c.written)) << c.typed;
  }
  EXPECT_FALSE(std::filesystem::exists(m_notes / "sketch"));
  EXPECT_TRUE(m_pBoxes->m_entries.empty());
}

// The dialog opens where the note is, the notes folder for a new one, with
// the note's name and the extension of the type the command writes.
TEST_F(ExportNameTest, TheDialogOpensBesideTheNoteWithItsName) {
  TheNote().BeginStroke(Point{10, 20}, PenStyle{2, 0x00800000, 0});
  const std::filesystem::path trips = m_notes / "trips";
  std::filesystem::create_directories(trips);
  const std::u16string title = Doc().GetTitle();
  ASSERT_FALSE(title.empty());
  const struct {
    bool bSaved;
    UINT nCommand;
    std::filesystem::path folder;
    std::string proposed;
  } cases[] = {
      {false, ID_EXPORT_SVG, m_notes, std::string(title.begin(), title.end()) + ".svg"},
      {true, ID_EXPORT_SVG, trips, "walk.svg"},
      {true, ID_EXPORT_PNG, trips, "walk.png"},
      {true, ID_EXPORT_PDF, trips, "walk.pdf"},
  };
  for (const auto& c : cases) {
    if (c.bSaved) Doc().SetPathName((trips / "walk.qin").u16string().c_str());
    m_answer = std::nullopt;
    m_dialogs.clear();
    Command(c.nCommand);
    ASSERT_EQ(m_dialogs.size(), 1u) << c.proposed;
    EXPECT_TRUE(std::filesystem::equivalent(m_dialogs[0].strInitialDir, c.folder)) << m_dialogs[0].strInitialDir;
    EXPECT_EQ(m_dialogs[0].strProposedName, c.proposed);
  }
}

}  // namespace
