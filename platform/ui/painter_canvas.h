// The vector page on a QPainter: a printer, or a PDF file through Qt's own
// PDF writer.
#pragma once

#include <QPainter>
#include <QPainterPath>

#include "platform/gdi/vector_canvas.h"

class PainterCanvas final : public VectorCanvas {
 public:
  // unitsPerPoint: the painter's device units in a point (its resolution / 72).
  PainterCanvas(QPainter& painter, double unitsPerPoint);

  void FillRect(double x, double y, double width, double height, COLORREF colour) override;
  void PushClip(double x, double y, double width, double height) override;
  void PopClip() override;
  void MoveTo(double x, double y) override { m_path.moveTo(x, y); }
  void LineTo(double x, double y) override { m_path.lineTo(x, y); }
  void StrokePath(double width, COLORREF colour, LineEnds ends) override;

 private:
  QPainter& m_painter;
  QPainterPath m_path;
};
