/*
 * Strokes go directly into the note, while lassos and tool changes pass through the view's
 * commands and stylus input.
 */
#include "editing_fixture.h"

#include "model/note.h"
#include "platform/ui/menu.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

// Needs at least one point, as front() is read unchecked.
void EditingTest::AddStroke(const std::vector<Point>& points, int width) {
  TheNote().BeginStroke(points.front(), PenStyle{width, 0x00800000, 0});
  for (size_t i = 1; i < points.size(); ++i) {
    TheNote().AddPointToLast(points[i]);
  }
}

void EditingTest::Lasso(int l, int t, int r, int b) {
  if (!View().m_bSelectTool) {
    Command(ID_TOOLS_SELECT);
  }
  Write({{l, t}, {r, t}, {r, b}, {l, b}});
}

bool EditingTest::MenuChecked(UINT nID) const {
  const UINT state = Frame().GetMenu()->GetMenuState(nID, MF_BYCOMMAND);
  EXPECT_NE(state, UINT(-1)) << "no menu item " << nID;
  // A missing item gives -1, which has every bit set and would otherwise read as checked.
  return state != UINT(-1) && (state & MF_CHECKED) != 0;
}

bool EditingTest::ButtonPressed(UINT nID) const {
  return Frame().m_wndCommandBar.IsButtonPressed(nID);
}
