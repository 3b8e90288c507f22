#include "render/note_vector.h"

#include <algorithm>
#include <cmath>

#include "model/ruling.h"
#include "model/stroke.h"

namespace {

// The page's view of the note: a note point to page points.
struct PageMap {
  const PageLayout& layout;
  std::size_t page;
  double X(double noteX) const { return layout.PageX(noteX); }
  double Y(double noteY) const { return layout.PageY(page, noteY); }
};

// All stored points in the first block on one spot, as the screen decides.
bool IsDot(const Stroke& s) {
  const Stroke::PointRun r = s.FirstRun();
  if (!r.IsLast() || r.count == 0) return false;
  return std::all_of(r.points + 1, r.points + r.count, [&r](const Point& p) { return p == r.points[0]; });
}

// The stroke's polyline through its pending transform; a dot is a line of
// length 0 at its point, which the round ends make a disc, as on the screen.
void AddStroke(const Stroke& s, const PageMap& map, VectorCanvas& canvas) {
  const double sx = s.m_dScaleX, sy = s.m_dScaleY, ox = s.m_ptOffset.x, oy = s.m_ptOffset.y;
  if (IsDot(s)) {
    const Point p = s.FirstRun().points[0];
    const double x = map.X(p.x * sx + ox), y = map.Y(p.y * sy + oy);
    canvas.MoveTo(x, y);
    canvas.LineTo(x, y);
    return;
  }
  bool first = true;
  s.ForEachPoint([&](const Point& p) {
    const double x = map.X(p.x * sx + ox), y = map.Y(p.y * sy + oy);
    if (first) {
      canvas.MoveTo(x, y);
      first = false;
    } else {
      canvas.LineTo(x, y);
    }
  });
}

// One pass of the ink: strokes that reach the band, consecutive strokes of
// the same pen stroked as one path.
void InkPass(const Note& note, const PageMap& map, const PageSlice& band, VectorCanvas& canvas, bool markers) {
  const PenStyle* pending = nullptr;
  auto flush = [&] {
    if (pending == nullptr) return;
    const double width = std::max(1, pending->width) * map.layout.scale;
    canvas.StrokePath(width, pending->colour, LineEnds::Round);
    pending = nullptr;
  };
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bHasBounds == 0 || (o->m_pen.marker != 0) != markers) continue;
    if (o->OuterBottom() < band.top || o->OuterTop() > band.bottom) continue;
    const Stroke* s = dynamic_cast<const Stroke*>(o);
    if (s == nullptr) continue;
    if (pending != nullptr && (pending->width != o->m_pen.width || pending->colour != o->m_pen.colour)) flush();
    pending = &o->m_pen;
    AddStroke(*s, map, canvas);
  }
  flush();
}

// The ruling over the whole page, in the screen's two passes: a line one
// unit wider in the edge colour, then the line in its own colour.
void RulingLines(const Note& note, const PageMap& map, VectorCanvas& canvas) {
  const Ruling ruling = RulingOf(note);
  const PageLayout& l = map.layout;
  // Lines closer than a pixel of a 96 dpi page would fill it; the screen
  // leaves out rulings finer than its pixels too.
  if (ruling.count == 0 || note.m_nLineSpacing * l.scale < kPointsPerUnit / 2) return;
  const double left = l.noteLeft - l.marginPt / l.scale, right = left + l.widthPt / l.scale;
  const double top = l.pages[map.page].top - l.marginPt / l.scale, bottom = top + l.heightPt / l.scale;
  const Color edge = RulingEdgeColour(note.m_crPaper, note.m_crLines);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < ruling.count; ++i) {
      const RulingSeries& s = ruling.series[i];
      const double units = double(note.m_nLineWidth) * s.weight;
      const double width = pass == 0 ? std::max(0.0, units) + 1 : units;
      if (width <= 0) continue;
      const double reach = width / 2;
      const double from = (s.horizontal ? top : left) - reach, to = (s.horizontal ? bottom : right) + reach;
      ForEachRulingLine(s, std::int64_t(std::floor(from)), std::int64_t(std::ceil(to)), [&](std::int64_t at) {
        if (s.horizontal) {
          canvas.MoveTo(0, map.Y(double(at)));
          canvas.LineTo(l.widthPt, map.Y(double(at)));
        } else {
          canvas.MoveTo(map.X(double(at)), 0);
          canvas.LineTo(map.X(double(at)), l.heightPt);
        }
      });
      canvas.StrokePath(width * l.scale, pass == 0 ? edge : note.m_crLines, LineEnds::Flat);
    }
  }
}

}  // namespace

void DrawNotePage(const Note& note, const PageLayout& layout, std::size_t page, VectorCanvas& canvas, bool paper) {
  const PageMap map{layout, page};
  const PageSlice& band = layout.pages[page];
  if (paper) canvas.FillRect(0, 0, layout.widthPt, layout.heightPt, note.m_crPaper);
  // Ink past a break belongs to the next page; the margins above the first
  // band and below the last hold nothing to cut.
  const bool first = page == 0, last = page + 1 == layout.pages.size();
  const double clipTop = first ? 0 : map.Y(band.top);
  const double clipBottom = last ? layout.heightPt : map.Y(band.bottom);
  canvas.PushClip(0, clipTop, layout.widthPt, clipBottom - clipTop);
  InkPass(note, map, band, canvas, true);
  canvas.PopClip();
  if (paper) RulingLines(note, map, canvas);
  canvas.PushClip(0, clipTop, layout.widthPt, clipBottom - clipTop);
  InkPass(note, map, band, canvas, false);
  canvas.PopClip();
}
