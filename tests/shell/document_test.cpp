// The document's resets between notes.
#include "model/note.h"
#include "shell_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

namespace {

// New keeps the paper of the note before but starts without ink at zoom 1.0
// and scroll (0, 0).
TEST_F(ShellTest, NewAfterAChequeredNoteKeepsThePaperOnly) {
  Start({WriteNote("chequered.qin", 3).string()});
  ASSERT_NE(Doc(), nullptr);
  CScrivletDoc* pDoc = Doc();
  pDoc->m_note.m_dViewZoom = 2.0;
  pDoc->m_note.m_ptViewScroll = Point{30, 40};
  ASSERT_NE(pDoc->m_note.m_pFirst, nullptr);

  ASSERT_TRUE(pDoc->OnNewDocument());
  EXPECT_EQ(pDoc->m_note.m_nPaper, 3);
  EXPECT_EQ(pDoc->m_note.m_pFirst, nullptr);
  EXPECT_EQ(pDoc->m_note.m_dViewZoom, 1.0);
  EXPECT_EQ(pDoc->m_note.m_ptViewScroll, (Point{0, 0}));
  EXPECT_FALSE(pDoc->IsModified());
}

// Emptying for the framework leaves the view position and the metadata.
TEST_F(ShellTest, DeleteContentsEmptiesOnlyTheInk) {
  Start({WriteNote("kept.qin", 4).string()});
  CScrivletDoc* pDoc = Doc();
  ASSERT_NE(pDoc, nullptr);
  pDoc->m_note.m_ptViewScroll = Point{5, 6};
  const MetadataEntry* pMetadata = pDoc->m_note.m_pMetadata;
  pDoc->DeleteContents();
  EXPECT_EQ(pDoc->m_note.m_pFirst, nullptr);
  EXPECT_EQ(pDoc->m_note.m_nPaper, 4);
  EXPECT_EQ(pDoc->m_note.m_ptViewScroll, (Point{5, 6}));
  EXPECT_EQ(pDoc->m_note.m_pMetadata, pMetadata);
}

}  // namespace
