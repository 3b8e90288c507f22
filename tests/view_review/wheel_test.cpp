// The mouse wheel over the note or over its scroll bars scrolls the note by
// the view's own lines, and the bars, the view and the note agree afterwards.
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include "model/note.h"
#include "note_view_fixture.h"
#include "view/scrivlet_view.h"

namespace {

using WheelTest = NoteViewTest;

void Wheel(QWidget* target, QPoint angleDelta) {
  ASSERT_NE(target, nullptr);
  QWheelEvent event(QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), QPoint(), angleDelta,
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST_F(WheelTest, TheWheelScrollsThreeLinesAndEverythingAgrees) {
  // Ink far right and down, so that both bars have room to move.
  TheNote().BeginStroke(Point{1500, 2000}, PenStyle{2, 0x00800000, 0});
  View().UpdateScrollSizes();
  QWidget* surface = View().GetHostWidget();
  ASSERT_NE(surface, nullptr);
  auto* vbar = surface->findChild<QScrollBar*>("vscroll");
  auto* hbar = surface->findChild<QScrollBar*>("hscroll");
  ASSERT_NE(vbar, nullptr);
  ASSERT_NE(hbar, nullptr);
  const int lines = QApplication::wheelScrollLines();

  const struct {
    const char* what;
    QWidget* target;
    QPoint delta;
    int dx, dy;  // in lines
  } cases[] = {
      {"down over the note", surface, QPoint(0, -120), 0, lines},
      {"down over the bar", vbar, QPoint(0, -120), 0, lines},
      {"up over the note", surface, QPoint(0, 120), 0, -lines},
      {"sideways over the note", surface, QPoint(-120, 0), lines, 0},
  };
  for (const auto& c : cases) {
    int mode = 0;
    SIZE total{}, page{}, line{};
    View().GetDeviceScrollSizes(mode, total, page, line);
    ASSERT_GT(line.cy, 0);
    const CPoint before = View().GetDeviceScrollPosition();
    Wheel(c.target, c.delta);
    const CPoint after = View().GetDeviceScrollPosition();
    EXPECT_EQ(after.x - before.x, c.dx * line.cx) << c.what;
    EXPECT_EQ(after.y - before.y, c.dy * line.cy) << c.what;
    EXPECT_EQ(View().m_ptScroll.x, after.x) << c.what;
    EXPECT_EQ(View().m_ptScroll.y, after.y) << c.what;
    EXPECT_EQ(TheNote().m_ptViewScroll.y, after.y) << c.what;
    EXPECT_EQ(vbar->value(), after.y) << c.what;
    EXPECT_EQ(vbar->sliderPosition(), after.y) << c.what;
    EXPECT_EQ(hbar->value(), after.x) << c.what;
  }
}

}  // namespace
