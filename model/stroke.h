// A pen trace: a pen and its points, kept in a chain of point blocks. Also
// serves as the selection lasso, outside any note.
#pragma once

#include "model/draw_object.h"
#include "model/point_block.h"

class Stroke final : public DrawObject {
 public:
  explicit Stroke(const PenStyle& pen);
  Stroke(Point first, const PenStyle& pen);
  ~Stroke() override;

  void AddPoint(Point p) override;
  // Bodies of the next seven live beside the renderer and the file format
  // (render/stroke_draw.cpp, storage/stroke_io.cpp, storage/stroke_svg.cpp).
  void Draw(CDC& dc, Point origin, double zoom, int penWidth) const override;
  void DrawLive(CDC& dc, Point origin, double zoom) const override;
  void DrawHighlight(CDC& dc, Point origin, double zoom, int distance) const override;
  void WriteV1(CArchive& ar) const override;
  void WritePoints(CArchive& ar, int size, int originX, int originY) const override;
  void WritePointsFwd(CArchive& ar, int size, int originX, int originY) const override;
  void ExportSvg(ByteStream& out) const override;
  void RotateLeft(Size extent) override;
  void RotateRight(Size extent) override;
  void Translate(Point delta) override;
  void ApplyTransform() override;
  void SelectByLasso(const Stroke* lasso) override;
  DrawObject* Clone() const override;
  void SwapContents(DrawObject& other) override;
  void ApplyEdit(ObjectList) override {}

  // Appends or merges like AddPoint; false when a new block could not be
  // allocated, in which case the stroke is left exactly as it was.
  bool TryAddPoint(Point p);

  // Appends n points as they are, without merging, and grows the bounds;
  // false, with the stroke as it was, when memory ran out.
  bool AppendPoints(const Point* points, int n);

  // t lies inside the outline of the raw points, closed back to the first
  // one, or on it (a non-zero winding number, decided exactly).
  bool ContainsPoint(Point t) const;
  // A point of this stroke lies inside the lasso (as ContainsPoint decides)
  // or one of its segments meets the lasso's outline. Many strokes against
  // one lasso go faster through LassoIndex (model/lasso_index.h).
  bool CrossesLasso(const Stroke& lasso) const;

  int PointCount() const;
  // Calls f(const Point&) for every stored point in order.
  template <typename F>
  void ForEachPoint(F&& f) const {
    for (const PointBlock* b = m_pFirstBlock; b != nullptr; b = b->m_pNext)
      for (int i = 0; i < b->m_nCount; ++i) f(b->m_points[i]);
  }

  // The point chain is read directly by drawing and saving: the stored points
  // are the used slots of the blocks from m_pFirstBlock along m_pNext.
  PointBlock* m_pFirstBlock = nullptr;  // owning, never null after construction
  PointBlock* m_pLastBlock = nullptr;
  Point* m_pLastPoint = nullptr;        // null while there is no point
  Point* m_pPrevPoint = nullptr;        // null while there are fewer than two
  bool m_bClosed = false;               // closed as a selection lasso

 private:
  template <typename F>
  void ForEachPointMut(F&& f) {
    for (PointBlock* b = m_pFirstBlock; b != nullptr; b = b->m_pNext)
      for (int i = 0; i < b->m_nCount; ++i) f(b->m_points[i]);
  }
};

// What AddPoint keeps of n points added in order to a stroke without points:
// the kept points are moved to the front of the array, and their number is
// returned.
int MergeCollinearPoints(Point* points, int n);
