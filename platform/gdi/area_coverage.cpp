#include "platform/gdi/area_coverage.h"

#include <algorithm>
#include <cmath>

namespace {

// Integral of sqrt(r^2 - t^2) from 0 to t, t within [-r, r].
double HalfChordIntegral(double t, double r) {
  t = std::clamp(t, -r, r);
  return 0.5 * (t * std::sqrt(std::max(0.0, r * r - t * t)) + r * r * std::asin(std::clamp(t / r, -1.0, 1.0)));
}

// Area of the disc of radius r around the origin where X <= x and Y <= y.
double QuadrantArea(double x, double y, double r) {
  if (y <= -r || x <= -r) return 0.0;
  const double X = std::min(x, r);
  auto F = [r](double t) { return HalfChordIntegral(t, r); };
  if (y >= r) return 2.0 * (F(X) - F(-r));
  // Between -u and u the chord reaches above y; outside it lies wholly below
  // y when y > 0, wholly above when y < 0.
  const double u = std::sqrt(std::max(0.0, r * r - y * y));
  double area = 0.0;
  const double lo = -u, hi = std::min(X, u);
  if (hi > lo) area += y * (hi - lo) + F(hi) - F(lo);
  if (y > 0.0) {
    area += 2.0 * (F(std::min(X, -u)) - F(-r));
    if (X > u) area += 2.0 * (F(X) - F(u));
  }
  return area;
}

struct Vec {
  double x, y;
};

// Keeps the part of the polygon where n . p <= c.
int ClipHalfPlane(const Vec* in, int n, Vec* out, double nx, double ny, double c) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Vec p = in[i], q = in[(i + 1) % n];
    const double dp = nx * p.x + ny * p.y - c, dq = nx * q.x + ny * q.y - c;
    if (dp <= 0.0) out[m++] = p;
    if ((dp < 0.0 && dq > 0.0) || (dp > 0.0 && dq < 0.0)) {
      const double t = dp / (dp - dq);
      out[m++] = Vec{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    }
  }
  return m;
}

}  // namespace

double DiscPixelArea(double cx, double cy, double r, int px, int py) {
  if (r <= 0.0) return 0.0;
  const double x0 = px - 0.5 - cx, x1 = px + 0.5 - cx, y0 = py - 0.5 - cy, y1 = py + 0.5 - cy;
  const double a = QuadrantArea(x1, y1, r) - QuadrantArea(x0, y1, r) - QuadrantArea(x1, y0, r) + QuadrantArea(x0, y0, r);
  return std::clamp(a, 0.0, 1.0);
}

double BodyPixelArea(double ax, double ay, double bx, double by, double r, int px, int py) {
  const double dx = bx - ax, dy = by - ay;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0 || r <= 0.0) return 0.0;
  const double tx = dx / len, ty = dy / len;
  // The pixel's corners in the segment's frame: u along, v across.
  Vec a[8], b[8];
  const double ox = px - ax, oy = py - ay;
  const double cu[4] = {-0.5, 0.5, 0.5, -0.5}, cv[4] = {-0.5, -0.5, 0.5, 0.5};
  for (int i = 0; i < 4; ++i) {
    const double x = ox + cu[i], y = oy + cv[i];
    a[i] = Vec{x * tx + y * ty, -x * ty + y * tx};
  }
  int n = ClipHalfPlane(a, 4, b, -1.0, 0.0, 0.0);
  n = ClipHalfPlane(b, n, a, 1.0, 0.0, len);
  n = ClipHalfPlane(a, n, b, 0.0, -1.0, r);
  n = ClipHalfPlane(b, n, a, 0.0, 1.0, r);
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const Vec p = a[i], q = a[(i + 1) % n];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::clamp(std::fabs(twice) * 0.5, 0.0, 1.0);
}
