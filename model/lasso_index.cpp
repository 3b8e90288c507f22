#include "model/lasso_index.h"

#include <algorithm>
#include <cmath>

#include "model/outline.h"
#include "model/stroke.h"

namespace {

// Counts then fills one array of lists, so that building the grid allocates
// three times however many edges there are.
template <typename ForEachSlot>
void BuildLists(std::size_t lists, std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items,
                ForEachSlot&& forEachSlot) {
  start.assign(lists + 1, 0);
  forEachSlot([&](std::size_t list, std::uint32_t) { ++start[list + 1]; });
  for (std::size_t i = 0; i < lists; ++i) start[i + 1] += start[i];
  items.resize(start[lists]);
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  forEachSlot([&](std::size_t list, std::uint32_t item) { items[fill[list]++] = item; });
}

}  // namespace

LassoIndex::LassoIndex(const Stroke& lasso) {
  ForEachOutlineEdge(lasso, [this](Point a, Point b) { m_edges.push_back(Edge{a, b}); });
  if (m_edges.empty()) return;
  m_box = Rect{m_edges[0].a.x, m_edges[0].a.y, m_edges[0].a.x, m_edges[0].a.y};
  for (const Edge& e : m_edges) {
    m_box = Rect{std::min(m_box.left, e.a.x), std::min(m_box.top, e.a.y), std::max(m_box.right, e.a.x),
                 std::max(m_box.bottom, e.a.y)};
  }
  // About as many cells as edges, so that a cell holds a handful of them.
  const std::int64_t width = std::int64_t(m_box.right) - m_box.left + 1;
  const std::int64_t height = std::int64_t(m_box.bottom) - m_box.top + 1;
  const int side = std::clamp(int(std::ceil(std::sqrt(double(m_edges.size())))), 1, 128);
  m_nCols = int(std::min<std::int64_t>(side, width));
  m_nRows = int(std::min<std::int64_t>(side, height));
  m_nCellWidth = (width + m_nCols - 1) / m_nCols;
  m_nCellHeight = (height + m_nRows - 1) / m_nRows;

  BuildLists(std::size_t(m_nRows), m_rowStart, m_rowEdges, [this](auto&& add) {
    for (std::uint32_t i = 0; i < m_edges.size(); ++i) {
      const Edge& e = m_edges[i];
      for (int r = Row(std::min(e.a.y, e.b.y)); r <= Row(std::max(e.a.y, e.b.y)); ++r) add(std::size_t(r), i);
    }
  });
  BuildLists(std::size_t(m_nRows) * std::size_t(m_nCols), m_cellStart, m_cellEdges, [this](auto&& add) {
    for (std::uint32_t i = 0; i < m_edges.size(); ++i) {
      const Edge& e = m_edges[i];
      for (int r = Row(std::min(e.a.y, e.b.y)); r <= Row(std::max(e.a.y, e.b.y)); ++r) {
        const Columns c = ColumnsInRow(e.a, e.b, r);
        for (int col = c.first; col <= c.last; ++col) add(std::size_t(r) * std::size_t(m_nCols) + std::size_t(col), i);
      }
    }
  });
}

int LassoIndex::Row(std::int64_t y) const { return int((y - m_box.top) / m_nCellHeight); }

int LassoIndex::Column(std::int64_t x) const { return int((x - m_box.left) / m_nCellWidth); }

LassoIndex::Columns LassoIndex::ColumnsInRow(Point a, Point b, int r) const {
  const std::int64_t rowTop = m_box.top + std::int64_t(r) * m_nCellHeight;
  const std::int64_t ylo = std::max<std::int64_t>(std::min(a.y, b.y), rowTop);
  const std::int64_t yhi = std::min<std::int64_t>(std::max(a.y, b.y), rowTop + m_nCellHeight - 1);
  std::int64_t xlo = std::min(a.x, b.x);
  std::int64_t xhi = std::max(a.x, b.x);
  if (a.y != b.y && ylo <= yhi) {
    // Where the segment's line is at the two heights; the margin of a unit
    // covers what the doubles may round away.
    const double dy = double(std::int64_t(b.y) - a.y);
    const double dx = double(std::int64_t(b.x) - a.x);
    const double x0 = a.x + (double(ylo) - a.y) / dy * dx;
    const double x1 = a.x + (double(yhi) - a.y) / dy * dx;
    xlo = std::max<std::int64_t>(xlo, std::int64_t(std::floor(std::min(x0, x1))) - 1);
    xhi = std::min<std::int64_t>(xhi, std::int64_t(std::ceil(std::max(x0, x1))) + 1);
  }
  xlo = std::max<std::int64_t>(xlo, m_box.left);
  xhi = std::min<std::int64_t>(xhi, m_box.right);
  if (xlo > xhi) return Columns{1, 0};
  return Columns{Column(xlo), Column(xhi)};
}

bool LassoIndex::Encloses(Point t) const {
  if (m_edges.empty() || t.x < m_box.left || t.x > m_box.right || t.y < m_box.top || t.y > m_box.bottom) return false;
  // Every edge whose y range holds t.y is listed in t's row: those are all
  // that the ray can cross and all that t can lie on.
  const int r = Row(t.y);
  int winding = 0;
  for (std::uint32_t k = m_rowStart[r]; k < m_rowStart[r + 1]; ++k) {
    const Edge& e = m_edges[m_rowEdges[k]];
    if (OnSegment(t, e.a, e.b)) return true;
    winding += WindingStep(e.a, e.b, t);
  }
  return winding != 0;
}

bool LassoIndex::SegmentMeetsOutline(Point a, Point b) const {
  if (std::max(a.x, b.x) < m_box.left || std::min(a.x, b.x) > m_box.right || std::max(a.y, b.y) < m_box.top ||
      std::min(a.y, b.y) > m_box.bottom)
    return false;
  // A meeting point lies in one cell, where both the edge and this segment
  // are found; an edge listed in several cells may be tried more than once.
  const int r0 = Row(std::max(std::min(a.y, b.y), m_box.top));
  const int r1 = Row(std::min(std::max(a.y, b.y), m_box.bottom));
  for (int r = r0; r <= r1; ++r) {
    const Columns c = ColumnsInRow(a, b, r);
    for (int col = c.first; col <= c.last; ++col) {
      const std::size_t cell = std::size_t(r) * std::size_t(m_nCols) + std::size_t(col);
      for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
        const Edge& e = m_edges[m_cellEdges[k]];
        if (SegmentsIntersect(a, b, e.a, e.b, true)) return true;
      }
    }
  }
  return false;
}

bool LassoIndex::Touches(const Stroke& stroke) const {
  if (m_edges.empty() || stroke.LastPoint() == nullptr || stroke.m_bHasBounds == 0) return false;
  const Rect& r = stroke.m_rcBounds;
  if (std::max(r.left, r.right) < m_box.left || std::min(r.left, r.right) > m_box.right ||
      std::max(r.top, r.bottom) < m_box.top || std::min(r.top, r.bottom) > m_box.bottom)
    return false;
  // The points of a polyline can only change between enclosed and not where
  // a segment meets the outline, so the first point and the segments decide.
  if (Encloses(stroke.FirstRun().points[0])) return true;
  const Point* prev = nullptr;
  for (Stroke::PointRun run = stroke.FirstRun(); run.count > 0; run = run.Next()) {
    for (int i = 0; i < run.count; ++i) {
      const Point* cur = &run.points[i];
      if (prev != nullptr && SegmentMeetsOutline(*prev, *cur)) return true;
      prev = cur;
    }
  }
  return false;
}
