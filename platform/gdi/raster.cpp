#include "platform/gdi/raster.h"

#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/raster_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Spans, the usual ones one to eight pixels long, are written without a
// loop: up to three pixels as three stores of one pixel (some of them the
// same), four to eight as two overlapping stores of four.
inline void FillShort(std::uint16_t* a, int n, std::uint16_t value) {
  if (n < 4) {
    a[0] = value;
    a[n > 1 ? 1 : 0] = value;
    a[n - 1] = value;
  } else if (n <= 8) {
    const std::uint64_t p4 = value * 0x0001000100010001ull;
    std::memcpy(a, &p4, 8);
    std::memcpy(a + n - 4, &p4, 8);
  } else {
    std::fill(a, a + n, value);
  }
}

inline void FillShort(std::uint32_t* a, int n, std::uint32_t value) { std::fill(a, a + n, value); }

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
      m_width(s.width),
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
    FillShort(reinterpret_cast<std::uint16_t*>(row) + x0, static_cast<int>(x1 - x0 + 1),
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
  left = std::max(left, m_cl);
  right = std::min(right, m_cr);
  if (top >= bottom || left >= right) return;
  m_tl = std::min(m_tl, left);
  m_tr = std::max(m_tr, right - 1);
  m_tt = std::min(m_tt, top);
  m_tb = std::max(m_tb, bottom - 1);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(right - left);
  if (m_b16) {
    const auto value = static_cast<std::uint16_t>(m_value);
    if (n == m_width && -m_pitch == 2 * m_width) {
      // Whole unpadded rows lie back to back, the bottom one first: one fill.
      auto* first = reinterpret_cast<std::uint16_t*>(m_pTop + static_cast<std::intptr_t>(bottom - 1) * m_pitch);
      FillRow16(first, n * static_cast<std::ptrdiff_t>(bottom - top), value);
      return;
    }
    for (std::int64_t y = top; y < bottom; ++y)
      FillRow16(reinterpret_cast<std::uint16_t*>(m_pTop + static_cast<std::intptr_t>(y) * m_pitch) + left, n, value);
    return;
  }
  for (std::int64_t y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(m_pTop + static_cast<std::intptr_t>(y) * m_pitch) + left;
    std::fill(row, row + n, m_value);
  }
}

void Rasterizer::ThinLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, long* dashPhase) {
  if (NothingVisible() || (ax == bx && ay == by)) return;
  // Reject what cannot reach the clip before any stepping.
  if (std::max(ax, bx) < m_cl || std::min(ax, bx) >= m_cr || std::max(ay, by) < m_ct ||
      std::min(ay, by) >= m_cb) {
    if (dashPhase != nullptr) {
      const long period = kDashOn + kDashOff;
      *dashPhase = (*dashPhase + static_cast<long>(std::max(std::llabs(bx - ax), std::llabs(by - ay)) % period)) % period;
    }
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
  if (dashPhase == nullptr && (dx == 0 || dy == 0)) {
    // Rulings and grids: a row is one span, a column one store per row.
    if (dy == 0) {
      Span(ay, dx > 0 ? ax : bx + 1, dx > 0 ? bx - 1 : ax);
      return;
    }
    if (ax < m_cl || ax >= m_cr) return;
    const std::int64_t y0 = std::max(dy > 0 ? ay : by + 1, m_ct), y1 = std::min(dy > 0 ? by - 1 : ay, m_cb - 1);
    if (y0 > y1) return;
    m_tl = std::min(m_tl, ax);
    m_tr = std::max(m_tr, ax);
    m_tt = std::min(m_tt, y0);
    m_tb = std::max(m_tb, y1);
    for (std::int64_t y = y0; y <= y1; ++y) {
      std::uint8_t* row = m_pTop + static_cast<std::intptr_t>(y) * m_pitch;
      if (m_b16)
        reinterpret_cast<std::uint16_t*>(row)[ax] = static_cast<std::uint16_t>(m_value);
      else
        reinterpret_cast<std::uint32_t*>(row)[ax] = m_value;
    }
    return;
  }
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
  const DiscRow* rows = DiscRows(width);
  const std::int64_t r0 = std::max<std::int64_t>(0, m_ct - top);
  const std::int64_t r1 = std::min<std::int64_t>(width, m_cb - top);
  for (std::int64_t r = r0; r < r1; ++r) {
    const DiscRow d = rows != nullptr ? rows[r] : DiscRowAt(width, static_cast<int>(r));
    if (d.left <= d.right) Span(top + r, cx + d.left, cx + d.right);
  }
}

void Rasterizer::SegmentBody(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width) {
  if (NothingVisible() || width <= 0 || (ax == bx && ay == by)) return;
  if (std::max(ax, bx) + width < m_cl || std::min(ax, bx) - width >= m_cr || std::max(ay, by) + width < m_ct ||
      std::min(ay, by) - width >= m_cb)
    return;
  const std::int64_t dx = bx - ax, dy = by - ay;
  // Ordinary segments take the exact integer path; only very long ones or
  // very wide pens, whose squares would not fit 64 bits, go the general way.
  constexpr std::int64_t kShort = std::int64_t(1) << 20;
  if (width <= 1024 && dx < kShort && dx > -kShort && dy < kShort && dy > -kShort && !Huge(ax) && !Huge(ay)) {
    SegmentBodyInt(ax, ay, dx, dy, width);
    return;
  }
  SegmentBodyWide(ax, ay, bx, by, width);
}

namespace {

// floor(n / d) for d > 0.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  if ((n % d != 0) && (n < 0)) --q;
  return q;
}

// floor(N / D) while N grows by a fixed step each row; D > 0.
struct FloorTrack {
  std::int64_t q, r, d, sq, sr;
  FloorTrack(std::int64_t n, std::int64_t den, std::int64_t step) : d(den) {
    q = FloorDiv(n, den);
    r = n - q * den;
    sq = FloorDiv(step, den);
    sr = step - sq * den;
  }
  void Step() {
    q += sq;
    r += sr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

std::int64_t ISqrt(std::int64_t n) {
  std::int64_t s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (s > 0 && s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace

void Rasterizer::SegmentBodyInt(std::int64_t ax, std::int64_t ay, std::int64_t dx, std::int64_t dy, int width) {
  // With U = 2 (p - a) + e and X = x - ax, a pixel is inside when
  //   |U x d| <= width |d|   ->  2dy X in [Uy dx - e dy - Wf, Uy dx - e dy + Wf]
  //   0 <= U . d <= 2 |d|^2  ->  2dx X in [-e dx - Uy dy, 2 len2 - e dx - Uy dy]
  // where Wf = floor(width |d|), since U x d is an integer. Each bound is a
  // floor or ceiling of a quotient whose numerator moves by a fixed step per
  // row, so the rows need no division.
  const int e = (width % 2 == 0) ? 1 : 0;
  const std::int64_t len2 = dx * dx + dy * dy;
  const std::int64_t Wf = ISqrt(std::int64_t(width) * width * len2);
  const std::int64_t reach = width / 2 + 1;
  const std::int64_t yTop = std::max(std::min(ay, ay + dy) - reach, m_ct);
  const std::int64_t yBot = std::min(std::max(ay, ay + dy) + reach, m_cb - 1);
  if (yTop > yBot) return;
  std::int64_t uy = 2 * (yTop - ay) + e;

  // Across: X in [ceil(A1 / D1), floor(B1 / D1)], numerators stepping by s1.
  const std::int64_t D1 = 2 * (dy < 0 ? -dy : dy);
  const std::int64_t sgn1 = dy < 0 ? -1 : 1;
  const std::int64_t c1 = uy * dx - e * dy;
  const std::int64_t A1 = sgn1 > 0 ? c1 - Wf : -(c1 + Wf), B1 = sgn1 > 0 ? c1 + Wf : -(c1 - Wf);
  const std::int64_t s1 = sgn1 * 2 * dx;
  // Along: X in [ceil(A2 / D2), floor(B2 / D2)].
  const std::int64_t D2 = 2 * (dx < 0 ? -dx : dx);
  const std::int64_t sgn2 = dx < 0 ? -1 : 1;
  const std::int64_t c2 = -e * dx - uy * dy;
  const std::int64_t A2 = sgn2 > 0 ? c2 : -(c2 + 2 * len2), B2 = sgn2 > 0 ? c2 + 2 * len2 : -c2;
  const std::int64_t s2 = -sgn2 * 2 * dy;

  if (dy == 0) {
    // Horizontal: the rows within the pen, X from the along-bounds.
    FloorTrack lo2(-A2, D2, -s2), hi2(B2, D2, s2);
    for (std::int64_t y = yTop; y <= yBot; ++y, uy += 2) {
      const std::int64_t across = uy * dx;
      if ((across < 0 ? -across : across) <= Wf && -lo2.q <= hi2.q) Span(y, ax - lo2.q, ax + hi2.q);
      lo2.Step();
      hi2.Step();
    }
    return;
  }
  if (dx == 0) {
    FloorTrack lo1(-A1, D1, -s1), hi1(B1, D1, s1);
    for (std::int64_t y = yTop; y <= yBot; ++y, uy += 2) {
      const std::int64_t along = uy * dy;
      if (along >= 0 && along <= 2 * len2 && -lo1.q <= hi1.q) Span(y, ax - lo1.q, ax + hi1.q);
      lo1.Step();
      hi1.Step();
    }
    return;
  }
  FloorTrack lo1(-A1, D1, -s1), hi1(B1, D1, s1), lo2(-A2, D2, -s2), hi2(B2, D2, s2);
  for (std::int64_t y = yTop; y <= yBot; ++y) {
    const std::int64_t lo = std::max(-lo1.q, -lo2.q), hi = std::min(hi1.q, hi2.q);
    if (lo <= hi) Span(y, ax + lo, ax + hi);
    lo1.Step();
    hi1.Step();
    lo2.Step();
    hi2.Step();
  }
}

void Rasterizer::SegmentBodyWide(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width) {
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


// A stamp's spans with the stamp at (ax, ay); whole stamps inside the clip go
// without per-span clipping, and their box is the touched box.
template <typename T>
inline void Rasterizer::StampOn(const ::Stamp& stamp, std::int64_t ax, std::int64_t ay) {
  const std::int64_t l = ax + stamp.left, r = ax + stamp.right, t = ay + stamp.top, b = ay + stamp.bottom;
  const StampSpan* sp = stamp.spans;
  const StampSpan* const end = sp + stamp.count;
  if (l >= m_cl && r < m_cr && t >= m_ct && b < m_cb) {
    if (l < m_tl) m_tl = l;
    if (r > m_tr) m_tr = r;
    if (t < m_tt) m_tt = t;
    if (b > m_tb) m_tb = b;
    const std::intptr_t pitch = m_pitch;
    std::uint8_t* const top = m_pTop;
    const std::intptr_t rowAt = static_cast<std::intptr_t>(ay) * pitch;
    const auto value = static_cast<T>(m_value);
    for (; sp != end; ++sp) {
      const int left = sp->left;
      T* row = reinterpret_cast<T*>(top + (rowAt + sp->dy * pitch));
      FillShort(row + (ax + left), sp->right - left + 1, value);
    }
    return;
  }
  if (r < m_cl || l >= m_cr || b < m_ct || t >= m_cb) return;
  for (; sp != end; ++sp) Span(ay + sp->dy, ax + sp->left, ax + sp->right);
}

void Rasterizer::Stamp(const ::Stamp& stamp, std::int64_t ax, std::int64_t ay) {
  if (stamp.count == 0) return;
  if (m_b16)
    StampOn<std::uint16_t>(stamp, ax, ay);
  else
    StampOn<std::uint32_t>(stamp, ax, ay);
}

// 16-bit surfaces draw wholly visible stamps from their placed form; the
// clip and the touched box live in locals meanwhile, since the pixel stores
// may alias any member.
template <>
void Rasterizer::PolylineOn<std::uint16_t>(const POINT* points, int count, std::int64_t ox, std::int64_t oy,
                                           int width, long* dashPhase) {
  const bool thin = width <= 1;
  const ::Stamp* table = thin ? (dashPhase == nullptr ? StampTable(1) : nullptr) : StampTable(width);
  const PlacedStamp* placed = table != nullptr ? PlacedStampTable16(thin ? 1 : width, m_pitch) : nullptr;
  constexpr int kDiscEntry = kStampReach * (2 * kStampReach + 1) + kStampReach;  // dx = dy = 0
  const std::int64_t cl = m_cl, ct = m_ct, cr = m_cr, cb = m_cb;
  std::int64_t tl = m_tl, tt = m_tt, tr = m_tr, tb = m_tb;
  std::uint8_t* const top = m_pTop;
  const std::intptr_t pitch = m_pitch;
  const auto value = static_cast<std::uint16_t>(m_value);
  const std::uint64_t quad = value * 0x0001000100010001ull;
  const std::uint32_t pair = value * 0x00010001u;
  // Step 0 of a wide pen is the disc on the first vertex (the placed (0, 0)
  // entry), then every segment from its start.
  for (int i = thin ? 1 : 0; i < count; ++i) {
    const POINT a = points[i > 0 ? i - 1 : 0], b = points[i];
    if (i > 0 && !thin && a.x == b.x && a.y == b.y) continue;
    // Far-apart points can differ by more than an int holds.
    const int k = placed == nullptr ? -1
                  : i == 0          ? kDiscEntry
                                    : StampIndex(std::int64_t(b.x) - a.x, std::int64_t(b.y) - a.y);
    const std::int64_t ax = a.x + ox, ay = a.y + oy;
    if (k >= 0) {
      const PlacedStamp& p = placed[k];
      if (p.top > p.bottom) continue;  // no pixels
      const std::int64_t l = ax + p.left, r = ax + p.right, t = ay + p.top, bt = ay + p.bottom;
      if (l >= cl && r < cr && t >= ct && bt < cb) {
        tl = std::min(tl, l);
        tr = std::max(tr, r);
        tt = std::min(tt, t);
        tb = std::max(tb, bt);
        // Offsets from row 0, so that no pointer leaves the pixels.
        const std::intptr_t at = static_cast<std::intptr_t>(ay) * pitch + 2 * static_cast<std::intptr_t>(ax);
        const std::int32_t* o = p.offsets;
        for (const std::int32_t* e = o + p.quads; o != e; ++o) std::memcpy(top + (at + *o), &quad, 8);
        for (const std::int32_t* e = o + p.pairs; o != e; ++o) std::memcpy(top + (at + *o), &pair, 4);
        for (const std::int32_t* e = o + p.singles; o != e; ++o) std::memcpy(top + (at + *o), &value, 2);
        continue;
      }
      if (r < cl || l >= cr || bt < ct || t >= cb) continue;
    }
    m_tl = tl;
    m_tt = tt;
    m_tr = tr;
    m_tb = tb;
    if (i == 0) {
      Disc(ax, ay, width);
    } else if (k >= 0) {
      if (table[k].count != 0) StampOn<std::uint16_t>(table[k], ax, ay);
    } else if (thin) {
      ThinLine(ax, ay, b.x + ox, b.y + oy, dashPhase);
    } else {
      SegmentBody(ax, ay, b.x + ox, b.y + oy, width);
      Disc(b.x + ox, b.y + oy, width);
    }
    tl = m_tl;
    tt = m_tt;
    tr = m_tr;
    tb = m_tb;
  }
  m_tl = tl;
  m_tt = tt;
  m_tr = tr;
  m_tb = tb;
}

template <>
void Rasterizer::PolylineOn<std::uint32_t>(const POINT* points, int count, std::int64_t ox, std::int64_t oy,
                                           int width, long* dashPhase) {
  if (width <= 1) {
    // Fetched at the first short segment: the long lines of a ruling need no
    // table, and an export, a process of its own, would build it for them.
    const ::Stamp* table = nullptr;
    for (int i = 1; i < count; ++i) {
      const POINT a = points[i - 1], b = points[i];
      const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
      if (table == nullptr && dashPhase == nullptr && StampIndex(dx, dy) >= 0) table = StampTable(1);
      const ::Stamp* st = StampAt(table, dx, dy);
      if (st != nullptr) {
        if (st->count != 0) StampOn<std::uint32_t>(*st, a.x + ox, a.y + oy);
      } else {
        ThinLine(a.x + ox, a.y + oy, b.x + ox, b.y + oy, dashPhase);
      }
    }
    return;
  }
  const ::Stamp* table = nullptr;  // as for thin lines
  Disc(points[0].x + ox, points[0].y + oy, width);
  for (int i = 1; i < count; ++i) {
    const POINT a = points[i - 1], b = points[i];
    if (a.x == b.x && a.y == b.y) continue;
    // Far-apart points can differ by more than an int holds.
    const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    if (table == nullptr && StampIndex(dx, dy) >= 0) table = StampTable(width);
    const ::Stamp* st = StampAt(table, dx, dy);
    if (st != nullptr) {
      if (st->count != 0) StampOn<std::uint32_t>(*st, a.x + ox, a.y + oy);
    } else {
      SegmentBody(a.x + ox, a.y + oy, b.x + ox, b.y + oy, width);
      Disc(b.x + ox, b.y + oy, width);
    }
  }
}

void Rasterizer::Polyline(const POINT* points, int count, std::int64_t ox, std::int64_t oy, int width,
                          long* dashPhase) {
  if (NothingVisible() || points == nullptr || count < 1) return;
  if (m_b16)
    PolylineOn<std::uint16_t>(points, count, ox, oy, width, dashPhase);
  else
    PolylineOn<std::uint32_t>(points, count, ox, oy, width, dashPhase);
}
