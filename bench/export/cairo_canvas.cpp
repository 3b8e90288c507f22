/*
 * Maps page drawing onto one cairo context, whose current path, colour and clip persist between
 * calls. MoveTo and LineTo build the path that StrokePath then draws and clears.
 */
#include "cairo_canvas.h"

void CairoCanvas::SetColour(COLORREF colour) {
  cairo_set_source_rgb(m_cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void CairoCanvas::FillRect(double x, double y, double width, double height, COLORREF colour) {
  SetColour(colour);
  cairo_rectangle(m_cr, x, y, width, height);
  cairo_fill(m_cr);
}

// Each push needs its PopClip: the restore brings back the earlier clip, along with the colour and
// line settings saved here.
void CairoCanvas::PushClip(double x, double y, double width, double height) {
  cairo_save(m_cr);
  cairo_rectangle(m_cr, x, y, width, height);
  cairo_clip(m_cr);
}

void CairoCanvas::PopClip() { cairo_restore(m_cr); }

void CairoCanvas::StrokePath(double width, COLORREF colour, LineEnds ends) {
  SetColour(colour);
  cairo_set_line_width(m_cr, width);
  const bool round = ends == LineEnds::Round;
  cairo_set_line_cap(m_cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(m_cr, round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  cairo_stroke(m_cr);
}
