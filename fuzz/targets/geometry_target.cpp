// The view's geometry and the selection's transforms on values from the
// input: a few strokes, a client size, a zoom and a scroll position, then up
// to 64 of the view's operations (zooms, fits, pen mapping, lasso, move,
// resize, turn, undo, redo), each fed to the same pure functions and model
// operations the view calls. Checked: nothing overflows (the sanitizers
// watch), the scroll position stays in the scroll bar's range, zooms keep
// their centre and fits get their check mark, every transform gives the
// exact result, and the edited note survives storing and loading.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/targets/fuzz_input.h"
#include "fuzz/targets/fuzz_target.h"
#include "fuzz/targets/note_bytes.h"
#include "model/stroke.h"
#include "render/view_geometry.h"

namespace {

using I64 = std::int64_t;

bool InPlane(double v) { return v > -2147483648.0 && v < 2147483647.0; }

struct Snapshot {
  Stroke* stroke;
  std::vector<Point> before;
};

std::vector<Point> PointsOf(const Stroke& s) {
  std::vector<Point> points;
  s.ForEachPoint([&points](const Point& p) { points.push_back(p); });
  return points;
}

// What the view keeps of its geometry, and the lasso it owns.
class View {
 public:
  View(Note& note, FuzzInput& in) : m_note(note), m_in(in) {
    m_client = Size{std::int32_t(in.Bits(2)), std::int32_t(in.Bits(2))};
    m_bReadOnly = in.Byte() & 1;
    const double zoom = in.Real();
    const Point scroll{in.Coordinate(), in.Coordinate()};
    SetZoom(zoom, scroll);
  }

  void Step();

 private:
  void SetZoom(double zoom, Point scroll);
  void ZoomAboutCentre(double zoom);
  void Fit(int which);
  void MapPen();
  void DrawLasso();
  void Move();
  void Resize();
  void Turn(bool left);
  std::vector<Snapshot> Strokes(bool selectedOnly);
  Point NotePoint();

  Note& m_note;
  FuzzInput& m_in;
  Size m_client;
  bool m_bReadOnly = false;
  double m_dZoom = 1.0;
  Point m_ptScroll;
  std::unique_ptr<Stroke> m_lasso;
};

void View::SetZoom(double zoom, Point scroll) {
  if (zoom != zoom) zoom = 1.0;
  m_dZoom = ClampZoom(zoom);
  FuzzCheck(m_dZoom >= kMinZoom, "a zoom below the minimum");
  Size extent;
  m_note.GetExtent(extent);
  const Size total = ScrollTotal(extent, m_client, m_dZoom, m_bReadOnly);
  if (extent.cx >= 0 && extent.cy >= 0) FuzzCheck(total.cx >= 0 && total.cy >= 0, "a negative scrollable size");
  const Point limited = ClampScroll(scroll, total);
  const Point reached = ClampToScrollRange(limited, total, m_client);
  const I64 maxX = std::max<I64>(0, I64(total.cx) - m_client.cx), maxY = std::max<I64>(0, I64(total.cy) - m_client.cy);
  FuzzCheck(reached.x >= 0 && reached.y >= 0 && reached.x <= maxX && reached.y <= maxY,
            "the scroll position leaves the scroll bar's range");
  m_ptScroll = reached;
  m_note.m_ptViewScroll = reached;
}

void View::ZoomAboutCentre(double zoom) {
  const Point s = ZoomAboutCentreScroll(m_ptScroll, m_client, m_dZoom, zoom);
  // The note point at the window centre stays there at the zoom the view
  // ends at, to within the rounding (which moves negative values by up to
  // one and a half).
  const double shown = ClampZoom(zoom);
  const double halfW = m_client.cx * 0.5, halfH = m_client.cy * 0.5;
  const double cx = (m_ptScroll.x + halfW) / m_dZoom * shown - halfW;
  const double cy = (m_ptScroll.y + halfH) / m_dZoom * shown - halfH;
  if (InPlane(cx) && InPlane(cy))
    FuzzCheck(std::fabs(s.x - cx) <= 1.5 + 1e-9 * std::fabs(cx) && std::fabs(s.y - cy) <= 1.5 + 1e-9 * std::fabs(cy),
              "zooming about the centre moves the centre");
  SetZoom(zoom, s);
}

void View::Fit(int which) {
  Size extent;
  m_note.GetExtent(extent);
  ZoomScroll fit;
  switch (which) {
    case 0: fit = FitWidthZoom(extent, m_client, m_dZoom, m_ptScroll); break;
    case 1: fit = FitHeightZoom(extent, m_client, m_dZoom, m_ptScroll); break;
    case 2: fit = FitAllZoom(extent, m_client); break;
    default: {
      if (m_lasso == nullptr || m_lasso->m_bHasBounds == 0) return;
      const Rect outer{m_lasso->OuterLeft(), m_lasso->OuterTop(), m_lasso->OuterRight(), m_lasso->OuterBottom()};
      if (!FitSelectionZoom(outer, m_client, fit)) {
        FuzzCheck(outer.left == outer.right && outer.top == outer.bottom, "a lasso with a size does not fit");
        return;
      }
      // The lasso's centre comes to the window centre.
      const double x = double((I64(outer.left) + outer.right) / 2) * fit.zoom - m_client.cx / 2;
      const double y = double((I64(outer.top) + outer.bottom) / 2) * fit.zoom - m_client.cy / 2;
      if (InPlane(x) && InPlane(y))
        FuzzCheck(std::fabs(fit.scroll.x - x) < 1.0 && std::fabs(fit.scroll.y - y) < 1.0,
                  "fit selection does not centre the lasso");
      break;
    }
  }
  SetZoom(fit.zoom, fit.scroll);
  if (which == 3 || fit.zoom != m_dZoom) return;  // raised to the minimum, or NaN: no mark
  const ZoomChecks checks = ComputeZoomChecks(m_dZoom, extent, m_client);
  FuzzCheck(which != 0 || checks.fitWidth, "fit width leaves its item unchecked");
  FuzzCheck(which != 1 || checks.fitHeight, "fit height leaves its item unchecked");
  FuzzCheck(which != 2 || checks.fitAll, "fit all leaves its item unchecked");
}

// A pixel of the window maps to the note point that is drawn there.
void View::MapPen() {
  const Point client{std::int32_t(m_in.Bits(2) % (std::uint32_t(std::max(m_client.cx, 0)) + 1)),
                     std::int32_t(m_in.Bits(2) % (std::uint32_t(std::max(m_client.cy, 0)) + 1))};
  const Point p = ClientToNote(client, m_ptScroll, m_dZoom);
  const double nx = (double(m_ptScroll.x) + client.x) / m_dZoom, ny = (double(m_ptScroll.y) + client.y) / m_dZoom;
  if (!InPlane(nx) || !InPlane(ny)) return;
  const double tolerance = std::max(1.0, m_dZoom) + 1e-9 * (std::fabs(nx) + std::fabs(ny)) * m_dZoom;
  FuzzCheck(std::fabs(p.x * m_dZoom - m_ptScroll.x - client.x) <= tolerance &&
                std::fabs(p.y * m_dZoom - m_ptScroll.y - client.y) <= tolerance,
            "a pen position maps to a note point drawn elsewhere");
}

Point View::NotePoint() {
  if (m_in.Byte() & 1) return Point{m_in.Coordinate(), m_in.Coordinate()};
  const Point client{std::int16_t(m_in.Bits(2)), std::int16_t(m_in.Bits(2))};
  return ClientToNote(client, m_ptScroll, m_dZoom);
}

void View::DrawLasso() {
  m_note.SelectByLasso(nullptr);
  const PenStyle pen{1 + m_in.Byte() % 64, 0, 0};
  const Point first = NotePoint();
  m_lasso = std::make_unique<Stroke>(first, pen);
  const int more = 2 + m_in.Byte() % 5;
  for (int i = 0; i < more; ++i) m_lasso->AddPoint(NotePoint());
  m_lasso->AddPoint(first);
  m_lasso->m_bClosed = true;
  m_note.SelectByLasso(m_lasso.get());
}

std::vector<Snapshot> View::Strokes(bool selectedOnly) {
  std::vector<Snapshot> out;
  for (DrawObject* o = m_note.m_pFirst; o != nullptr; o = o->m_pNext) {
    auto* s = dynamic_cast<Stroke*>(o);
    if (s != nullptr && (s->m_bSelected || !selectedOnly)) out.push_back(Snapshot{s, PointsOf(*s)});
  }
  return out;
}

// Each point must land exactly where `expected` puts it, or, where that lies
// beyond the int32 plane, on the plane's edge: ink stops there, so that the
// stroke's bounds still hold its points.
template <typename F>
void CheckMapped(const std::vector<Snapshot>& strokes, F&& expected, const char* what) {
  auto edge = [](I64 v) { return std::clamp<I64>(v, INT32_MIN, INT32_MAX); };
  for (const Snapshot& s : strokes) {
    const std::vector<Point> after = PointsOf(*s.stroke);
    FuzzCheck(after.size() == s.before.size(), "a transform changes the number of points");
    for (std::size_t i = 0; i < after.size(); ++i) {
      I64 x = 0, y = 0;
      expected(s.before[i], x, y);
      if (after[i].x != edge(x) || after[i].y != edge(y)) FuzzFail(what);
    }
    const Rect& b = s.stroke->m_rcBounds;
    for (const Point& p : after)
      FuzzCheck(InBox(p, Point{b.left, b.top}, Point{b.right, b.bottom}), "a transformed stroke's bounds miss a point");
  }
}

void View::Move() {
  if (m_lasso == nullptr) return;
  m_note.RecordModification();
  Point d;
  if (m_in.Byte() & 1) {
    d = Point{m_in.Coordinate(), m_in.Coordinate()};
  } else {
    // As the view converts one pen movement.
    d = Point{ClientDeltaToNote(std::int16_t(m_in.Bits(2)), m_dZoom), ClientDeltaToNote(std::int16_t(m_in.Bits(2)), m_dZoom)};
  }
  const std::vector<Snapshot> selected = Strokes(true);
  m_lasso->Translate(d);
  m_note.TranslateSelected(d);
  CheckMapped(selected, [d](Point p, I64& x, I64& y) {
    x = I64(p.x) + d.x;
    y = I64(p.y) + d.y;
  }, "a move puts a point elsewhere");
}

void View::Resize() {
  if (m_lasso == nullptr) return;
  m_note.RecordModification();
  const Rect start{m_lasso->OuterLeft(), m_lasso->OuterTop(), m_lasso->OuterRight(), m_lasso->OuterBottom()};
  const int handle = m_in.Byte() % 8;
  const Point p = NotePoint();
  const HandleTransform h = HandleDragTransform(start, handle, p);
  // The start box goes onto the dragged one: every dragged edge to p, to
  // within two roundings to the nearest unit.
  auto mapX = [&h](std::int32_t x) { return double(RoundToNearest(x * h.sx)) + h.offset.x; };
  auto mapY = [&h](std::int32_t y) { return double(RoundToNearest(y * h.sy)) + h.offset.y; };
  const bool left = handle == 0 || handle == 6 || handle == 7, right = handle >= 2 && handle <= 4;
  const bool top = handle <= 2, bottom = handle >= 4 && handle <= 6;
  const double r = right ? p.x : start.right, b = bottom ? p.y : start.bottom;
  const double terms[6] = {start.left * h.sx, start.right * h.sx, start.top * h.sy, start.bottom * h.sy,
                           r - start.right * h.sx, b - start.bottom * h.sy};
  const bool plain = std::all_of(std::begin(terms), std::end(terms), [](double v) { return InPlane(v); }) &&
                     InPlane(mapX(start.left)) && InPlane(mapX(start.right)) && InPlane(mapY(start.top)) &&
                     InPlane(mapY(start.bottom)) && start.left != start.right && start.top != start.bottom;
  if (plain) {
    FuzzCheck(!left || std::fabs(mapX(start.left) - p.x) <= 1.5, "the dragged left edge misses the pen");
    FuzzCheck(!right || std::fabs(mapX(start.right) - p.x) <= 1.5, "the dragged right edge misses the pen");
    FuzzCheck(!top || std::fabs(mapY(start.top) - p.y) <= 1.5, "the dragged top edge misses the pen");
    FuzzCheck(!bottom || std::fabs(mapY(start.bottom) - p.y) <= 1.5, "the dragged bottom edge misses the pen");
  }
  m_lasso->m_dScaleX = h.sx;
  m_lasso->m_dScaleY = h.sy;
  m_lasso->m_ptOffset = h.offset;
  m_note.SetSelectedTransform(h.sx, h.sy, h.offset);
  // Fitted while the stylus is down: the pending outer bounds.
  if (m_in.Byte() & 1) Fit(3);

  const std::vector<Snapshot> selected = Strokes(true);
  m_note.ApplySelectedTransform();
  m_lasso->ApplyTransform();
  Rect& box = m_lasso->m_rcBounds;
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  CheckMapped(selected, [&h](Point q, I64& x, I64& y) {
    // A product beyond the plane is limited to its edge before the offset.
    x = I64(RoundToNearest(q.x * h.sx)) + h.offset.x;
    y = I64(RoundToNearest(q.y * h.sy)) + h.offset.y;
  }, "a resize puts a point elsewhere");
  for (const Snapshot& snap : selected) {
    const Rect& bounds = snap.stroke->m_rcBounds;
    FuzzCheck(bounds.left <= bounds.right && bounds.top <= bounds.bottom, "a resize leaves a box the wrong way round");
  }
}

void View::Turn(bool left) {
  Size e;
  m_note.GetExtent(e);
  const std::vector<Snapshot> all = Strokes(false);
  if (left) {
    m_note.RotateLeft();
  } else {
    m_note.RotateRight();
  }
  CheckMapped(all, [e, left](Point p, I64& x, I64& y) {
    x = left ? I64(e.cy) - p.y : p.y;
    y = left ? p.x : I64(e.cx) - p.x;
  }, "a turn puts a point elsewhere");
}

void View::Step() {
  const int op = m_in.Byte() % 14;
  switch (op) {
    case 0: ZoomAboutCentre(m_dZoom * 2.0); break;
    case 1: ZoomAboutCentre(m_dZoom * 0.5); break;
    case 2: ZoomAboutCentre((m_in.Byte() % 3 + 1) * 0.5); break;
    case 3: ZoomAboutCentre(m_in.Real()); break;
    case 4: Fit(m_in.Byte() % 4); break;
    case 5: MapPen(); break;
    case 6: SetZoom(m_dZoom, Point{m_in.Coordinate(), m_in.Coordinate()}); break;
    case 7: DrawLasso(); break;
    case 8: Move(); break;
    case 9: Resize(); break;
    case 10: Turn(m_in.Byte() & 1); break;
    case 11: m_note.Undo(); break;
    case 12: m_note.Redo(); break;
    default: m_client = Size{std::int32_t(m_in.Bits(2)), std::int32_t(m_in.Bits(2))}; SetZoom(m_dZoom, m_ptScroll); break;
  }
}

void AddStrokes(Note& note, FuzzInput& in) {
  const int strokes = in.Byte() % 6;
  for (int i = 0; i < strokes; ++i) {
    const PenStyle pen{1 + in.Byte(), Color(in.Bits(3)), in.Byte() & 1};
    note.BeginStroke(Point{in.Coordinate(), in.Coordinate()}, pen);
    const int more = in.Byte() % 6;
    for (int k = 0; k < more; ++k) note.AddPointToLast(Point{in.Coordinate(), in.Coordinate()});
  }
}

}  // namespace

void FuzzGeometry(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  Note note;
  AddStrokes(note, in);
  View view(note, in);
  for (int step = 0; step < 64 && !in.Empty(); ++step) view.Step();

  // What the edits left is stored and read back as it is, but for points
  // that the reader merges as AddPoint would (a copy rebuilds them so).
  Note merged;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    const auto* s = dynamic_cast<const Stroke*>(o);
    if (s == nullptr || s->LastPoint() == nullptr) continue;
    DrawObject* copy = s->Clone();
    merged.Objects().Append(copy);
  }
  merged.m_ptViewScroll = note.m_ptViewScroll;
  const std::vector<std::uint8_t> file = StoreNoteBytes(note);
  Note loaded;
  FuzzCheck(LoadNoteBytes(loaded, file.data(), file.size()) == 0, "an edited note reads back with reports");
  const std::string difference = NoteDifference(merged, loaded, true);
  if (!difference.empty()) FuzzFail("an edited note reads back different: " + difference);
}
