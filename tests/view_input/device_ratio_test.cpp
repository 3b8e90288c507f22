// The note view on a screen with a device pixel ratio (SCRIVLET_TEST_RATIO,
// set for Qt before the program starts): the window surface has the screen's
// pixels, the stylus and the note's geometry stay in client units.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <string>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/message_loop.h"
#include "view/scrivlet_view.h"

namespace {

constexpr double kRatio = SCRIVLET_TEST_RATIO;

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

}  // namespace

int main(int argc, char** argv) {
  const std::string ratio = std::to_string(kRatio);
  setenv("QT_SCALE_FACTOR", ratio.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
