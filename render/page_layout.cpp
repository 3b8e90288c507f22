#include "render/page_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// PDF readers keep to 14,400 points (200 inches) a side.
constexpr double kMaxSidePt = 14400.0;
constexpr double kInkMarginUnits = 20.0;
constexpr double kPageMarginPt = 36.0;
// Ink narrower than the page is enlarged to fill its width, but at most to
// four times its size: a dot or an empty note would otherwise cover the page.
constexpr double kMaxPageScale = 4 * kPointsPerUnit;

struct Band {
  double top;
  double bottom;
};

// The rows the strokes ink, merged where they overlap: the lines of writing
// and the gaps between them. A stroke inks half its width around its points.
std::vector<Band> InkBands(const Note& note) {
  std::vector<Band> strokes;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bHasBounds == 0) continue;
    const double half = std::max(0, o->m_pen.width) / 2.0;
    const double a = o->OuterTop() + double(o->m_pen.width), b = o->OuterBottom() - double(o->m_pen.width);
    strokes.push_back(Band{std::min(a, b) - half, std::max(a, b) + half});
  }
  std::sort(strokes.begin(), strokes.end(), [](const Band& x, const Band& y) { return x.top < y.top; });
  std::vector<Band> bands;
  for (const Band& s : strokes) {
    if (!bands.empty() && s.top <= bands.back().bottom) {
      bands.back().bottom = std::max(bands.back().bottom, s.bottom);
    } else {
      bands.push_back(s);
    }
  }
  return bands;
}

// Where a page that starts at `top` and could reach `ideal` ends: at `ideal`,
// unless that cuts through a line of writing and the gap above that line lies
// within `reach` of it; then in the middle of that gap.
double PageBreak(const std::vector<Band>& bands, double top, double ideal, double reach) {
  auto after = std::partition_point(bands.begin(), bands.end(), [ideal](const Band& b) { return b.top < ideal; });
  if (after == bands.begin()) return ideal;
  const auto line = after - 1;
  if (line->bottom <= ideal) return ideal;  // the break lies in a gap already
  const double above = line == bands.begin() ? top : std::max(top, (line - 1)->bottom);
  const double gap = (above + line->top) / 2.0;
  return gap > top && gap >= ideal - reach ? gap : ideal;
}

}  // namespace

Rect InkBox(const Note& note) {
  bool any = false;
  Rect box;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bHasBounds == 0) continue;
    const Rect r{std::min(o->OuterLeft(), o->OuterRight()), std::min(o->OuterTop(), o->OuterBottom()),
                 std::max(o->OuterLeft(), o->OuterRight()), std::max(o->OuterTop(), o->OuterBottom())};
    if (!any) {
      box = r;
      any = true;
      continue;
    }
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

PageLayout SinglePageLayout(const Note& note) {
  const Rect box = InkBox(note);
  const double w = std::max(1.0, double(box.right) - box.left), h = std::max(1.0, double(box.bottom) - box.top);
  PageLayout layout;
  layout.marginPt = kInkMarginUnits * kPointsPerUnit;
  const double room = kMaxSidePt - 2 * layout.marginPt;
  layout.scale = std::min({kPointsPerUnit, room / w, room / h});
  layout.widthPt = 2 * layout.marginPt + w * layout.scale;
  layout.heightPt = 2 * layout.marginPt + h * layout.scale;
  layout.noteLeft = box.left;
  layout.pages.push_back(PageSlice{double(box.top), box.top + h});
  return layout;
}

PageLayout PagedLayout(const Note& note, PageFormat format) {
  const Rect box = InkBox(note);
  const double w = std::max(1.0, double(box.right) - box.left);
  PageLayout layout;
  layout.widthPt = format.widthPt;
  layout.heightPt = format.heightPt;
  layout.marginPt = std::min(kPageMarginPt, std::min(format.widthPt, format.heightPt) / 4);
  layout.scale = std::min(kMaxPageScale, (format.widthPt - 2 * layout.marginPt) / w);
  layout.noteLeft = box.left;
  const double pageHeight = (format.heightPt - 2 * layout.marginPt) / layout.scale;
  if (!(pageHeight > 0) || !std::isfinite(pageHeight)) return layout;
  const std::vector<Band> bands = InkBands(note);
  double top = box.top;
  do {
    if (layout.pages.size() == kMaxPages) {
      layout.pages.clear();
      return layout;
    }
    const double ideal = top + pageHeight;
    const double end = ideal >= box.bottom ? ideal : PageBreak(bands, top, ideal, pageHeight / 4);
    layout.pages.push_back(PageSlice{top, end});
    top = end;
  } while (top < box.bottom);
  return layout;
}
