#include "platform/gdi/smooth_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/area_coverage.h"
#include "platform/gdi/raster_stamps.h"

namespace {

// Half the diagonal of a pixel, rounded up: the farthest a pixel's area
// reaches from its centre.
constexpr double kHalfDiagonal = 0.7072;

std::uint8_t ToByte(double area) { return static_cast<std::uint8_t>(std::lround(std::clamp(area, 0.0, 1.0) * 255.0)); }

double DiscShare(double cx, double cy, double r, std::int64_t px, std::int64_t py) {
  const double ex = static_cast<double>(px) - cx, ey = static_cast<double>(py) - cy;
  const double d = std::sqrt(ex * ex + ey * ey);
  if (d - kHalfDiagonal >= r) return 0.0;
  if (d + kHalfDiagonal <= r) return 1.0;
  // The exact routine works near the origin, where doubles keep their precision.
  const double fx = std::floor(cx), fy = std::floor(cy);
  return DiscPixelArea(cx - fx, cy - fy, r, static_cast<int>(static_cast<double>(px) - fx),
                       static_cast<int>(static_cast<double>(py) - fy));
}

struct Body {
  double ax, ay, tx, ty, len, r, h;

  double Share(std::int64_t px, std::int64_t py) const {
    const double ox = static_cast<double>(px) - ax, oy = static_cast<double>(py) - ay;
    const double u = ox * tx + oy * ty, v = std::fabs(oy * tx - ox * ty);
    if (v - h >= r || u + h <= 0.0 || u - h >= len) return 0.0;
    if (v + h <= r && u - h >= 0.0 && u + h <= len) return 1.0;
    const double fx = std::floor(ax), fy = std::floor(ay);
    return BodyPixelArea(ax - fx, ay - fy, ax - fx + tx * len, ay - fy + ty * len, r,
                         static_cast<int>(static_cast<double>(px) - fx), static_cast<int>(static_cast<double>(py) - fy));
  }
};

void Put(CoverageWindow& w, int row, int col, std::uint8_t c) {
  std::uint8_t& cell = w.cover[static_cast<std::ptrdiff_t>(row) * w.width + col];
  if (c > cell) cell = c;
  w.Mark(row, col, col);
}

// A disc around (ax, ay) or a body from a to b, all of one radius.
struct Piece {
  bool disc;
  double ax, ay, bx, by;
};

// The area of the union of pieces inside pixel (px, py), where their edges
// cross one pixel and neither share alone tells it: integrated over narrow
// columns, on each of which every piece is one exact interval of y.
double UnionPixelArea(const Piece* pieces, int n, double r, std::int64_t px, std::int64_t py) {
  constexpr int kStrips = 128;
  std::pair<double, double> spans[4];
  double area = 0.0;
  for (int i = 0; i < kStrips; ++i) {
    const double x = static_cast<double>(px) - 0.5 + (i + 0.5) / kStrips;
    int m = 0;
    for (int k = 0; k < n && k < 4; ++k) {
      const Piece& g = pieces[k];
      if (g.disc) {
        if (std::fabs(x - g.ax) < r) {
          const double h = std::sqrt(r * r - (x - g.ax) * (x - g.ax));
          spans[m++] = {g.ay - h, g.ay + h};
        }
        continue;
      }
      const double dx = g.bx - g.ax, dy = g.by - g.ay, len = std::sqrt(dx * dx + dy * dy);
      if (len == 0.0) continue;
      const double tx = dx / len, ty = dy / len;
      // Along u = (x - ax) tx + (y - ay) ty in [0, len], across
      // v = (y - ay) tx - (x - ax) ty in [-r, r]: both linear in y.
      double lo = -1e300, hi = 1e300;
      const auto band = [&](double c0, double c1, double mn, double mx) {
        if (c1 == 0.0) {
          if (c0 < mn || c0 > mx) hi = -1e300;
          return;
        }
        double a = (mn - c0) / c1, b = (mx - c0) / c1;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
      };
      band((x - g.ax) * tx - g.ay * ty, ty, 0.0, len);
      band(-(x - g.ax) * ty - g.ay * tx, tx, -r, r);
      if (lo < hi) spans[m++] = {lo, hi};
    }
    for (int a = 1; a < m; ++a)  // a few spans: insertion sort by start
      for (int b = a; b > 0 && spans[b].first < spans[b - 1].first; --b) std::swap(spans[b], spans[b - 1]);
    const double top = static_cast<double>(py) - 0.5, bottom = top + 1.0;
    double covered = 0.0, end = top;
    for (int k = 0; k < m; ++k) {
      const double a = std::max(spans[k].first, end), b = std::min(spans[k].second, bottom);
      if (b > a) {
        covered += b - a;
        end = b;
      }
    }
    area += covered / kStrips;
  }
  return area;
}

}  // namespace

void AddDiscCoverage(CoverageWindow& w, std::int64_t cx, std::int64_t cy, int width) {
  width = std::max(width, 1);
  const double r = width / 2.0, s = ShapeCentreShift(width);
  const double x = static_cast<double>(cx) + s, y = static_cast<double>(cy) + s;
  const std::int64_t reach = width / 2 + 2;
  const std::int64_t r0 = std::max(cy - reach, w.top), r1 = std::min(cy + reach, w.top + w.height - 1);
  const std::int64_t c0 = std::max(cx - reach, w.left), c1 = std::min(cx + reach, w.left + w.width - 1);
  for (std::int64_t py = r0; py <= r1; ++py)
    for (std::int64_t px = c0; px <= c1; ++px) {
      const std::uint8_t c = ToByte(DiscShare(x, y, r, px, py));
      if (c != 0) Put(w, static_cast<int>(py - w.top), static_cast<int>(px - w.left), c);
    }
}

void AddSegmentCoverage(CoverageWindow& w, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                        int width, bool endDisc, bool startDisc) {
  width = std::max(width, 1);
  const double r = width / 2.0, s = ShapeCentreShift(width);
  const double x0 = static_cast<double>(ax) + s, y0 = static_cast<double>(ay) + s;
  const double x1 = static_cast<double>(bx) + s, y1 = static_cast<double>(by) + s;
  const double dx = x1 - x0, dy = y1 - y0;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0) {
    if (endDisc || startDisc) AddDiscCoverage(w, bx, by, width);
    return;
  }
  const Body body{x0, y0, dx / len, dy / len, len, r, 0.5 * (std::fabs(dx) + std::fabs(dy)) / len};
  const double reach = r + kHalfDiagonal;
  const double winTop = static_cast<double>(w.top), winBot = static_cast<double>(w.top + w.height - 1);
  const double winLeft = static_cast<double>(w.left), winRight = static_cast<double>(w.left + w.width - 1);
  const double rowFirst = std::max(winTop, std::floor(std::min(y0, y1) - reach));
  const double rowLast = std::min(winBot, std::ceil(std::max(y0, y1) + reach));
  for (double fy = rowFirst; fy <= rowLast; fy += 1.0) {
    // The part of the centre line within reach of this row's pixel centres.
    double t0 = 0.0, t1 = 1.0;
    if (dy != 0.0) {
      t0 = (fy - reach - y0) / dy;
      t1 = (fy + reach - y0) / dy;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1) continue;
    }
    const double xa = x0 + t0 * dx, xb = x0 + t1 * dx;
    const double colFirst = std::max(winLeft, std::floor(std::min(xa, xb) - reach));
    const double colLast = std::min(winRight, std::ceil(std::max(xa, xb) + reach));
    const auto py = static_cast<std::int64_t>(fy);
    const int row = static_cast<int>(py - w.top);
    std::uint8_t* cells = w.cover + static_cast<std::ptrdiff_t>(row) * w.width;
    int lo = w.width, hi = -1;
    for (double fx = colFirst; fx <= colLast; fx += 1.0) {
      const auto px = static_cast<std::int64_t>(fx);
      const double shares[3] = {body.Share(px, py), endDisc ? DiscShare(x1, y1, r, px, py) : 0.0,
                                startDisc ? DiscShare(x0, y0, r, px, py) : 0.0};
      double share = std::max({shares[0], shares[1], shares[2]});
      const int partial = (shares[0] > 0.0 && shares[0] < 1.0) + (shares[1] > 0.0 && shares[1] < 1.0) +
                          (shares[2] > 0.0 && shares[2] < 1.0);
      if (share < 1.0 && partial >= 2) {
        // Two edges cross the pixel: the union, near the origin for precision.
        const double ux = std::floor(x1), uy = std::floor(y1);
        Piece pieces[3] = {{false, x0 - ux, y0 - uy, x1 - ux, y1 - uy}};
        int n = 1;
        if (endDisc) pieces[n++] = Piece{true, x1 - ux, y1 - uy, 0, 0};
        if (startDisc) pieces[n++] = Piece{true, x0 - ux, y0 - uy, 0, 0};
        share = UnionPixelArea(pieces, n, r, px - static_cast<std::int64_t>(ux), py - static_cast<std::int64_t>(uy));
      }
      const std::uint8_t c = ToByte(share);
      if (c == 0) continue;
      const int col = static_cast<int>(px - w.left);
      if (c > cells[col]) cells[col] = c;
      lo = std::min(lo, col);
      hi = std::max(hi, col);
    }
    if (lo <= hi) w.Mark(row, lo, hi);
  }
}

namespace {

// dst = max(dst, src) over n cells; masks and the window never overlap.
inline void MaxInto(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint8_t a[8], b[8];
    std::memcpy(a, dst + i, 8);
    std::memcpy(b, src + i, 8);
    for (int k = 0; k < 8; ++k) a[k] = a[k] > b[k] ? a[k] : b[k];
    std::memcpy(dst + i, a, 8);
  }
  for (; i < n; ++i) dst[i] = dst[i] > src[i] ? dst[i] : src[i];
}

}  // namespace

void AddMaskCoverage(CoverageWindow& w, const CoverageMask& m, std::int64_t ax, std::int64_t ay) {
  const std::int64_t left = ax + m.left, top = ay + m.top;
  const std::int64_t c0 = std::max(left, w.left), c1 = std::min(left + m.width, w.left + w.width);
  const std::int64_t r0 = std::max(top, w.top), r1 = std::min(top + m.height, w.top + w.height);
  if (c0 >= c1 || r0 >= r1) return;
  const int n = static_cast<int>(c1 - c0);
  const int lo = static_cast<int>(c0 - w.left), hi = lo + n - 1;
  const std::uint8_t* src = m.cover + (r0 - top) * m.stride + (c0 - left);
#if defined(__SSE2__)
  // The zeros after each row leave the cells beyond it as they are.
  // The window's fields are read once: the stores could alias them.
  if (m.padded && w.slack >= 16 && c0 == left && c1 == left + m.width) {
    const int groups = m.stride / 16, stride = m.stride, rows = static_cast<int>(r1 - r0);
    const std::ptrdiff_t width = w.width;
    const int first = static_cast<int>(r0 - w.top);
    std::uint8_t* dst = w.cover + first * width + lo;
    int* spanLo = w.spanLo + first;
    int* spanHi = w.spanHi + first;
    for (int k = 0; k < rows; ++k, src += stride, dst += width) {
      for (int g = 0; g < groups; ++g) {
        auto* d = reinterpret_cast<__m128i*>(dst + 16 * g);
        const auto* a = reinterpret_cast<const __m128i*>(src + 16 * g);
        _mm_storeu_si128(d, _mm_max_epu8(_mm_loadu_si128(d), _mm_loadu_si128(a)));
      }
      if (lo < spanLo[k]) spanLo[k] = lo;
      if (hi > spanHi[k]) spanHi[k] = hi;
    }
    return;
  }
#endif
  for (std::int64_t y = r0; y < r1; ++y, src += m.stride) {
    const int row = static_cast<int>(y - w.top);
    MaxInto(w.cover + static_cast<std::ptrdiff_t>(row) * w.width + lo, src, n);
    w.Mark(row, lo, hi);
  }
}

void AddPatchCoverage(CoverageWindow& w, const std::uint8_t* patch, std::int64_t cx, std::int64_t cy) {
  const CoverageMask m{-1, -1, 3, 3, patch, 3};
  AddMaskCoverage(w, m, cx, cy);
}

namespace {

constexpr int kSide = 2 * kStampReach + 1;

double ThinJointArea(double dx1, double dy1, double dx2, double dy2, int px, int py) {
  Piece pieces[3] = {{true, 0, 0, 0, 0}, {false, -dx1, -dy1, 0, 0}, {false, 0, 0, dx2, dy2}};
  const int n = dx1 == 0 && dy1 == 0 ? 2 : 3;
  if (n == 2) pieces[1] = pieces[2];
  return UnionPixelArea(pieces, n, 0.5, px, py);
}

}  // namespace

// Each mask is computed on a box with room around the shape, then cut down
// to the rows and columns that hold coverage. The entries are the segments
// with the disc at their end, then the same with discs at both ends.
void SmoothMasks::Build(int index) {
  const bool both = index >= kSmoothFirstSegment;
  const int k = both ? index - kSmoothFirstSegment : index;
  const int dx = k % kSide - kStampReach, dy = k / kSide - kStampReach;
  const int reach = m_width / 2 + 2;
  const int left = std::min(0, dx) - reach, top = std::min(0, dy) - reach;
  const int bw = std::abs(dx) + 2 * reach + 1, bh = std::abs(dy) + 2 * reach + 1;
  std::vector<std::uint8_t> cover(static_cast<size_t>(bw * bh), 0);
  std::vector<int> lo(static_cast<size_t>(bh), bw), hi(static_cast<size_t>(bh), -1);
  CoverageWindow w{cover.data(), left, top, bw, bh, lo.data(), hi.data()};
  if (dx == 0 && dy == 0)
    AddDiscCoverage(w, 0, 0, m_width);
  else
    AddSegmentCoverage(w, 0, 0, dx, dy, m_width, true, both);
  int x0 = bw, x1 = -1, y0 = bh, y1 = -1;
  for (int y = 0; y < bh; ++y) {
    if (lo[static_cast<size_t>(y)] > hi[static_cast<size_t>(y)]) continue;
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
    x0 = std::min(x0, lo[static_cast<size_t>(y)]);
    x1 = std::max(x1, hi[static_cast<size_t>(y)]);
  }
  CoverageMask& m = m_masks[index];
  if (x0 <= x1) {
    const int mw = x1 - x0 + 1, mh = y1 - y0 + 1, stride = (mw + 15) / 16 * 16;
    auto bytes = std::make_unique<std::uint8_t[]>(static_cast<size_t>(stride * mh));  // zeroed
    for (int y = y0; y <= y1; ++y)
      std::copy(cover.begin() + y * bw + x0, cover.begin() + y * bw + x1 + 1, bytes.get() + (y - y0) * stride);
    m = CoverageMask{left + x0, top + y0, mw, mh, bytes.get(), stride, true};
    m_cover[index] = std::move(bytes);
  }
  m_built[index] = true;
}

const std::uint8_t* ThinJointPatch(int k1, int k2) {
  // Filled entry by entry as drawing meets them: byte 9 tells a computed one.
  static std::vector<std::uint8_t> patches;
  constexpr int kEntries = kSide * kSide;
  if (patches.empty()) patches.assign(static_cast<size_t>(kEntries) * kEntries * 10, 0);
  std::uint8_t* p = &patches[(static_cast<size_t>(k1) * kEntries + static_cast<size_t>(k2)) * 10];
  if (p[9] == 0) {
    const int dx1 = k1 % kSide - kStampReach, dy1 = k1 / kSide - kStampReach;
    const int dx2 = k2 % kSide - kStampReach, dy2 = k2 / kSide - kStampReach;
    ThinJointPatchOf(dx1, dy1, dx2, dy2, p);
    p[9] = 1;
  }
  return p;
}

void ThinJointPatchOf(double dx1, double dy1, double dx2, double dy2, std::uint8_t patch[9]) {
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) patch[(y + 1) * 3 + x + 1] = ToByte(ThinJointArea(dx1, dy1, dx2, dy2, x, y));
}

SmoothMasks* SmoothStampTable(int width) {
  if (width < 1 || width > kSmoothTableWidths) return nullptr;
  static std::unique_ptr<SmoothMasks> tables[kSmoothTableWidths + 1];
  std::unique_ptr<SmoothMasks>& t = tables[width];
  if (t == nullptr) t = std::make_unique<SmoothMasks>(width);
  return t.get();
}
