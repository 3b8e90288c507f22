// Scroll views: default page and line sizes, the range limited by the client,
// scrolling that moves the pixels and invalidates the uncovered band, the
// scroll bars' actions as SB_ codes, and thumbs drawn where the position is.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include "windows_fixture.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/thumb_scroll_bar.h"

namespace {

// Tests scroll views through their three faces: the position and limits the view reports, the
// pixels and update region of its surface, and the Qt scroll bars inside its host widget. The
// fixture places a 200x300 view in a frame; a test then sets a total size, scrolls by call,
// message or bar action, and compares the faces with each other. TestScrollView logs vertical
// scroll codes before the base class acts on them. SizingView logs sizes after the base class, to
// check the order in which nested size changes arrive. Thumb positions are found by searching the
// painted bar for the thumb's colours.
class TestScrollView : public CScrollView {
 public:
  std::vector<std::pair<UINT, UINT>> vscrolls;  // code, position
  void OnDraw(CDC*) override {}
  void PostNcDestroy() override {}  // a member of the fixture, not deleted

 protected:
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    vscrolls.emplace_back(nSBCode, nPos);
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestScrollView, CScrollView)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ScrollViewTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(frame.CreateTopLevel(300, 400));
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &frame, 1));
  }
  // The client area without the bars, so it shrinks when a total size makes them appear.
  CRect Client() const {
    CRect rc;
    view.GetClientRect(&rc);
    return rc;
  }
  // The bars are children of the host widget, found by object name; the result is null if there is
  // none by that name.
  QScrollBar* Bar(const char* name) const { return view.GetHostWidget()->findChild<QScrollBar*>(name); }
  RecordingWnd frame;
  TestScrollView view;
};

// Per axis, 2000 gives a page of 200 and a line of 20. Sizes passed explicitly replace both
// defaults.
TEST_F(ScrollViewTest, DefaultPageIsATenthOfTheTotalAndLineATenthOfThePage) {
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  int nMode = 0;
  SIZE total;
  SIZE page;
  SIZE line;
  view.GetDeviceScrollSizes(nMode, total, page, line);
  EXPECT_EQ(nMode, MM_TEXT);
  EXPECT_EQ(total, (SIZE{1000, 2000}));
  EXPECT_EQ(page, (SIZE{100, 200}));
  EXPECT_EQ(line, (SIZE{10, 20}));
  EXPECT_EQ(view.GetTotalSize(), CSize(1000, 2000));
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(50, 60), CSize(3, 4));
  view.GetDeviceScrollSizes(nMode, total, page, line);
  EXPECT_EQ(page, (SIZE{50, 60}));
  EXPECT_EQ(line, (SIZE{3, 4}));
}

// The limit is the total less the client that is left beside the bars. If bars were 16 pixels
// wide, the horizontal limit would be 1000 - (200 - 16) = 816. Positions outside 0 to the limit
// are clamped, on each axis separately.
TEST_F(ScrollViewTest, BarsTakeRoomAndLimitThePosition) {
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(Client(), CRect(0, 0, 200 - cxBar, 300 - cyBar));
  EXPECT_EQ(view.Surface().width, 200 - cxBar);
  EXPECT_EQ(view.GetScrollLimit(SB_HORZ), 1000 - (200 - cxBar));
  EXPECT_EQ(view.GetScrollLimit(SB_VERT), 2000 - (300 - cyBar));
  const struct {
    POINT asked;
    POINT reached;
  } cases[] = {{{50, 70}, {50, 70}},
               {{-5, -9}, {0, 0}},
               {{99999, 99999}, {1000 - (200 - cxBar), 2000 - (300 - cyBar)}}};
  for (const auto& c : cases) {
    view.ScrollToDevicePosition(c.asked);
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(c.reached));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(c.reached));
  }
  // A total that fits needs no bars and allows no scrolling.
  view.SetScrollSizes(MM_TEXT, CSize(150, 250));
  EXPECT_EQ(Client(), CRect(0, 0, 200, 300));
  EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 0));
  EXPECT_FALSE(view.IsScrollBarVisible(SB_VERT));
}

TEST_F(ScrollViewTest, ScrollingMovesThePixelsAndInvalidatesTheUncoveredBand) {
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  // Paints what is pending, so the update region read further down comes from the scrolling alone.
  view.UpdateWindow();
  const CRect client = Client();
  Fill(view, CRect(50, 100, 51, 101), RGB(255, 0, 0));
  // Scrolling down by 30 moves the picture up: the red pixel goes from y = 100 to 70, and its old
  // place gets the white that was at 130. The 30 rows that come in at the bottom are the part to
  // repaint.
  view.ScrollToDevicePosition(CPoint(0, 30));
  EXPECT_EQ(PixelAt(view, 50, 70), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(view, 50, 100), RGB(255, 255, 255));
  CRect rcUpdate;
  ASSERT_TRUE(view.GetUpdateRect(&rcUpdate));
  EXPECT_EQ(rcUpdate, CRect(0, client.bottom - 30, client.right, client.bottom));
  // The bottom band has to be painted first, or the next update region would include it as well as
  // the 20 columns on the right.
  view.UpdateWindow();
  view.ScrollToDevicePosition(CPoint(20, 30));  // to the right: the right-hand band comes in
  EXPECT_EQ(PixelAt(view, 30, 70), RGB(255, 0, 0));
  ASSERT_TRUE(view.GetUpdateRect(&rcUpdate));
  EXPECT_EQ(rcUpdate, CRect(client.right - 20, 0, client.right, client.bottom));
}

// Works the bar as a user would and follows the position: one line to 20, a page to 220, a line
// back to 200, a drag to 123, then the end. The bar's own value must keep up with the view.
TEST_F(ScrollViewTest, ScrollBarActionsArriveAsScrollCodes) {
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000));  // page 200, line 20
  QScrollBar* bar = Bar("vscroll");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisibleTo(view.GetHostWidget()));

  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, 20);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, 220);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, 200);
  EXPECT_EQ(bar->value(), 200);
  // Moving the position while the slider is down acts as a drag and gives SB_THUMBTRACK; letting
  // go gives SB_THUMBPOSITION with the same 123.
  bar->setSliderDown(true);
  bar->setSliderPosition(123);
  bar->setSliderDown(false);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, 123);
  EXPECT_EQ(bar->value(), 123);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, view.GetScrollLimit(SB_VERT));

  // Every action closes with SB_ENDSCROLL, the drag just once after both thumb codes. The thumb
  // codes carry a position; the others carry 0.
  const std::vector<std::pair<UINT, UINT>> expected = {
      {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0},        {SB_ENDSCROLL, 0},
      {SB_LINEUP, 0},   {SB_ENDSCROLL, 0}, {SB_THUMBTRACK, 123},    {SB_THUMBPOSITION, 123},
      {SB_ENDSCROLL, 0}, {SB_BOTTOM, 0},   {SB_ENDSCROLL, 0}};
  EXPECT_EQ(view.vscrolls, expected);
}

TEST_F(ScrollViewTest, LineScrollsStopAtTheEnds) {
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  view.SendMessage(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, 0);
  view.SendMessage(WM_VSCROLL, SB_BOTTOM);
  view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(view.GetDeviceScrollPosition().y, view.GetScrollLimit(SB_VERT));
  // The page is a tenth of 1000, so the position goes from 0 to 100.
  view.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(view.GetDeviceScrollPosition().x, 100);
  // The thumb position travels in the bits above the low word and is absolute: the result is 40,
  // not 140.
  view.SendMessage(WM_HSCROLL, WPARAM(SB_THUMBPOSITION) | (WPARAM(40) << 16));
  EXPECT_EQ(view.GetDeviceScrollPosition().x, 40);
}

// Stores the size of each WM_SIZE after the base class has handled it, as a
// view that sizes its buffers would.
class SizingView : public CScrollView {
 public:
  std::vector<CSize> sizes;
  void OnDraw(CDC*) override {}
  void PostNcDestroy() override {}

 protected:
  // The order matters: the base class may add a bar during this call. If the resulting smaller
  // size were sent from within it, that size would be logged first and the outdated larger one
  // last.
  void OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    sizes.emplace_back(cx, cy);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SizingView, CScrollView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

TEST_F(ScrollViewTest, ABarThatAppearsDuringASizeChangeIsReportedAfterIt) {
  SizingView sizing;
  ASSERT_TRUE(sizing.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &frame, 2));
  // 250 fits into 300 both ways, so there are no bars yet.
  sizing.SetScrollSizes(MM_TEXT, CSize(250, 250));
  sizing.sizes.clear();
  sizing.MoveWindow(0, 0, 200, 300);  // now the width needs a bar
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  // The new size comes first and the one reduced by the bar second, so a view that sizes its
  // buffers on each message ends with the right one.
  EXPECT_EQ(sizing.sizes, (std::vector<CSize>{CSize(200, 300), CSize(200, 300 - cyBar)}));
  CRect rc;
  sizing.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 200, 300 - cyBar));
  // The width of 250 less the 200 visible; the height still fits above the bar, so no vertical bar
  // takes away from the width.
  EXPECT_EQ(sizing.GetScrollLimit(SB_HORZ), 50);
}

// The first and last pixel of the drawn thumb along the bar's middle line,
// or (-1, -1) when no thumb is drawn.
std::pair<int, int> DrawnThumb(QScrollBar* bar) {
  // Renders the bar into an image, so the test sees what is painted and not what the slider
  // believes.
  const QImage image = bar->grab().toImage();
  const bool vertical = bar->orientation() == Qt::Vertical;
  const int length = vertical ? image.height() : image.width();
  std::pair<int, int> span{-1, -1};
  for (int i = 0; i < length; ++i) {
    const QRgb px = vertical ? image.pixel(image.width() / 2, i) : image.pixel(i, image.height() / 2);
    // The pressed colour counts too, so a thumb is found while it is held.
    if (px != ThumbScrollBar::kThumb && px != ThumbScrollBar::kThumbPressed) continue;
    if (span.first < 0) span.first = i;
    // Overwritten by each later match, so the span runs to the last thumb pixel. A leftover piece
    // of an old thumb would stretch it.
    span.second = i;
  }
  return span;
}

// A total a little larger than the client gives long thumbs and short
// stretches of groove, where a thumb at the wrong end is easy to take for
// the right one.
TEST_F(ScrollViewTest, ThumbsAreDrawnAtTheEndThePositionIsNear) {
  // Both totals are 60 larger than the 200x300 view, so both bars appear.
  view.SetScrollSizes(MM_TEXT, CSize(260, 360));
  for (const char* name : {"vscroll", "hscroll"}) {
    SCOPED_TRACE(name);
    QScrollBar* bar = Bar(name);
    ASSERT_NE(bar, nullptr);
    const bool vertical = bar->orientation() == Qt::Vertical;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    const int length = vertical ? bar->height() : bar->width();
    // Takes the arrow buttons as square, as long as the bar is thick.
    const int arrow = vertical ? bar->width() : bar->height();

    const auto atStart = DrawnThumb(bar);
    ASSERT_GE(atStart.first, 0);
    EXPECT_LE(atStart.first, arrow + 3);            // against the start arrow
    EXPECT_LT(atStart.second, length - arrow - 10);  // groove shows before the end arrow

    // The vertical and horizontal codes share their values, so SB_LINEDOWN also means one line to
    // the right, and SB_BOTTOM and SB_TOP the right and left ends.
    view.SendMessage(message, SB_LINEDOWN);
    const auto stepped = DrawnThumb(bar);
    EXPECT_GT(stepped.first, atStart.first);  // one line on: the thumb moves on
    EXPECT_GT(stepped.second, atStart.second);

    view.SendMessage(message, SB_BOTTOM);
    const auto atEnd = DrawnThumb(bar);
    EXPECT_GT(atEnd.first, arrow + 10);
    EXPECT_GE(atEnd.second, length - arrow - 4);
    EXPECT_EQ(bar->value(), view.GetScrollLimit(vertical ? SB_VERT : SB_HORZ));

    view.SendMessage(message, SB_TOP);
    EXPECT_EQ(DrawnThumb(bar), atStart);  // nothing left behind where it was
  }
}

TEST_F(ScrollViewTest, DraggingTheThumbScrollsTheSameWay) {
  view.SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  QScrollBar* bar = Bar("vscroll");
  ASSERT_NE(bar, nullptr);
  const auto before = DrawnThumb(bar);
  ASSERT_GE(before.first, 0);
  // The middle of the drawn thumb, so the press takes hold of it and does not land in the groove,
  // where it would page.
  const QPointF grab(bar->width() / 2.0, (before.first + before.second) / 2.0);
  auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &e);
  };
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  // The thumb keeps its distance to the pointer, so moving 40 pixels from the grab point should
  // move the thumb by 40.
  send(QEvent::MouseMove, grab + QPointF(0, 40), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grab + QPointF(0, 40), Qt::NoButton);
  EXPECT_GT(view.GetDeviceScrollPosition().y, 0);  // dragged down: scrolled down
  EXPECT_EQ(bar->value(), view.GetDeviceScrollPosition().y);
  const auto after = DrawnThumb(bar);
  // Measured on the painted thumb. Two pixels of slack allow for rounding between pixels on the
  // bar and scroll positions.
  EXPECT_NEAR(after.first - before.first, 40, 2);
}

}  // namespace
