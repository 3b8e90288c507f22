// Window surfaces: DCs that draw at once, screen updates limited to what was
// drawn, the update region with its erase, and resizing.
#include "platform/gdi/gdi.h"
#include "platform/ui/paint_dc.h"
#include "windows_fixture.h"

namespace {

// Checks drawing, invalidation and resizing by reading back the pixels of a child view's surface.
// Besides the pixels there are two records to look at: the clip boxes with which the view was
// asked to draw, and the rectangles passed on to the screen. The fixture lets the first paints run
// and empties both records, so each test starts with nothing pending. Drawing through a DC changes
// the surface at once, while painting an invalid area waits for UpdateWindow or the message loop.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PaintTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(frame.CreateTopLevel(200, 160));
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &frame, 1));
    // Must come before the clearing below: a first paint still in the queue would otherwise show
    // up in a test's own records.
    AfxPumpMessagesForTesting();  // the first paints
    view.drawClips.clear();
    view.ClearScreenUpdatesForTesting();
  }
  // Declared before the view, so the child is destroyed first and its parent still exists then.
  RecordingWnd frame;
  RecordingView view;
};

TEST_F(PaintTest, AWindowDcDrawsOnTheSurfaceAtOnceAndShowsOnlyWhatChanged) {
  EXPECT_EQ(view.Surface().width, 100);
  EXPECT_EQ(view.Surface().height, 80);
  CDC* pDC = view.GetDC();
  // Position and size, not corners: 5 by 4 pixels from (10, 12) end at (15, 16). Right and bottom
  // are exclusive, so (14, 15) is the last red pixel and (15, 15) is still white.
  pDC->FillSolidRect(10, 12, 5, 4, kRed);
  EXPECT_EQ(PixelAt(view, 10, 12), kRed);  // before the release
  EXPECT_EQ(PixelAt(view, 14, 15), kRed);
  EXPECT_EQ(PixelAt(view, 15, 15), kWhite);
  // The surface has changed but the screen has not been told; the update goes out when the DC is
  // released.
  EXPECT_TRUE(view.ScreenUpdatesForTesting().empty());
  view.ReleaseDC(pDC);
  ASSERT_EQ(view.ScreenUpdatesForTesting().size(), 1u);
  EXPECT_EQ(view.ScreenUpdatesForTesting()[0], CRect(10, 12, 15, 16));
  // A DC that drew nothing updates nothing.
  view.ReleaseDC(view.GetDC());
  EXPECT_EQ(view.ScreenUpdatesForTesting().size(), 1u);
  // The window DC covers the client area.
  pDC = view.GetDC();
  CRect clip;
  pDC->GetClipBox(&clip);
  EXPECT_EQ(clip, CRect(0, 0, 100, 80));
  view.ReleaseDC(pDC);
}

// The two rectangles are painted as one bounding box, from (5, 6) to (40, 30). A request to erase
// from either call holds for the whole box, which the second and third case show in both orders.
TEST_F(PaintTest, UpdateWindowPaintsTheRegionsBoxErasingOnlyWhenAsked) {
  const struct {
    BOOL bEraseFirst;
    BOOL bEraseSecond;
    COLORREF inside;
  } cases[] = {{FALSE, FALSE, kBlack}, {TRUE, FALSE, kWhite}, {FALSE, TRUE, kWhite}};
  for (const auto& c : cases) {
    // Black stands for not erased: inside the box the pixels stay black without an erase and turn
    // white with one.
    Fill(view, CRect(0, 0, 100, 80), kBlack);
    view.drawClips.clear();
    view.InvalidateRect(CRect(5, 6, 20, 22), c.bEraseFirst);
    view.InvalidateRect(CRect(30, 10, 40, 30), c.bEraseSecond);
    view.UpdateWindow();
    ASSERT_EQ(view.drawClips.size(), 1u);
    EXPECT_EQ(view.drawClips[0], CRect(5, 6, 40, 30));
    // This corner lies in the first rectangle and (39, 29) in the second, so both must show the
    // same erase result.
    EXPECT_EQ(PixelAt(view, 5, 6), c.inside);
    EXPECT_EQ(PixelAt(view, 39, 29), c.inside);
    EXPECT_EQ(PixelAt(view, 40, 29), kBlack);  // outside the box
    EXPECT_EQ(PixelAt(view, 4, 6), kBlack);
    // Nothing is pending any more, also for the queued paint.
    view.UpdateWindow();
    AfxPumpMessagesForTesting();
    EXPECT_EQ(view.drawClips.size(), 1u);
  }
}

TEST_F(PaintTest, AnInvalidatedWindowIsPaintedByTheLoop) {
  view.InvalidateRect(nullptr, FALSE);
  view.InvalidateRect(CRect(200, 200, 300, 300), FALSE);  // outside the client: ignored
  // Invalidating just records the area. The view is drawn once the loop runs, with the full client
  // as its clip.
  EXPECT_TRUE(view.drawClips.empty());
  AfxPumpMessagesForTesting();
  ASSERT_EQ(view.drawClips.size(), 1u);
  EXPECT_EQ(view.drawClips[0], CRect(0, 0, 100, 80));
}

// Going from 100x80 to 150x60 keeps the common 100x60 pixels. (99, 59) is the last kept pixel, and
// column 100 is new and white. The whole client becomes invalid all the same, not just the new
// strip.
TEST_F(PaintTest, ResizingKeepsThePixelsAndReportsTheNewSize) {
  Fill(view, CRect(0, 0, 100, 80), kRed);
  view.messages.clear();
  view.MoveWindow(0, 0, 150, 60);
  std::vector<RecordedMessage> sizes;
  for (const RecordedMessage& m : view.messages) {
    if (m.message == WM_SIZE) sizes.push_back(m);
  }
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
  // lParam is signed; the cast gives the word macros an unsigned value to take apart.
  EXPECT_EQ(LOWORD(std::uintptr_t(sizes[0].lParam)), 150);
  EXPECT_EQ(HIWORD(std::uintptr_t(sizes[0].lParam)), 60);
  EXPECT_EQ(view.Surface().width, 150);
  EXPECT_EQ(view.Surface().height, 60);
  EXPECT_EQ(PixelAt(view, 99, 59), kRed);
  EXPECT_EQ(PixelAt(view, 100, 0), kWhite);
  CRect rcUpdate;
  EXPECT_TRUE(view.GetUpdateRect(&rcUpdate));
  EXPECT_EQ(rcUpdate, CRect(0, 0, 150, 60));
  // A move without a size change reports nothing.
  view.messages.clear();
  view.MoveWindow(10, 10, 150, 60);
  for (const RecordedMessage& m : view.messages) EXPECT_NE(m.message, WM_SIZE);
}

// WM_CREATE comes first and the size follows it exactly once, so a window can allocate for its
// size in its size handler without a special case at creation.
TEST_F(PaintTest, TheFirstSizeIsReportedAtCreation) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTopLevel(64, 48));
  ASSERT_GE(wnd.messages.size(), 2u);
  EXPECT_EQ(wnd.messages[0].message, WM_CREATE);
  const auto sizes = wnd.Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(64, 48));
}

// A null window means the whole screen. The DC is fetched anew for each size, and its clip box
// must follow the size set just before.
TEST_F(PaintTest, TheScreenDcClipsToTheChosenScreen) {
  for (SIZE screen : {SIZE{240, 320}, SIZE{480, 640}}) {
    SetScreenSizeForTesting(screen);
    HDC dc = GetWindowDC(nullptr);
    RECT clip{};
    EXPECT_NE(GetClipBox(dc, &clip), ERROR);
    EXPECT_EQ(clip, (RECT{0, 0, screen.cx, screen.cy}));
    ReleaseDC(nullptr, dc);
  }
}

}  // namespace
