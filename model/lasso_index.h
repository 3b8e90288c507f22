// A lasso prepared for many hit tests: the edges of its closed outline,
// sorted into the rows and cells of a coarse grid over its box, so that a
// test looks only at the few edges near the point or segment it is given.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"

class Stroke;

class LassoIndex {
 public:
  // The outline is the lasso's points in order, closed back to the first one.
  // The pending transform is ignored, on both sides of every test.
  explicit LassoIndex(const Stroke& lasso);

  // t lies inside the outline or on it. Inside means a winding number other
  // than 0, so a region the lasso went round twice still counts.
  bool Encloses(Point t) const;
  // A point of the stroke is enclosed, or one of its segments meets the
  // outline: the rule by which a lasso selects.
  bool Touches(const Stroke& stroke) const;

 private:
  struct Edge {
    Point a, b;
  };
  struct Columns {
    int first, last;  // empty when first > last
  };

  int Row(std::int64_t y) const;
  int Column(std::int64_t x) const;
  // The columns that the part of segment a-b inside row r can reach, a little
  // generously; a-b must meet the box.
  Columns ColumnsInRow(Point a, Point b, int r) const;
  bool SegmentMeetsOutline(Point a, Point b) const;

  std::vector<Edge> m_edges;
  Rect m_box;  // of every outline point; meaningless without edges
  int m_nCols = 1;
  int m_nRows = 1;
  std::int64_t m_nCellWidth = 1;
  std::int64_t m_nCellHeight = 1;
  // Edges per row (every edge whose y range meets the row) and per cell,
  // each as offsets into one array: row r is m_rowEdges[m_rowStart[r]] up
  // to m_rowEdges[m_rowStart[r + 1]].
  std::vector<std::uint32_t> m_rowStart, m_rowEdges;
  std::vector<std::uint32_t> m_cellStart, m_cellEdges;
};
