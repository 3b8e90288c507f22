// The document's resets between notes.
#include <vector>

#include "model/note.h"
#include "platform/gdi/pixel_surface.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/message_loop.h"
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

// Opening a note, at start-up or over the note shown, draws it once: by the
// paint that the opening leaves queued, over the whole client.
TEST_F(ShellTest, OpeningANoteDrawsItOnce) {
  const std::filesystem::path second = WriteNote("second.qin", 1);
  Start({WriteNote("first.qin", 3).string()});  // pumps the queue
  CScrivletView* pView = View();
  ASSERT_NE(pView, nullptr);
  RECT client{};
  pView->GetClientRect(&client);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "at start-up" : "over the note shown");
    if (round == 1) {
      pView->ClearScreenUpdatesForTesting();
      ASSERT_NE(Doc()->GetDocTemplate()->OpenDocumentFile(second.u16string().c_str()), nullptr);
      ASSERT_EQ(View(), pView);
      EXPECT_TRUE(pView->ScreenUpdatesForTesting().empty()) << "drawn before the paint";
      RECT pending{};
      EXPECT_TRUE(pView->GetUpdateRect(&pending));
      EXPECT_EQ(pending, client);
      AfxPumpMessagesForTesting();
    }
    const std::vector<RECT>& shown = pView->ScreenUpdatesForTesting();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], client);
    EXPECT_EQ(ReadPixel(pView->Surface(), 25, 20), 0x00800000u) << "the note's stroke is on the window";
  }
}
