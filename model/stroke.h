// A pen trace: a pen and its points. A tap's one point stays in the object;
// from the second point on they are kept in a chain of point blocks. Also
// serves as the selection lasso, outside any note.
#pragma once

#include "model/draw_object.h"
#include "model/point_block.h"

class Stroke final : public DrawObject {
 public:
  explicit Stroke(const PenStyle& pen);
  Stroke(const PenStyle& pen, const ObjectTime& when);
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

  // The last stored point, and the one stored just before it (possibly in
  // the block before); null while the stroke has none, or fewer than two.
  // Both stay where they are until the next change of the stroke's points.
  const Point* LastPoint() const;
  const Point* PrevPoint() const;

  // The stored points come in runs that lie together in memory, the first
  // 64 in the first run, the next 64 in the second, and so on; a stroke
  // without points has no run. Walked as
  //   for (PointRun r = s.FirstRun(); r.count > 0; r = r.Next()) ...
  struct PointRun {
    const Point* points = nullptr;
    int count = 0;                      // 0 past the last run
    const PointBlock* next = nullptr;   // holds the run after this one
    bool IsLast() const { return next == nullptr; }
    PointRun Next() const {
      return next != nullptr ? PointRun{next->Points(), next->m_nCount, next->m_pNext} : PointRun{};
    }
  };
  PointRun FirstRun() const {
    if (m_nStorage == kChained) return PointRun{m_pChain->Points(), m_pChain->m_nCount, m_pChain->m_pNext};
    return PointRun{&m_single, m_nStorage, nullptr};
  }

  // Calls f(const Point&) for every stored point in order.
  template <typename F>
  void ForEachPoint(F&& f) const {
    for (PointRun r = FirstRun(); r.count > 0; r = r.Next())
      for (int i = 0; i < r.count; ++i) f(r.points[i]);
  }

  // The first block of the chain and the one that takes the next point;
  // null while the stroke holds its only point (or none) in the object.
  const PointBlock* FirstBlock() const { return m_nStorage == kChained ? m_pChain : nullptr; }
  const PointBlock* LastBlock() const { return m_nStorage == kChained ? m_pChain->m_pBack : nullptr; }

  bool m_bClosed = false;               // closed as a selection lasso

 private:
  friend struct StrokeStorage;

  // A stroke of one point, the tap, keeps it in the object; from the second
  // point on the points live in a chain of blocks.
  static constexpr std::int8_t kChained = -1;
  std::int8_t m_nStorage = 0;           // points held in m_single (0, 1), or kChained
  union {
    Point m_single{};
    PointBlock* m_pChain;               // owning: the first block
  };

  template <typename F>
  void ForEachPointMut(F&& f);
};

// What AddPoint keeps of n points added in order to a stroke without points:
// the kept points are moved to the front of the array, and their number is
// returned.
int MergeCollinearPoints(Point* points, int n);
