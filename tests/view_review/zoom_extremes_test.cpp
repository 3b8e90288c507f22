// Zooming far in and far out with ink on the note, writing and scrolling at
// both ends: the view keeps working and maps the stylus consistently.
#include "model/note.h"
#include "note_view_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

using ZoomExtremesTest = NoteViewTest;

TEST_F(ZoomExtremesTest, WritingAndScrollingWorkAtEveryZoom) {
  Write({{50, 50}, {150, 120}, {200, 300}});
  for (UINT command : {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT}) {
    for (int i = 0; i < 60; ++i) {
      Command(command);
      Write({{100, 100}, {110, 105}});
      View().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
      View().SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
      Command(ID_VIEW_FITALL);
      Command(ID_TOOLS_YELLOWMARKER);
      Write({{120, 140}, {130, 150}});
      Command(ID_TOOLS_BLUEPEN);
      Command(ID_EDIT_UNDO);
      ASSERT_GE(View().m_dZoom, 0.00001) << i;
      ASSERT_EQ(View().m_ptScroll.x, View().GetDeviceScrollPosition().x) << i;
      ASSERT_EQ(View().m_ptScroll.y, View().GetDeviceScrollPosition().y) << i;
    }
  }
}

}  // namespace
