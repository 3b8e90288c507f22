/*
 * Turns page drawing in points into QPainter calls. The constructor scales the painter once, so
 * coordinates and pen widths go through unchanged afterwards. Path points gather in one member
 * path until a stroke draws it, while clips nest on the painter's own save stack.
 */
#include "platform/ui/painter_canvas.h"

#include <QPen>

namespace {

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, double unitsPerPoint) : m_painter(painter) {
  m_painter.scale(unitsPerPoint, unitsPerPoint);
  m_painter.setRenderHint(QPainter::Antialiasing, true);
}

void PainterCanvas::FillRect(double x, double y, double width, double height, COLORREF colour) {
  m_painter.fillRect(QRectF(x, y, width, height), ColourOf(colour));
}

void PainterCanvas::PushClip(double x, double y, double width, double height) {
  // Saved before the clip narrows, because PopClip undoes it by restoring this state; the two
  // calls must pair.
  m_painter.save();
  m_painter.setClipRect(QRectF(x, y, width, height), Qt::IntersectClip);
}

void PainterCanvas::PopClip() { m_painter.restore(); }

void PainterCanvas::StrokePath(double width, COLORREF colour, LineEnds ends) {
  const bool round = ends == LineEnds::Round;
  QPen pen(ColourOf(colour), width, Qt::SolidLine, round ? Qt::RoundCap : Qt::FlatCap,
           round ? Qt::RoundJoin : Qt::MiterJoin);
  m_painter.strokePath(m_path, pen);
  // Without this the next stroke would draw the same segments again.
  m_path.clear();
}
