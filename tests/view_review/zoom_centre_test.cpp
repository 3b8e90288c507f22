// The zoom commands keep the note point at the window centre where it is,
// however the view was scrolled there: the wheel, the bars' pages, a thumb
// drag, a held arrow key.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <functional>

#include "model/note.h"
#include "note_view_fixture.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

class ZoomCentreTest : public NoteViewTest {
 protected:
  QScrollBar* Bar(const char* name) const { return View().GetHostWidget()->findChild<QScrollBar*>(name); }

  // The note point shown at the client's centre, from what the bars show.
  std::pair<double, double> Centre() const {
    const CPoint scroll = View().GetDeviceScrollPosition();
    return {(scroll.x + View().m_sizeClient.cx / 2.0) / View().m_dZoom,
            (scroll.y + View().m_sizeClient.cy / 2.0) / View().m_dZoom};
  }

  void Wheel(QPoint delta) {
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View().GetHostWidget(), &event);
  }

  void Drag(QScrollBar* bar, int pos) {
    bar->setSliderDown(true);
    bar->setSliderPosition(pos);
    bar->setSliderDown(false);
  }

  void HoldKey(Qt::Key key, int ticks) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(View().GetHostWidget(), &press);
    Timer(TIMER_KEY_SCROLL, ticks);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(View().GetHostWidget(), &release);
  }
};

TEST_F(ZoomCentreTest, ZoomCommandsKeepTheCentreAfterEveryWayOfScrolling) {
  // Ink over 1600 x 2400, so that every zoom below has room on all sides.
  for (int y = 50; y < 2400; y += 100) Write({{40, y}, {400, y + 20}});
  TheNote().BeginStroke(Point{1600, 2400}, PenStyle{2, 0x00800000, 0});
  View().UpdateScrollSizes();

  const struct {
    const char* what;
    std::function<void()> scroll;
  } routes[] = {
      {"wheel", [&] { for (int i = 0; i < 4; ++i) Wheel(QPoint(0, -120)), Wheel(QPoint(-120, 0)); }},
      {"pages", [&] {
         Bar("vscroll")->triggerAction(QAbstractSlider::SliderPageStepAdd);
         Bar("hscroll")->triggerAction(QAbstractSlider::SliderPageStepAdd);
       }},
      {"thumb", [&] { Drag(Bar("vscroll"), Bar("vscroll")->value() + 137), Drag(Bar("hscroll"), Bar("hscroll")->value() - 93); }},
      {"keys", [&] { HoldKey(Qt::Key_Down, 17), HoldKey(Qt::Key_Right, 9); }},
  };
  const struct {
    double from;
    UINT nCommand;
  } zooms[] = {
      {1.0, ID_VIEW_ZOOMIN}, {1.0, ID_VIEW_ZOOM200}, {1.0, ID_VIEW_ZOOMOUT}, {1.0, ID_VIEW_ZOOM50},
      {2.0, ID_VIEW_ZOOM100}, {2.0, ID_VIEW_ZOOMOUT}, {2.0, ID_VIEW_ZOOMIN},
  };
  for (const auto& r : routes) {
    for (const auto& z : zooms) {
      View().SetZoom(z.from, int(700 * z.from), int(1000 * z.from));
      const CPoint before = View().GetDeviceScrollPosition();
      r.scroll();
      ASSERT_NE(View().GetDeviceScrollPosition(), before) << r.what;
      const auto [x, y] = Centre();
      Command(z.nCommand);
      const auto [x2, y2] = Centre();
      // Within one pixel of the new zoom.
      EXPECT_LE(std::abs(x2 - x) * View().m_dZoom, 1.0) << r.what << " " << z.nCommand;
      EXPECT_LE(std::abs(y2 - y) * View().m_dZoom, 1.0) << r.what << " " << z.nCommand;
      EXPECT_EQ(View().m_ptScroll, View().GetDeviceScrollPosition()) << r.what << " " << z.nCommand;
    }
  }
}

}  // namespace
