// Marks of the frame's bar that a note view owns: every new view starts with
// its own state, so the marks it inherits from the view before must follow.
#include "note_view_fixture.h"
#include "storage/doc/scrivlet_doc.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_loop.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using ViewMarksTest = NoteViewTest;

bool Checked(CMainFrame& frame, UINT nID) {
  const UINT state = frame.GetMenu()->GetMenuState(nID, MF_BYCOMMAND);
  EXPECT_NE(state, UINT(-1)) << "no menu item " << nID;
  return state != UINT(-1) && (state & MF_CHECKED) != 0;
}

// Close the note with the bar's OK button, back to the list, and start a new
// one in a new view on the same frame.
void ReopenInNewView(CMainFrame& frame) {
  ASSERT_TRUE(frame.m_wndCommandBar.ClickButtonForTesting(IDOK));
  AfxPumpMessagesForTesting();
  frame.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  AfxPumpMessagesForTesting();
}

TEST_F(ViewMarksTest, ANewViewShowsItsOwnStateNotThePreviousViews) {
  Command(ID_VIEW_DOUBLEBUFFER);
  Command(ID_VIEW_READONLY);
  Command(ID_TOOLS_AUTOSCROLL);
  Command(ID_TOOLS_SELECT);
  ASSERT_TRUE(Checked(Frame(), ID_VIEW_DOUBLEBUFFER));
  const CScrivletView* pOld = &View();
  Doc().SetModifiedFlag(FALSE);

  ASSERT_NO_FATAL_FAILURE(ReopenInNewView(Frame()));
  ASSERT_NE(ActiveView(), nullptr);
  ASSERT_NE(ActiveView(), pOld);
  const CScrivletView& view = View();
  EXPECT_EQ(view.m_bDoubleBuffer, FALSE);
  EXPECT_EQ(Checked(Frame(), ID_VIEW_DOUBLEBUFFER), false);
  EXPECT_EQ(Checked(Frame(), ID_VIEW_READONLY), false);
  EXPECT_EQ(Checked(Frame(), ID_TOOLS_AUTOSCROLL), true);
  EXPECT_TRUE(Frame().m_wndCommandBar.IsButtonPressed(ID_TOOLS_AUTOSCROLL));
  EXPECT_EQ(Checked(Frame(), ID_TOOLS_SELECT), false);
  EXPECT_EQ(Checked(Frame(), ID_TOOLS_BLUEPEN), true);
}

}  // namespace
