/*
 * The base class paints the bar first; the thumb then goes on top, at the place where the same
 * style reports the slider.
 */
#include "platform/ui/thumb_scroll_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

ThumbScrollBar::ThumbScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QRect ThumbScrollBar::ThumbRect() const {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
}

void ThumbScrollBar::paintEvent(QPaintEvent* e) {
  QScrollBar::paintEvent(e);
  const QRect thumb = ThumbRect();
  // The inset below takes 1.5 from each side, so a thumb 2 pixels wide would get the width -1. A
  // disabled bar keeps the desktop's look.
  if (thumb.width() < 3 || thumb.height() < 3 || !isEnabled()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor::fromRgb(kThumbEdge));
  painter.setBrush(QColor::fromRgb(isSliderDown() ? kThumbPressed : kThumb));
  painter.drawRoundedRect(QRectF(thumb).adjusted(1.5, 1.5, -1.5, -1.5), 3.0, 3.0);
}
