// The content of one PDF page, written as the page's drawing operators: a
// vector canvas whose path, stroke and fill calls become PDF text.
//
// Coordinates come in points from the page's top-left corner, y downward,
// and are written in a unit of the caller's choosing from an origin of its
// choosing (the matrix at the start of the content maps them back). A note
// drawn with a note unit as the unit and a whole note position as the origin
// so writes the integers the note holds: short text, and no rounding.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/vector_canvas.h"

class PdfPageCanvas final : public VectorCanvas {
 public:
  PdfPageCanvas(double pageHeightPt, double unitPt, double originXPt, double originYPt);

  void FillRect(double x, double y, double width, double height, COLORREF colour) override;
  void PushClip(double x, double y, double width, double height) override;
  void PopClip() override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void StrokePath(double width, COLORREF colour, LineEnds ends) override;

  // Room for this many bytes of content, which spares a page of much ink
  // the growing; only what is written is touched.
  void Reserve(std::size_t bytes) { m_out.reserve(bytes); }
  // The page's operators so far; the caller takes them, in pieces if it
  // likes, each ending between two operators.
  std::string& Content() { return m_out; }

 private:
  // What the operators last set, so that each is written only when it
  // changes; a clip's end brings the state before it back.
  struct State {
    COLORREF stroke = 0, fill = 0;
    double width = 1;
    bool round = false;
  };

  static void Number(std::string& to, double v);
  static void Colour(std::string& to, COLORREF c, const char* op);
  void Point(double x, double y);
  void Rectangle(double x, double y, double width, double height);

  std::string m_out;
  std::size_t m_pathStart = std::string::npos;  // where the path being built begins
  double m_unit, m_ox, m_oy;
  State m_state;
  std::vector<State> m_saved;
};
