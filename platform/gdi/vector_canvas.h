// A page drawn in vector operations, as a PDF file or a printer takes it:
// coordinates in points from the page's top-left corner, y growing downward.
// Standard C++; the PDF writer and the printer each implement it.
#pragma once

#include "platform/core/types.h"

enum class LineEnds { Flat, Round };  // Round: round caps and round joins

class VectorCanvas {
 public:
  virtual ~VectorCanvas() = default;

  virtual void FillRect(double x, double y, double width, double height, COLORREF colour) = 0;

  // Drawing until the matching PopClip stays inside the rectangle.
  virtual void PushClip(double x, double y, double width, double height) = 0;
  virtual void PopClip() = 0;

  // The path: polylines, each a MoveTo and one or more LineTo. StrokePath
  // draws every polyline of it with one pen and starts an empty path. With
  // round ends a polyline whose points coincide is a dot as wide as the pen.
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void StrokePath(double width, COLORREF colour, LineEnds ends) = 0;
};
