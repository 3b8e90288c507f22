/*
 * Works out zoom and scroll values from the numbers passed in and keeps no state between calls.
 * Scroll positions are in pixels, note coordinates times the zoom, so the centring functions work
 * through the point half a client size past the scroll. The fit functions divide client by extent
 * and return that quotient unclamped, and ComputeZoomChecks compares the current zoom with the
 * same quotients. HandleDragTransform stands apart: it derives scale and offset from a box and
 * takes no zoom.
 */
#include "render/view_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Truncation toward zero, limited to the int range so that absurd zooms
// cannot overflow.
std::int32_t TruncToInt(double v) {
  // NaN would fail both range tests below, and converting it to an integer is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// Truncation is toward zero, so 2.5 gives 3 but -2.7 becomes -2.2 and then -2.
std::int32_t RoundClamped(double v) { return TruncToInt(v + 0.5); }

}  // namespace

double ClampZoom(double zoom) { return zoom < kMinZoom ? kMinZoom : zoom > kMaxZoom ? kMaxZoom : zoom; }

Point ZoomAboutCentreScroll(Point scroll, Size client, double zoom, double newZoom) {
  // The centre is kept for the zoom the view will show: zooming out at the
  // minimum (or in at the maximum) must not scroll.
  newZoom = ClampZoom(newZoom);
  const double halfW = client.cx * 0.5, halfH = client.cy * 0.5;
  // Scroll plus half the client is the centre in pixels; dividing by the old zoom, which must not
  // be 0, gives the note point there. Scroll 100, client 200 and zoom 1 to 2 give (100 + 100) * 2
  // - 100 = 300.
  const std::int32_t y = RoundClamped(((scroll.y + halfH) * (1.0 / zoom)) * newZoom - halfH);
  const std::int32_t x = RoundClamped(((scroll.x + halfW) * (1.0 / zoom)) * newZoom - halfW);
  return Point{x, y};
}

Point CentreScroll(double x, double y, Size client, double zoom) {
  return Point{RoundClamped(x * zoom - client.cx * 0.5), RoundClamped(y * zoom - client.cy * 0.5)};
}

ZoomScroll FitWidthZoom(Size extent, Size client, double zoom, Point scroll) {
  // An empty extent divides the client by itself, which gives zoom 1.
  const double d = extent.cx != 0 ? extent.cx : client.cx;
  const double z = client.cx / d;
  const double halfH = client.cy * 0.5;
  return ZoomScroll{z, Point{0, RoundClamped((z / zoom) * (scroll.y + halfH) - halfH)}};
}

ZoomScroll FitHeightZoom(Size extent, Size client, double zoom, Point scroll) {
  const double d = extent.cy != 0 ? extent.cy : client.cy;
  const double z = client.cy / d;
  const double halfW = client.cx * 0.5;
  return ZoomScroll{z, Point{RoundClamped((z / zoom) * (scroll.x + halfW) - halfW), 0}};
}

ZoomScroll FitAllZoom(Size extent, Size client) {
  double z;
  if (extent.cx == 0) {
    z = extent.cy != 0 ? static_cast<double>(client.cy) / extent.cy : 1.0;
  } else if (extent.cy != 0) {
    const double zw = static_cast<double>(client.cx) / extent.cx;
    const double zh = static_cast<double>(client.cy) / extent.cy;
    z = zw < zh ? zw : zh;
  } else {
    z = static_cast<double>(client.cx) / extent.cx;
  }
  return ZoomScroll{z, Point{0, 0}};
}

bool FitSelectionZoom(const Rect& o, Size client, ZoomScroll& out) {
  const double w = client.cx, h = client.cy;
  // 64-bit differences: outer bounds of a far-flung lasso may span the range.
  const long long dw = static_cast<long long>(o.right) - o.left;
  const long long dh = static_cast<long long>(o.bottom) - o.top;
  double z;
  if (dw == 0) {
    // Leaves out untouched, so the caller must test the result before using it.
    if (dh == 0) return false;
    z = h / static_cast<double>(dh);
  } else if (dh == 0) {
    z = w / static_cast<double>(dw);
  } else {
    const double zw = w / static_cast<double>(dw), zh = h / static_cast<double>(dh);
    z = zw <= zh ? zw : zh;
  }
  const long long cy = (static_cast<long long>(o.top) + o.bottom) / 2;
  const long long cx = (static_cast<long long>(o.left) + o.right) / 2;
  out.zoom = z;
  // Puts the middle of the box at the client's centre. Left 100, right 300 and client width 400
  // give zoom 2 if the width decides, and x = 200 * 2 - 200 = 200.
  out.scroll = Point{TruncToInt(static_cast<double>(cx) * z - static_cast<double>(client.cx / 2)),
                     TruncToInt(static_cast<double>(cy) * z - static_cast<double>(client.cy / 2))};
  return true;
}

FitMarks ComputeFitMarks(Size e, Size client) {
  FitMarks m;
  m.fitW = e.cx != 0 ? static_cast<double>(client.cx) / e.cx : 1.0;
  m.fitH = e.cy != 0 ? static_cast<double>(client.cy) / e.cy : 1.0;
  if (e.cx != 0 && e.cy != 0)
    m.fitAll = m.fitW < m.fitH ? m.fitW : m.fitH;
  else if (e.cx != 0)
    m.fitAll = m.fitW;
  else if (e.cy != 0)
    m.fitAll = m.fitH;
  else
    m.fitAll = 1.0;
  return m;
}

ZoomChecks ComputeZoomChecks(double zoom, Size extent, Size client) {
  const FitMarks m = ComputeFitMarks(extent, client);
  ZoomChecks c;
  c.zoom50 = zoom == 0.5;
  c.zoom100 = zoom == 1.0;
  c.zoom200 = zoom == 2.0;
  // Exact comparison works because the marks come from the same double division as the fit
  // functions; a different formula on one side could lose the check mark.
  c.fitWidth = zoom == m.fitW;
  c.fitHeight = zoom == m.fitH;
  c.fitAll = zoom == m.fitAll;
  return c;
}

Size ScrollTotal(Size e, Size client, double zoom, bool readOnly) {
  // Summed in 64 bits because either term may already sit at the int limit. Extent 1000, client
  // 800 and zoom 2 give 2000 + 450 = 2450.
  long long cx = TruncToInt(e.cx * zoom);
  long long cy = TruncToInt(e.cy * zoom);
  if (!readOnly) {
    cx += RoundClamped(client.cx * (1.0 / zoom) * 1.125);
    cy += RoundClamped(client.cy * (1.0 / zoom) * 1.125);
  }
  return Size{static_cast<std::int32_t>(std::clamp<long long>(cx, INT32_MIN, INT32_MAX)),
              static_cast<std::int32_t>(std::clamp<long long>(cy, INT32_MIN, INT32_MAX))};
}

Point ClampScroll(Point s, Size total) {
  return Point{std::max(0, std::min(s.x, total.cx)), std::max(0, std::min(s.y, total.cy))};
}

Point ClampToScrollRange(Point s, Size total, Size client) {
  // 64-bit: the total of ink far left of the paper is near the most negative
  // int, and taking the client from it must not wrap.
  auto limit = [](std::int32_t v, std::int32_t t, std::int32_t c) {
    // std::clamp needs an upper bound not below the lower one, so a total smaller than the client
    // becomes a range of 0.
    const long long max = std::max(0LL, static_cast<long long>(t) - c);
    return static_cast<std::int32_t>(std::clamp<long long>(v, 0, max));
  };
  return Point{limit(s.x, total.cx, client.cx), limit(s.y, total.cy, client.cy)};
}

namespace {

// Which edges of the box a handle drags, by index clockwise from the top left.
struct HandleEdges {
  bool left, top, right, bottom;
};
constexpr HandleEdges kHandleEdges[8] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
    {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
    {true, false, false, true},  {true, false, false, false},
};

}  // namespace

HandleTransform HandleDragTransform(const Rect& start, int handle, Point p) {
  const HandleEdges& edges = kHandleEdges[std::clamp(handle, 0, 7)];
  const std::int64_t l = edges.left ? p.x : start.left;
  const std::int64_t t = edges.top ? p.y : start.top;
  const std::int64_t r = edges.right ? p.x : start.right;
  const std::int64_t b = edges.bottom ? p.y : start.bottom;
  double w0 = double(std::int64_t(start.right) - start.left);
  double h0 = double(std::int64_t(start.bottom) - start.top);
  // A box without width has no ratio to scale by; dividing by 1 keeps the scale finite.
  if (w0 == 0.0) w0 = 1.0;
  if (h0 == 0.0) h0 = 1.0;
  // Always from the start box, so the pending transform never accumulates.
  const double sx = double(r - l) / w0;
  const double sy = double(b - t) / h0;
  // The offset pins the right and bottom edges, and the scale then places left and top. Dragging
  // the right edge of 100..200 to 300 gives scale 2 and offset 300 - 400 = -100, so left stays at
  // 200 - 100 = 100.
  return HandleTransform{sx, sy,
                         Point{RoundToNearest(double(r) - start.right * sx), RoundToNearest(double(b) - start.bottom * sy)}};
}
