// The zoom and fit commands of the View menu with their check marks, and a
// note reopened at the zoom and scroll position it keeps.
#include <filesystem>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/message_loop.h"
#include "render/view_geometry.h"
#include "view/command_ids.h"
#include "view_fixture.h"

namespace {

constexpr UINT kZoomMarks[] = {ID_VIEW_ZOOM50,   ID_VIEW_ZOOM100,   ID_VIEW_ZOOM200,
                               ID_VIEW_FITWIDTH, ID_VIEW_FITHEIGHT, ID_VIEW_FITALL};

// A stroke whose outer bounds end at (cx, cy): the note's extent.
void GiveExtent(Note& note, int cx, int cy) {
  AddStroke(note, {{10, 10}, {cx - 2, cy - 2}}, PenStyle{2, 0x00800000, 0});
}

class ZoomTest : public ViewTest {
 protected:
  // The marks of kZoomMarks, in that order.
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (UINT id : kZoomMarks) marks.push_back(Checked(id));
    return marks;
  }
  POINT DeviceScroll() const { return View().GetDeviceScrollPosition(); }
};

TEST_F(ZoomTest, ZoomInKeepsTheNotePointAtTheWindowCentre) {
  GiveExtent(TheNote(), 480, 640);
  Open();
  SetClientSize(240, 268);
  Command(ID_VIEW_ZOOMIN);

  EXPECT_EQ(View().m_dZoom, 2.0);
  EXPECT_EQ(View().m_ptScroll, (POINT{120, 134}));
  EXPECT_EQ(DeviceScroll(), (POINT{120, 134}));
  const Point centre = ClientToNote(Point{120, 134}, Point{120, 134}, View().m_dZoom);
  EXPECT_EQ(centre, (Point{120, 134}));
  EXPECT_EQ(TheNote().m_dViewZoom, 2.0);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false, false}));
}

TEST_F(ZoomTest, FixedZoomsCheckTheirItem) {
  GiveExtent(TheNote(), 480, 640);
  Open();
  SetClientSize(240, 268);
  const struct {
    UINT nCommand;
    double zoom;
    std::vector<bool> marks;
  } cases[] = {
      // 240 / 480 fits the width; 268 / 640 is the smaller fit of all.
      {ID_VIEW_ZOOM50, 0.5, {true, false, false, true, false, false}},
      {ID_VIEW_ZOOM200, 2.0, {false, false, true, false, false, false}},
      {ID_VIEW_ZOOMOUT, 1.0, {false, true, false, false, false, false}},
      {ID_VIEW_ZOOMOUT, 0.5, {true, false, false, true, false, false}},
      {ID_VIEW_ZOOM100, 1.0, {false, true, false, false, false, false}},
  };
  for (const auto& c : cases) {
    Command(c.nCommand);
    EXPECT_EQ(View().m_dZoom, c.zoom) << c.nCommand;
    EXPECT_EQ(Marks(), c.marks) << c.nCommand;
  }
}

TEST_F(ZoomTest, TheZoomNeverGoesBelowTheMinimum) {
  Open();
  View().SetZoom(0.0, 0, 0);
  EXPECT_EQ(View().m_dZoom, kMinZoom);
  Command(ID_VIEW_ZOOMOUT);
  EXPECT_EQ(View().m_dZoom, kMinZoom);
  EXPECT_EQ(TheNote().m_dViewZoom, kMinZoom);
}

// A window of no size makes the fits divide by zero sizes.
TEST_F(ZoomTest, FitsInAWindowOfNoSizeGiveAUsableZoom) {
  Open();
  View().SetZoom(2.0, 0, 0);
  View().MoveWindow(0, 0, 0, 0);
  AfxPumpMessagesForTesting();
  ASSERT_EQ(View().m_sizeClient.cx, 0);
  ASSERT_EQ(View().m_sizeClient.cy, 0);
  for (UINT nCommand : {ID_VIEW_FITWIDTH, ID_VIEW_FITHEIGHT}) {
    View().SetZoom(2.0, 0, 0);
    Command(nCommand);
    EXPECT_EQ(View().m_dZoom, 1.0) << nCommand;  // the empty note's full size
  }
  GiveExtent(TheNote(), 480, 640);
  Command(ID_VIEW_FITALL);
  EXPECT_EQ(View().m_dZoom, kMinZoom);
}

TEST_F(ZoomTest, ZoomInNearTheRightEndLandsOnTheScrollBarsPosition) {
  GiveExtent(TheNote(), 480, 640);
  Open();
  SetClientSize(240, 268);
  View().SetZoom(1.0, 100000, 0);
  EXPECT_EQ(View().m_ptScroll.x, View().GetScrollLimit(SB_HORZ));
  Command(ID_VIEW_ZOOMIN);
  EXPECT_GT(View().m_ptScroll.x, 0);
  EXPECT_EQ(View().m_ptScroll, DeviceScroll());
  EXPECT_EQ(View().m_ptScroll.x, View().GetScrollLimit(SB_HORZ));
}

TEST_F(ZoomTest, FitAllTakesTheNarrowerFitAndChecksEveryEqualZoom) {
  GiveExtent(TheNote(), 480, 320);
  Open();
  SetClientSize(240, 268);
  View().SetZoom(2.0, 300, 200);
  Command(ID_VIEW_FITALL);
  EXPECT_EQ(View().m_dZoom, 0.5);
  EXPECT_EQ(View().m_ptScroll, (POINT{0, 0}));
  EXPECT_EQ(DeviceScroll(), (POINT{0, 0}));
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, true, false, true}));
}

TEST_F(ZoomTest, FitHeightKeepsTheHorizontalCentre) {
  GiveExtent(TheNote(), 480, 320);
  Open();
  SetClientSize(240, 268);
  View().SetZoom(1.0, 100, 40);
  Command(ID_VIEW_FITHEIGHT);
  EXPECT_EQ(View().m_dZoom, 268.0 / 320.0);
  // (0.8375 x (100 + 120)) - 120, rounded
  EXPECT_EQ(View().m_ptScroll, (POINT{64, 0}));
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(ZoomTest, FitWidthOfAnEmptyNoteIsFullSize) {
  Open();
  SetClientSize(240, 268);
  View().SetZoom(2.0, 200, 0);
  Command(ID_VIEW_FITWIDTH);
  EXPECT_EQ(View().m_dZoom, 1.0);
  EXPECT_EQ(View().m_ptScroll.x, 0);
  EXPECT_TRUE(Checked(ID_VIEW_FITWIDTH));
  EXPECT_TRUE(Checked(ID_VIEW_ZOOM100));
}

TEST_F(ZoomTest, FitSelectionBringsTheLassoToTheWindowCentre) {
  GiveExtent(TheNote(), 480, 640);
  Open();
  SetClientSize(240, 268);
  Command(ID_VIEW_FITSELECTION);  // no lasso: nothing
  EXPECT_EQ(View().m_dZoom, 1.0);

  View().m_pSelection = MakeLasso({{100, 200}, {200, 200}, {200, 300}, {100, 300}});
  Command(ID_VIEW_FITSELECTION);
  EXPECT_EQ(View().m_dZoom, 2.4);  // 240 / 100 is narrower than 268 / 100
  EXPECT_EQ(View().m_ptScroll, (POINT{240, 466}));
  EXPECT_EQ(ClientToNote(Point{120, 134}, Point{240, 466}, 2.4), (Point{150, 250}));

  delete View().m_pSelection;
  View().m_pSelection = MakeLasso({{50, 50}, {50, 50}});  // neither width nor height
  Command(ID_VIEW_FITSELECTION);
  EXPECT_EQ(View().m_dZoom, 2.4);
  EXPECT_EQ(View().m_ptScroll, (POINT{240, 466}));
}

// The note keeps the position a zoom command scrolled to, so a note saved
// after zooming opens where it was left, not at a position of the old zoom.
TEST_F(ZoomTest, EveryZoomCommandLeavesTheNoteThePositionItShows) {
  const UINT commands[] = {ID_VIEW_ZOOMIN, ID_VIEW_ZOOM200, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOM100,
                           ID_VIEW_FITWIDTH, ID_VIEW_FITHEIGHT, ID_VIEW_FITALL, ID_VIEW_FITSELECTION};
  GiveExtent(TheNote(), 900, 1400);
  Open();
  SetClientSize(240, 268);
  View().m_pSelection = MakeLasso({{400, 600}, {600, 600}, {600, 800}, {400, 800}});
  for (UINT id : commands) {
    SCOPED_TRACE(id);
    // From a scrolled view at 100%, away from where any command lands.
    View().SetZoom(1.0, 70, 90);
    TheNote().m_ptViewScroll = Point{70, 90};
    Command(id);
    EXPECT_EQ(TheNote().m_ptViewScroll, (Point{View().m_ptScroll.x, View().m_ptScroll.y}));
    EXPECT_EQ(DeviceScroll(), View().m_ptScroll);
  }
}

// Opening a file brings back the zoom and position it was saved with; a
// position the scroll bars cannot reach becomes the nearest one they can.
TEST_F(ZoomTest, AReopenedNoteShowsItsKeptZoomAndScroll) {
  const struct {
    Point kept;
    bool bLimited;
  } cases[] = {{{30, 50}, false}, {{5000, 5000}, true}};
  Open();
  SetClientSize(240, 268);
  for (const auto& c : cases) {
    const std::filesystem::path path = m_root / "notes" / "kept.qin";
    {
      Note note;
      GiveExtent(note, 480, 640);
      AddStroke(note, {{100, 100}, {140, 100}}, PenStyle{4, 0x000000FF, 0});
      note.m_nPaper = 3;
      note.m_dViewZoom = 2.0;
      note.m_ptViewScroll = c.kept;
      CFile file(path, CFile::modeCreate | CFile::modeWrite);
      CArchive ar(&file, CArchive::store);
      note.Store(ar, 3);
      ar.Close();
      file.Close();
    }
    ASSERT_TRUE(m_pDoc->OnOpenDocument(path.u16string().c_str()));
    AfxPumpMessagesForTesting();

    EXPECT_EQ(View().m_dZoom, 2.0);
    EXPECT_TRUE(Checked(ID_VIEW_ZOOM200));
    EXPECT_TRUE(Checked(ID_PAPER_CHEQUERED));
    const POINT expected = c.bLimited ? POINT{View().GetScrollLimit(SB_HORZ), View().GetScrollLimit(SB_VERT)}
                                      : POINT{c.kept.x, c.kept.y};
    EXPECT_EQ(View().m_ptScroll, expected);
    EXPECT_EQ(DeviceScroll(), expected);
    if (!c.bLimited) {
      // Note point (120, 100) of the red stroke: (240 - 30, 200 - 50) on the window.
      EXPECT_EQ(ReadPixel(View().Surface(), 210, 150), 0x000000FFu);
    }
  }
}

}  // namespace
