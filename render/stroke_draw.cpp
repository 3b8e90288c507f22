// Drawing bodies of Stroke: ink polylines block by block, the dot form, and
// the hollow outline of the selection highlight.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/stroke.h"
#include "platform/gdi/cdc.h"
#include "render/stroke_scratch.h"

Point g_polyPoints[kPolyTableSize];
Point g_polyOffsets[kPolyTableSize];
int g_polyCarry = -1;

namespace {

// The shared rounding rule (add 0.5, truncate toward zero, saturate), kept
// inline here because it runs twice for every point drawn.
inline std::int64_t Round(double v) {
  const double r = v + 0.5;
  if (!(r > -2147483649.0)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(r);
}

// Truncation toward zero, saturating.
inline std::int64_t Trunc(double v) {
  if (!(v > -2147483649.0)) return v != v ? 0 : INT32_MIN;
  if (v >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

inline std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// Maps note points through the stroke's pending transform, the zoom and the
// origin. The block origin is truncated, the scaled point rounded; sums that
// leave the int range (absurd zooms) saturate.
struct DeviceMap {
  double zx;
  double zy;
  std::int64_t bx;
  std::int64_t by;

  bool inRange;  // every stored point maps well inside the int range

  DeviceMap(const DrawObject& o, Point origin, double zoom)
      : zx(o.m_dScaleX * zoom),
        zy(o.m_dScaleY * zoom),
        bx(Trunc(o.m_ptOffset.x * zoom + origin.x)),
        by(Trunc(o.m_ptOffset.y * zoom + origin.y)) {
    // The raw bounds hold every stored point, so one test per stroke tells
    // whether the per-point saturation can be skipped.
    const Rect& r = o.m_rcBounds;
    const double mx = std::max(std::fabs(double(r.left)), std::fabs(double(r.right))) * std::fabs(zx);
    const double my = std::max(std::fabs(double(r.top)), std::fabs(double(r.bottom))) * std::fabs(zy);
    constexpr double kLimit = 1 << 30;
    inRange = o.m_bHasBounds != 0 && mx < kLimit && my < kLimit && bx < kLimit && bx > -kLimit && by < kLimit &&
              by > -kLimit;
  }

  Point operator()(Point p) const {
    if (inRange)  // the same rounding, without the range checks
      return Point{static_cast<std::int32_t>(p.x * zx + 0.5) + static_cast<std::int32_t>(bx),
                   static_cast<std::int32_t>(p.y * zy + 0.5) + static_cast<std::int32_t>(by)};
    return Point{Saturate(Round(p.x * zx) + bx), Saturate(Round(p.y * zy) + by)};
  }
};

// A pen of one pixel or less: its line leaves out the last pixel, so a line
// of length 0 paints nothing at all.
bool ThinPenSelected(CDC& dc) {
  LOGPEN pen{};
  HGDIOBJ current = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN);
  return current != nullptr && ::GetObject(current, int(sizeof pen), &pen) != 0 && pen.lopnWidth.x <= 1;
}

bool IsDot(const Stroke& s) {
  const Stroke::PointRun r = s.FirstRun();
  if (!r.IsLast() || r.count == 0) return false;
  for (int i = 1; i < r.count; ++i)
    if (!(r.points[i] == r.points[0])) return false;
  return true;
}

// The run's device points go to the scratch table (for the carry) and, in
// the same pass, to the POINT array the DC takes.
void BlockPolyline(CDC& dc, const Stroke::PointRun& block, const DeviceMap& map) {
  POINT pts[kPolyTableSize];
  int n = 0;
  if (g_polyCarry >= 0) {
    g_polyPoints[0] = g_polyPoints[g_polyCarry];
    pts[0] = POINT{g_polyPoints[0].x, g_polyPoints[0].y};
    n = 1;
  }
  for (int i = 0; i < block.count; ++i, ++n) {
    const Point p = map(block.points[i]);
    g_polyPoints[n] = p;
    pts[n] = POINT{p.x, p.y};
  }
  if (n == 0) return;
  if (n == 1) {
    g_polyCarry = 0;
    return;
  }
  dc.Polyline(pts, n);
  g_polyCarry = n - 1;
}

void AllPolylines(const Stroke& s, CDC& dc, const DeviceMap& map) {
  g_polyCarry = -1;
  for (Stroke::PointRun r = s.FirstRun(); r.count > 0; r = r.Next()) BlockPolyline(dc, r, map);
}

Point Add(Point a, Point b) { return Point{Saturate(std::int64_t(a.x) + b.x), Saturate(std::int64_t(a.y) + b.y)}; }
Point Sub(Point a, Point b) { return Point{Saturate(std::int64_t(a.x) - b.x), Saturate(std::int64_t(a.y) - b.y)}; }
// The pen's point a quarter turn from the offset: p + (n.y, -n.x).
Point Turn(Point p, Point n) { return Add(p, Point{n.y, -n.x}); }
void MoveTo(CDC& dc, Point p) { dc.MoveTo(p.x, p.y); }
void LineTo(CDC& dc, Point p) { dc.LineTo(p.x, p.y); }

void BlockOutline(CDC& dc, const Stroke::PointRun& block, const DeviceMap& map, int d, bool first, bool last) {
  Point* P = g_polyPoints;
  Point* N = g_polyOffsets;
  int k = 0;
  bool have = false;
  if (g_polyCarry >= 0) {
    P[0] = P[g_polyCarry];
    N[0] = N[g_polyCarry];
    k = 1;
    have = true;
  } else {
    N[0] = Point{0, 0};
  }
  for (int i = 0; i < block.count; ++i) {
    P[k] = map(block.points[i]);
    if (k >= 1) {
      // 64-bit squares: device points of a huge zoom may exceed 2^15.
      const long long a = static_cast<long long>(P[k - 1].x) - P[k].x;
      const long long b = static_cast<long long>(P[k].y) - P[k - 1].y;
      const double len2 = static_cast<double>(a * a + b * b);
      const double len = len2 > 0.000001 ? std::sqrt(len2) : 0.0;
      if (len2 > 0.000001 && len > 0.000001) {
        N[k].x = RoundToInt(static_cast<double>(b * d) * (1.0 / len));
        N[k].y = RoundToInt(static_cast<double>(a * d) * (1.0 / len));
        if (!have) {
          for (int j = 0; j < k; ++j) N[j] = N[k];
          have = true;
        }
      } else {
        N[k] = have ? N[k - 1] : Point{0, 0};
      }
    }
    ++k;
  }
  const int n = k;
  if (n == 0) return;
  if (n == 1) {
    g_polyCarry = 0;
    return;
  }
  const int L = n - 1;
  g_polyCarry = L;
  if (first) {
    MoveTo(dc, Add(P[0], N[0]));
    LineTo(dc, Turn(P[0], N[0]));
    LineTo(dc, Sub(P[0], N[0]));
  } else {
    MoveTo(dc, Sub(P[0], N[0]));
  }
  for (int j = 1; j <= L; ++j) {
    LineTo(dc, Sub(P[j], N[j - 1]));
    LineTo(dc, Sub(P[j], N[j]));
  }
  if (last) {
    LineTo(dc, Sub(P[L], Point{N[L].y, -N[L].x}));
    LineTo(dc, Add(P[L], N[L]));
  } else {
    MoveTo(dc, Add(P[L], N[L]));
  }
  for (int j = L - 1; j >= 0; --j) {
    LineTo(dc, Add(P[j + 1], N[j]));
    LineTo(dc, Add(P[j], N[j + 1]));
  }
  LineTo(dc, Add(P[0], N[0]));
}

}  // namespace

void Stroke::Draw(CDC& dc, Point origin, double zoom, int /*penWidth*/) const {
  const DeviceMap map(*this, origin, zoom);
  if (IsDot(*this)) {
    // A tap is a disc of the pen's width round its point, as it is in the
    // SVG: a line of length 0, which a wide pen paints as its round end. A
    // pen of one pixel would paint nothing there, so it paints the pixel.
    const Point p = map(FirstRun().points[0]);
    dc.MoveTo(p.x, p.y);
    dc.LineTo(ThinPenSelected(dc) ? Saturate(std::int64_t(p.x) + 1) : p.x, p.y);
    return;
  }
  AllPolylines(*this, dc, map);
}

void Stroke::DrawLive(CDC& dc, Point origin, double zoom) const {
  AllPolylines(*this, dc, DeviceMap(*this, origin, zoom));
}

void Stroke::DrawHighlight(CDC& dc, Point origin, double zoom, int distance) const {
  if (IsDot(*this)) {
    // A tap can be selected like any stroke: its outline is the square at
    // the distance round the disc that Draw paints for it.
    const Point p = DeviceMap(*this, origin, zoom)(FirstRun().points[0]);
    const auto at = [p](std::int64_t dx, std::int64_t dy) {
      return Point{Saturate(std::int64_t(p.x) + dx), Saturate(std::int64_t(p.y) + dy)};
    };
    const std::int64_t d = distance;
    MoveTo(dc, at(-d, -d));
    LineTo(dc, at(d, -d));
    LineTo(dc, at(d, d));
    LineTo(dc, at(-d, d));
    LineTo(dc, at(-d, -d));
    return;
  }
  const DeviceMap map(*this, origin, zoom);
  g_polyCarry = -1;
  bool first = true;
  for (PointRun r = FirstRun(); r.count > 0; r = r.Next(), first = false)
    BlockOutline(dc, r, map, distance, first, r.IsLast());
}
