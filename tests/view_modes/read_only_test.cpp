// Read-only mode: its menu mark and the scroll range of the ink alone.
#include <gtest/gtest.h>

#include "model/note.h"
#include "modes_fixture.h"
#include "platform/ui/menu.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using ReadOnlyTest = ModesTest;

bool Checked(CMainFrame& frame, UINT nID) {
  return (frame.GetMenu()->GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(ReadOnlyTest, CommandTogglesTheModeItsMarkAndTheScrollRangeAtOnce) {
  // Ink reaching beyond the window, so the range is more than the client.
  Write({CPoint(20, 20), CPoint(400, 500)});
  View().SetZoom(2.0, 0, 0);
  Size extent;
  TheNote().GetExtent(extent);
  const CSize writing = View().GetTotalSize();
  ASSERT_GT(writing.cx, 2 * extent.cx);
  ASSERT_GT(writing.cy, 2 * extent.cy);
  ASSERT_FALSE(Checked(Frame(), ID_VIEW_READONLY));

  Command(ID_VIEW_READONLY);

  EXPECT_TRUE(View().m_bReadOnly);
  EXPECT_TRUE(Checked(Frame(), ID_VIEW_READONLY));
  // Nothing is redrawn or updated in between: the command sets the range.
  EXPECT_EQ(View().GetTotalSize(), CSize(2 * extent.cx, 2 * extent.cy));
  EXPECT_EQ(View().m_sizeTotal, SIZE(2 * extent.cx, 2 * extent.cy));

  Command(ID_VIEW_READONLY);

  EXPECT_FALSE(View().m_bReadOnly);
  EXPECT_FALSE(Checked(Frame(), ID_VIEW_READONLY));
  EXPECT_EQ(View().GetTotalSize(), writing);
}

}  // namespace
