// The selection overlay on the window at every zoom: the dashed lasso, the
// outlines of the selected strokes clear of their ink, and the handles, read
// back from the window surface after zooms, fits, turns and undo.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

constexpr COLORREF kBlack = 0x00000000;

int ToClient(double v, double zoom, int scroll) { return int(std::floor(v * zoom + 0.5)) - scroll; }

class SelectionOverlayZoomTest : public EditingTest {
 protected:
  void NewNote() {
    Doc().SetModifiedFlag(FALSE);
    Command(ID_FILE_NEW);
    AfxPumpMessagesForTesting();
    ASSERT_EQ(TheNote().m_pFirst, nullptr);
  }

  // A note position in the client at the view's zoom and scroll position.
  CPoint Client(Point p) const {
    return CPoint(ToClient(p.x, View().m_dZoom, View().m_ptScroll.x),
                  ToClient(p.y, View().m_dZoom, View().m_ptScroll.y));
  }

  // A lasso with the selection tool round this note box.
  void LassoOnNote(Rect box) {
    const CPoint tl = Client(Point{box.left, box.top});
    const CPoint br = Client(Point{box.right, box.bottom});
    Lasso(tl.x, tl.y, br.x, br.y);
  }

  // Pixels of the lasso's colour along its top and left edges.
  void ExpectLasso(const std::string& label) const {
    const Stroke& lasso = *View().m_pSelection;
    const CPoint tl = Client(Point{lasso.m_rcBounds.left, lasso.m_rcBounds.top});
    const CPoint br = Client(Point{lasso.m_rcBounds.right, lasso.m_rcBounds.bottom});
    const int top = CountPixels(RECT{tl.x + 2, tl.y, br.x - 2, tl.y + 1}, CScrivletView::kSelectionColour);
    const int left = CountPixels(RECT{tl.x, tl.y + 2, tl.x + 1, br.y - 2}, CScrivletView::kSelectionColour);
    const std::string box = " (" + std::to_string(tl.x) + ", " + std::to_string(tl.y) + ")-(" +
                            std::to_string(br.x) + ", " + std::to_string(br.y) + ")";
    EXPECT_GT(top, (br.x - tl.x) / 3) << label << ": top edge of the lasso" << box;
    EXPECT_GT(left, (br.y - tl.y) / 3) << label << ": left edge of the lasso" << box;
  }

  // Every handle is a black square; the corner ones touch the lasso's outer
  // bounds from outside at this zoom and scroll position.
  void ExpectHandles(const std::string& label) const {
    const Stroke& lasso = *View().m_pSelection;
    const CPoint outerTl = Client(Point{lasso.OuterLeft(), lasso.OuterTop()});
    const CPoint outerBr = Client(Point{lasso.OuterRight(), lasso.OuterBottom()});
    EXPECT_EQ(View().m_rcHandles[0], (RECT{outerTl.x - 10, outerTl.y - 10, outerTl.x, outerTl.y})) << label;
    EXPECT_EQ(View().m_rcHandles[4], (RECT{outerBr.x, outerBr.y, outerBr.x + 10, outerBr.y + 10})) << label;
    for (int i = 0; i < 8; ++i) {
      const RECT& r = View().m_rcHandles[i];
      EXPECT_EQ(CountPixels(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kBlack), 64)
          << label << ": handle " << i;
    }
  }

  // On both sides of a straight stroke, outline pixels lie beyond the ink's
  // half width with at least a pixel to spare, where they can be seen.
  void ExpectOutlineClearOfInk(const DrawObject& stroke, const std::string& label) const {
    const std::vector<Point> points = PointsOf(&stroke);
    ASSERT_GE(points.size(), 2u) << label;
    const CPoint a = Client(points.front());
    const CPoint b = Client(points.back());
    const int half = (int(std::floor(stroke.m_pen.width * View().m_dZoom + 0.5)) + 1) / 2;
    const bool horizontal = a.y == b.y;
    ASSERT_TRUE(horizontal || a.x == b.x) << label;
    const int lo = std::min(horizontal ? a.x : a.y, horizontal ? b.x : b.y);
    const int hi = std::max(horizontal ? a.x : a.y, horizontal ? b.x : b.y);
    const int along0 = lo + (hi - lo) / 4;
    const int along1 = hi - (hi - lo) / 4;
    for (int side : {-1, 1}) {
      int outline = 0;
      for (int t = half + 2; t <= half + 12; ++t) {
        for (int s = along0; s < along1; ++s) {
          const int x = horizontal ? s : a.x + side * t;
          const int y = horizontal ? a.y + side * t : s;
          if (Pixel(x, y) != kWhite) ++outline;
        }
      }
      EXPECT_GT(outline, (along1 - along0) / 3) << label << ": outline on side " << side;
    }
  }
};

TEST_F(SelectionOverlayZoomTest, LassoOutlinesAndHandlesAreShownAtEveryZoom) {
  struct Case {
    const char* name;
    std::vector<UINT> before;  // commands before the lasso
    std::vector<UINT> after;   // and after it
    bool moveAndUndo;          // a drag of the selection, then Undo
  };
  const Case cases[] = {
      {"lasso at 100%", {}, {}, false},
      {"lasso, then 200%", {}, {ID_VIEW_ZOOM200}, false},
      {"lasso, then 50%", {}, {ID_VIEW_ZOOM50}, false},
      {"200%, then lasso", {ID_VIEW_ZOOM200}, {}, false},
      {"50%, then lasso", {ID_VIEW_ZOOM50}, {}, false},
      {"zoomed in twice and out once", {ID_VIEW_ZOOMIN}, {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT}, false},
      {"zoomed out below 100%", {ID_VIEW_ZOOM200}, {ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMOUT}, false},
      {"Fit selection", {}, {ID_VIEW_FITSELECTION}, false},
      {"a turn at 200%", {ID_VIEW_ZOOM200}, {ID_EDIT_ROTATELEFT}, false},
      {"200% after a turn", {ID_EDIT_ROTATELEFT}, {ID_VIEW_ZOOM200}, false},
      {"a move undone at 200%", {ID_VIEW_ZOOM200}, {}, true},
  };
  for (const Case& c : cases) {
    // A fresh note each time: a stroke in the middle of the window, which a
    // turn keeps near the middle, and a dot far off that fixes the extent.
    NewNote();
    AddStroke({{190, 230}, {270, 230}}, 4);
    AddStroke({{460, 460}}, 4);
    Command(ID_VIEW_ZOOM100);
    View().RedrawNow();
    for (UINT id : c.before) Command(id);
    Command(ID_TOOLS_SELECT);
    LassoOnNote(Rect{170, 200, 290, 260});
    ASSERT_NE(View().m_pSelection, nullptr) << c.name;
    ASSERT_TRUE(TheNote().m_pFirst->m_bSelected) << c.name;
    for (UINT id : c.after) Command(id);
    if (c.moveAndUndo) {
      const CPoint centre = Client(Point{230, 230});
      Write({centre, CPoint(centre.x + 30, centre.y + 20), CPoint(centre.x + 40, centre.y + 30)});
      Command(ID_EDIT_UNDO);
    }
    AfxPumpMessagesForTesting();

    const std::string label = std::string(c.name) + " (zoom " + std::to_string(View().m_dZoom) + ")";
    ASSERT_NE(View().m_pSelection, nullptr) << label;
    ExpectLasso(label);
    ExpectHandles(label);
    ExpectOutlineClearOfInk(*TheNote().m_pFirst, label);
  }
}

}  // namespace
