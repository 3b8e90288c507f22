// A window's scroll bar whose thumb stands out from the groove.
//
// The desktop's own look may draw a long thumb in nearly the groove's shade,
// so a bar over a total little larger than the window reads the wrong way
// round: the short stretch of groove looks like the thumb. This bar paints
// the thumb over the desktop's drawing in a dark grey that no groove shares.
#pragma once

#include <QColor>
#include <QRect>
#include <QScrollBar>

class ThumbScrollBar : public QScrollBar {
 public:
  static constexpr QRgb kThumb = 0xff909090;
  static constexpr QRgb kThumbPressed = 0xff6c6c6c;
  static constexpr QRgb kThumbEdge = 0xff5a5a5a;

  ThumbScrollBar(Qt::Orientation orientation, QWidget* parent);

  // Where the thumb is drawn, in the bar's own coordinates.
  QRect ThumbRect() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
