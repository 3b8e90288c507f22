#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Spans of a disc `width` pixels across, one per row from the top. A pixel at
// offset (dx, dy) from the centre pixel is inside when its distance from the
// disc's centre is at most width / 2; an even disc is centred between pixels,
// half a pixel up and left of the centre pixel. Integer arithmetic only.
struct DiscRow {
  int left;
  int right;  // inclusive offsets
};

int HalfSpanOdd(long long rowRest, int parity, long long guess) {
  // Largest v of the given parity with v * v <= rowRest.
  long long v = guess;
  while (v > 0 && v * v > rowRest) --v;
  while ((v + 1) * (v + 1) <= rowRest) ++v;
  if ((v & 1) != parity) --v;
  return static_cast<int>(v);
}

void BuildDisc(int width, std::vector<DiscRow>& rows) {
  const int h = width / 2;
  const int e = (width % 2 == 0) ? 1 : 0;
  const long long w2 = static_cast<long long>(width) * width;
  rows.resize(static_cast<size_t>(width));
  long long guess = width;
  for (int r = 0; r < width; ++r) {
    const long long dy2 = 2LL * (r - h) + e;
    const long long rest = w2 - dy2 * dy2;
    const int v = rest < 0 ? -1 : HalfSpanOdd(rest, e, guess);
    guess = std::max(v, 0) + 2;
    // (2dx + e) in [-v, v]
    rows[static_cast<size_t>(r)] = v < 0 ? DiscRow{1, 0} : DiscRow{(-v - e) / 2, (v - e) / 2};
  }
}

const std::vector<DiscRow>& DiscTable(int width) {
  static constexpr int kCached = 256;
  static std::vector<DiscRow> cache[kCached];
  static std::vector<DiscRow> big;
  if (width < kCached) {
    std::vector<DiscRow>& t = cache[width];
    if (t.empty()) BuildDisc(width, t);
    return t;
  }
  if (static_cast<int>(big.size()) != width) BuildDisc(width, big);
  return big;
}

// Coordinates beyond this are cut down to the visible area first, so that the
// exact integer stepping below cannot overflow.
constexpr std::int64_t kSafe = std::int64_t(1) << 28;

bool Huge(std::int64_t v) { return v > kSafe || v < -kSafe; }

// Liang-Barsky against [l, r] x [t, b]; false when nothing remains.
bool CutSegment(std::int64_t& ax, std::int64_t& ay, std::int64_t& bx, std::int64_t& by, double l,
                double t, double r, double b) {
  const double x0 = static_cast<double>(ax), y0 = static_cast<double>(ay);
  const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - l, r - x0, y0 - t, b - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double u = q[i] / p[i];
    if (p[i] < 0.0) {
      if (u > t1) return false;
      t0 = std::max(t0, u);
    } else {
      if (u < t0) return false;
      t1 = std::min(t1, u);
    }
  }
  const std::int64_t nax = std::llround(x0 + t0 * dx), nay = std::llround(y0 + t0 * dy);
  const std::int64_t nbx = std::llround(x0 + t1 * dx), nby = std::llround(y0 + t1 * dy);
  ax = nax;
  ay = nay;
  bx = nbx;
  by = nby;
  return true;
}

}  // namespace

Rasterizer::Rasterizer(const PixelSurface& s, const RECT& clip, COLORREF color)
    : m_b16(s.format == PixelFormat::Rgb565BottomUp),
      m_value(m_b16 ? ColorTo565(color) : ColorToXrgb(color)),
      m_cl(clip.left),
      m_ct(clip.top),
      m_cr(clip.right),
      m_cb(clip.bottom),
      m_tl(INT64_MAX),
      m_tt(INT64_MAX),
      m_tr(INT64_MIN),
      m_tb(INT64_MIN) {
  if (s.IsEmpty()) {
    m_pTop = nullptr;
    m_pitch = 0;
    m_cr = m_cl;
    return;
  }
  m_pTop = s.Row(0);
  m_pitch = m_b16 ? -static_cast<std::intptr_t>(s.stride) : s.stride;
  m_cl = std::max<std::int64_t>(m_cl, 0);
  m_ct = std::max<std::int64_t>(m_ct, 0);
  m_cr = std::min<std::int64_t>(m_cr, s.width);
  m_cb = std::min<std::int64_t>(m_cb, s.height);
}

RECT Rasterizer::Touched() const {
  if (m_tl > m_tr) return RECT{};
  return RECT{static_cast<LONG>(m_tl), static_cast<LONG>(m_tt), static_cast<LONG>(m_tr + 1),
              static_cast<LONG>(m_tb + 1)};
}

void Rasterizer::Span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
  if (y < m_ct || y >= m_cb) return;
  if (x0 < m_cl) x0 = m_cl;
  if (x1 >= m_cr) x1 = m_cr - 1;
  if (x0 > x1) return;
  if (x0 < m_tl) m_tl = x0;
  if (x1 > m_tr) m_tr = x1;
  if (y < m_tt) m_tt = y;
  if (y > m_tb) m_tb = y;
  std::uint8_t* row = m_pTop + static_cast<std::intptr_t>(y) * m_pitch;
  if (m_b16) {
    std::fill(reinterpret_cast<std::uint16_t*>(row) + x0, reinterpret_cast<std::uint16_t*>(row) + x1 + 1,
              static_cast<std::uint16_t>(m_value));
  } else {
    std::fill(reinterpret_cast<std::uint32_t*>(row) + x0, reinterpret_cast<std::uint32_t*>(row) + x1 + 1,
              m_value);
  }
}

void Rasterizer::Plot(std::int64_t x, std::int64_t y) {
  if (x < m_cl || x >= m_cr || y < m_ct || y >= m_cb) return;
  if (x < m_tl) m_tl = x;
  if (x > m_tr) m_tr = x;
  if (y < m_tt) m_tt = y;
  if (y > m_tb) m_tb = y;
  std::uint8_t* row = m_pTop + static_cast<std::intptr_t>(y) * m_pitch;
  if (m_b16)
    reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(m_value);
  else
    reinterpret_cast<std::uint32_t*>(row)[x] = m_value;
}

void Rasterizer::Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  if (NothingVisible()) return;
  top = std::max(top, m_ct);
  bottom = std::min(bottom, m_cb);
  for (std::int64_t y = top; y < bottom; ++y) Span(y, left, right - 1);
}

void Rasterizer::ThinLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, long* dashPhase) {
  if (NothingVisible() || (ax == bx && ay == by)) return;
  // Reject what cannot reach the clip before any stepping.
  if (std::max(ax, bx) < m_cl || std::min(ax, bx) >= m_cr || std::max(ay, by) < m_ct ||
      std::min(ay, by) >= m_cb) {
    if (dashPhase != nullptr) *dashPhase += static_cast<long>(std::max(std::llabs(bx - ax), std::llabs(by - ay)) % (kDashOn + kDashOff));
    return;
  }
  if (Huge(ax) || Huge(ay) || Huge(bx) || Huge(by)) {
    const double m = 4.0;
    if (!CutSegment(ax, ay, bx, by, static_cast<double>(m_cl) - m, static_cast<double>(m_ct) - m,
                    static_cast<double>(m_cr) + m, static_cast<double>(m_cb) + m))
      return;
    if (ax == bx && ay == by) return;
  }
  const std::int64_t dx = bx - ax, dy = by - ay;
  const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const bool xMajor = adx >= ady;
  const std::int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const std::int64_t sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t maj0 = xMajor ? ax : ay, min0 = xMajor ? ay : ax;
  const std::int64_t loMaj = xMajor ? m_cl : m_ct, hiMaj = (xMajor ? m_cr : m_cb) - 1;
  const std::int64_t loMin = xMajor ? m_ct : m_cl, hiMin = (xMajor ? m_cb : m_cr) - 1;

  // Steps i = 0 .. major - 1 (the last pixel is left out), limited to the
  // clip along the major axis.
  std::int64_t i0 = 0, i1 = major - 1;
  if (sMaj > 0) {
    i0 = std::max(i0, loMaj - maj0);
    i1 = std::min(i1, hiMaj - maj0);
  } else {
    i0 = std::max(i0, maj0 - hiMaj);
    i1 = std::min(i1, maj0 - loMaj);
  }
  long phase = dashPhase != nullptr ? *dashPhase : 0;
  if (i0 <= i1) {
    // Minor coordinate of step i: floor((2 i minor + major) / (2 major)).
    const std::int64_t den = 2 * major;
    std::int64_t num = 2 * i0 * minor + major;
    std::int64_t m = num / den;
    std::int64_t rem = num % den;
    const std::int64_t inc = 2 * minor;
    for (std::int64_t i = i0; i <= i1; ++i) {
      const std::int64_t mj = maj0 + sMaj * i;
      const std::int64_t mn = min0 + sMin * m;
      const bool on = dashPhase == nullptr || ((phase + i) % (kDashOn + kDashOff)) < kDashOn;
      if (on) {
        if (mn >= loMin && mn <= hiMin) {
          if (xMajor)
            Plot(mj, mn);
          else
            Plot(mn, mj);
        } else if ((sMin > 0 && mn > hiMin) || (sMin < 0 && mn < loMin)) {
          break;  // the line has left the clip for good
        }
      }
      rem += inc;
      if (rem >= den) {
        rem -= den;
        ++m;
      }
    }
  }
  if (dashPhase != nullptr) *dashPhase = static_cast<long>((phase + major) % (kDashOn + kDashOff));
}

void Rasterizer::Disc(std::int64_t cx, std::int64_t cy, int width) {
  if (NothingVisible() || width <= 0) return;
  const int h = width / 2;
  const std::int64_t top = cy - h;
  if (cx + width < m_cl || cx - width >= m_cr || top + width <= m_ct || top >= m_cb) return;
  const std::vector<DiscRow>& rows = DiscTable(width);
  const std::int64_t r0 = std::max<std::int64_t>(0, m_ct - top);
  const std::int64_t r1 = std::min<std::int64_t>(width, m_cb - top);
  for (std::int64_t r = r0; r < r1; ++r) {
    const DiscRow& d = rows[static_cast<size_t>(r)];
    if (d.left <= d.right) Span(top + r, cx + d.left, cx + d.right);
  }
}

void Rasterizer::SegmentBody(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width) {
  if (NothingVisible() || width <= 0 || (ax == bx && ay == by)) return;
  const std::int64_t reach = width;
  if (std::max(ax, bx) + reach < m_cl || std::min(ax, bx) - reach >= m_cr || std::max(ay, by) + reach < m_ct ||
      std::min(ay, by) - reach >= m_cb)
    return;
  if (Huge(ax) || Huge(ay) || Huge(bx) || Huge(by)) {
    const double m = width + 4.0;
    if (!CutSegment(ax, ay, bx, by, static_cast<double>(m_cl) - m, static_cast<double>(m_ct) - m,
                    static_cast<double>(m_cr) + m, static_cast<double>(m_cb) + m))
      return;
    if (ax == bx && ay == by) return;
  }
  // With U = 2 (p - a) + e (e = 1 for even widths, whose centre line runs
  // half a pixel up and left of the pixel centres) and d = b - a, a pixel p is
  // inside when |U x d| <= width |d| and 0 <= U . d <= 2 |d|^2.
  const int e = (width % 2 == 0) ? 1 : 0;
  const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
  const double len2 = dx * dx + dy * dy;
  const double W = width * std::sqrt(len2);
  const double invDx = dx != 0.0 ? 1.0 / dx : 0.0;
  const double uxMin = static_cast<double>(2 * (m_cl - ax) + e - 2);
  const double uxMax = static_cast<double>(2 * (m_cr - 1 - ax) + e + 2);
  const std::int64_t yTop = std::max(std::min(ay, by) - reach, m_ct);
  const std::int64_t yBot = std::min(std::max(ay, by) + reach, m_cb - 1);
  for (std::int64_t y = yTop; y <= yBot; ++y) {
    const double uy = static_cast<double>(2 * (y - ay) + e);
    double lo, hi;
    // Across the segment: Ux dy - Uy dx within [-W, W].
    if (dy == 0.0) {
      if (std::fabs(uy * dx) > W) continue;
      lo = -1e300;
      hi = 1e300;
    } else {
      double l1 = (uy * dx - W) / dy, h1 = (uy * dx + W) / dy;
      if (l1 > h1) std::swap(l1, h1);
      lo = l1;
      hi = h1;
    }
    // Along the segment: Ux dx + Uy dy within [0, 2 len2].
    if (dx == 0.0) {
      const double t = uy * dy;
      if (t < 0.0 || t > 2.0 * len2) continue;
    } else {
      double l2 = (-uy * dy) * invDx, h2 = (2.0 * len2 - uy * dy) * invDx;
      if (l2 > h2) std::swap(l2, h2);
      lo = std::max(lo, l2);
      hi = std::min(hi, h2);
    }
    // Only the clip's columns matter; this also keeps the casts below in range.
    lo = std::max(lo, uxMin);
    hi = std::min(hi, uxMax);
    if (lo > hi) continue;
    // Ux = 2 (x - ax) + e.
    const double xl = std::ceil((lo - e) * 0.5), xr = std::floor((hi - e) * 0.5);
    if (xl > xr) continue;
    Span(y, ax + static_cast<std::int64_t>(xl), ax + static_cast<std::int64_t>(xr));
  }
}
