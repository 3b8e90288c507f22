// The window when memory runs out while a note loads: the part that was
// read goes first, then one box says so, and the program goes on.
#include "allocation_limit.h"
#include "model/note.h"
#include "platform/core/utf.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/message_loop.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

TEST_F(ShellTest, RunningOutWhileLoadingFreesTheNoteThenReports) {
  const std::string bytes = NoteBiggerInMemoryThanOnDisk();
  const std::filesystem::path big = m_notes / "big.qin";
  WriteFile(big, bytes);
  const std::filesystem::path small = WriteNote("small.qin", 3);
  Start({small.string()});
  ASSERT_NE(View(), nullptr);
  CDocTemplate* pTemplate = m_pApp->GetFirstDocTemplate();
  m_pBoxes->m_entries.clear();
  {
    // The box's own text needs memory: it is only there once the part of
    // the note that was read is gone.
    AllocationLimit limit(1 << 20);
    EXPECT_EQ(pTemplate->OpenDocumentFile(Utf8ToUtf16(big.string()).c_str()), nullptr);
    EXPECT_GT(AllocationLimit::Refusals(), 0u);
  }
  ASSERT_EQ(m_pBoxes->m_entries.size(), 1u);
  EXPECT_EQ(m_pBoxes->m_entries[0].text, Utf8ToUtf16("Not enough memory to load \"" + big.string() + "\"."));
  CScrivletDoc* pDoc = dynamic_cast<CScrivletDoc*>(pTemplate->GetDocument());
  ASSERT_NE(pDoc, nullptr);
  EXPECT_EQ(pDoc->m_note.m_pFirst, nullptr);
  EXPECT_TRUE(pDoc->GetPathName().empty()) << "a Save must not write the part that was read over the note";
  EXPECT_EQ(ReadFile(big), bytes);

  // Still usable: with memory again the same note opens whole.
  ASSERT_NE(pTemplate->OpenDocumentFile(Utf8ToUtf16(big.string()).c_str()), nullptr);
  AfxPumpMessagesForTesting();
  ASSERT_NE(Doc(), nullptr);
  int strokes = 0;
  for (const DrawObject* o = Doc()->m_note.m_pFirst; o != nullptr; o = o->m_pNext) ++strokes;
  EXPECT_EQ(strokes, 8);
}

}  // namespace
