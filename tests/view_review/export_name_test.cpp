// The name the export writes to: what the user typed in the save dialog, with
// the image type's extension when the typed name has none.
#include <filesystem>

#include "model/note.h"
#include "note_view_fixture.h"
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

}  // namespace
