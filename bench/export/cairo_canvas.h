// The vector page on a cairo context: cairo's PDF surface, which the
// benchmark measures our PDF writer against.
#pragma once

#include <cairo.h>

#include "platform/gdi/vector_canvas.h"

class CairoCanvas final : public VectorCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : m_cr(cr) {}

  void FillRect(double x, double y, double width, double height, COLORREF colour) override;
  void PushClip(double x, double y, double width, double height) override;
  void PopClip() override;
  void MoveTo(double x, double y) override { cairo_move_to(m_cr, x, y); }
  void LineTo(double x, double y) override { cairo_line_to(m_cr, x, y); }
  void StrokePath(double width, COLORREF colour, LineEnds ends) override;

 private:
  void SetColour(COLORREF colour);

  cairo_t* m_cr;
};
