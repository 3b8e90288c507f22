// The note view on a screen with a device pixel ratio (SCRIVLET_TEST_RATIO,
// set for Qt before the program starts): the window surface has the screen's
// pixels, the stylus and the note's geometry stay in client units.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <vector>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/message_loop.h"
#include "view/scrivlet_view.h"

namespace {

constexpr double kRatio = SCRIVLET_TEST_RATIO;

std::vector<std::uint32_t> PixelsOf(const PixelSurface& s) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) pixels.push_back(ReadPixel(s, x, y));
  return pixels;
}

void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(InputTest, SurfaceHasTheScreensPixelsAndTheStylusLandsOnItsNotePoint) {
  CRect client;
  View().GetClientRect(&client);
  EXPECT_EQ(View().DevicePixelRatio(), kRatio);
  EXPECT_EQ(View().Surface().width, static_cast<int>(std::ceil(client.Width() * kRatio)));
  EXPECT_EQ(View().Surface().height, static_cast<int>(std::ceil(client.Height() * kRatio)));

  View().m_pen = PenStyle{1, kBlueInk, 0};
  QWidget* host = View().GetHostWidget();
  ASSERT_NE(host, nullptr);
  Mouse(host, QEvent::MouseButtonPress, QPointF(50, 101), Qt::LeftButton);
  Mouse(host, QEvent::MouseMove, QPointF(150, 101), Qt::LeftButton);
  Mouse(host, QEvent::MouseButtonRelease, QPointF(150, 101), Qt::NoButton);
  AfxPumpMessagesForTesting();
  EXPECT_EQ(PointsOf(TheNote().m_pLast), (std::vector<Point>{{50, 101}, {150, 101}}));

  // The one-unit pen is as many surface pixels wide as a unit is, in the
  // note drawn at zoom times the ratio: note row 101 at surface row 101 x ratio.
  const int x = static_cast<int>(100 * kRatio), centre = static_cast<int>(std::floor(101 * kRatio + 0.5));
  const int width = static_cast<int>(std::lround(kRatio));
  int inked = 0;
  for (int y = centre - 4; y <= centre + 4; ++y) inked += ReadPixel(View().Surface(), x, y) == kBlueInk ? 1 : 0;
  EXPECT_EQ(inked, width);
}

// What the eraser and Undo paint again on the screen is what a whole
// repaint gives: parts left from before would show ink that is gone, or
// hide ink that came back.
TEST_F(InputTest, ErasingAndUndoingRepaintTheScreenAsAWholeRepaintWould) {
  const auto SurfacePixels = [this] { return PixelsOf(View().Surface()); };
  // The screen drawn afresh from the note.
  const auto WholeRepaint = [this] {
    View().InvalidateRect(nullptr, FALSE);
    View().UpdateWindow();
    AfxPumpMessagesForTesting();
    return PixelsOf(View().Surface());
  };
  // Surface pixels that changed but lie outside every part of the window
  // handed to the screen since the updates were last cleared: the screen
  // would keep showing them as they were.
  const auto Unshown = [this](const std::vector<std::uint32_t>& was, const std::vector<std::uint32_t>& now) {
    const PixelSurface& s = View().Surface();
    int unshown = 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const std::size_t i = std::size_t(y) * std::size_t(s.width) + std::size_t(x);
        if (was[i] == now[i]) continue;
        bool shown = false;
        for (const RECT& r : View().ScreenUpdatesForTesting())
          shown = shown || (x >= std::floor(r.left * kRatio) && x < std::ceil(r.right * kRatio) &&
                            y >= std::floor(r.top * kRatio) && y < std::ceil(r.bottom * kRatio));
        unshown += shown ? 0 : 1;
      }
    return unshown;
  };
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "aliased");
    SetSmoothInk(smooth);
    View().m_pen = PenStyle{3, kBlueInk, 0};
    for (int y = 20; y < 300; y += 20) Write({CPoint(10, y), CPoint(200, y + 5), CPoint(390, y)});
    AfxPumpMessagesForTesting();
    const std::vector<std::uint32_t> before = SurfacePixels();
    View().ClearScreenUpdatesForTesting();
    View().SetEraserTool(true);
    Down(60, 30);
    for (int i = 1; i <= 20; ++i) Move(60 + i * 12, 30 + i * 11);
    Up(300, 250);
    AfxPumpMessagesForTesting();
    const std::vector<std::uint32_t> erased = SurfacePixels();
    ASSERT_NE(erased, before) << "the eraser took strokes away";
    EXPECT_EQ(Unshown(before, erased), 0) << "after the eraser";
    EXPECT_EQ(erased, WholeRepaint()) << "after the eraser";
    View().SetEraserTool(false);
    View().ClearScreenUpdatesForTesting();
    Command(ID_EDIT_UNDO);
    AfxPumpMessagesForTesting();
    EXPECT_EQ(Unshown(erased, SurfacePixels()), 0) << "after Undo";
    EXPECT_EQ(SurfacePixels(), WholeRepaint()) << "after Undo";
    EXPECT_EQ(SurfacePixels(), before);
    TheNote().Clear();
    View().InvalidateRect(nullptr, FALSE);
    AfxPumpMessagesForTesting();
  }
  SetSmoothInk(false);
}

}  // namespace
