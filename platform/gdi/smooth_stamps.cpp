#include "platform/gdi/smooth_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gdi/area_coverage.h"

namespace {

// Half the diagonal of a pixel, rounded up: the farthest a pixel's area
// reaches from its centre.
constexpr double kHalfDiagonal = 0.7072;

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

// The sample points of a pixel, relative to its centre: a lattice of one
// point in each of the 64 columns and rows of an even 64 x 64 grid, spread
// so that a straight edge at any angle cuts off a count close to its area.
struct SamplePoints {
  double x[kCoverageSamples], y[kCoverageSamples];
  SamplePoints() {
    for (int i = 0; i < kCoverageSamples; ++i) {
      x[i] = (i + 0.5) / kCoverageSamples - 0.5;
      y[i] = ((i * 37) % kCoverageSamples + 0.5) / kCoverageSamples - 0.5;
    }
  }
};
const SamplePoints kSamplePoints;

// The samples of a pixel a shape covers `share` of: as many of them as the
// share is of all (so that one shape alone shows its exact share, but for
// the rounding to 64ths), taken from where the shape reaches deepest as
// `depth(x, y)` tells, negative inside, for points relative to the pixel's
// centre. Where the edge runs between samples, the shallowest ones inside
// are left out or the nearest ones outside are taken in.
template <typename Depth>
std::uint64_t DeepestSamples(double share, Depth&& depth) {
  const long n = std::lround(std::clamp(share, 0.0, 1.0) * kCoverageSamples);
  if (n <= 0) return 0;
  if (n >= kCoverageSamples) return ~std::uint64_t(0);
  // Each depth as a key that orders as the numbers do, its lowest six bits
  // (far below any difference that matters) giving way to the sample's
  // index, so that equal depths go by index and one integer sort does all.
  std::uint64_t keys[kCoverageSamples];
  for (int i = 0; i < kCoverageSamples; ++i) {
    const double d = depth(kSamplePoints.x[i], kSamplePoints.y[i]);
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    b = (b >> 63) != 0 ? ~b : b | (std::uint64_t(1) << 63);
    keys[i] = (b & ~std::uint64_t(kCoverageSamples - 1)) | static_cast<std::uint64_t>(i);
  }
  std::nth_element(keys, keys + n, keys + kCoverageSamples);
  std::uint64_t bits = 0;
  for (long i = 0; i < n; ++i) bits |= std::uint64_t(1) << (keys[i] & (kCoverageSamples - 1));
  return bits;
}

void Put(CoverageWindow& w, int row, int col, std::uint64_t bits) {
  w.samples[static_cast<std::ptrdiff_t>(row) * w.stride + col] |= bits;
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
  constexpr int kStrips = 32;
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
      const double ex = static_cast<double>(px) - x, ey = static_cast<double>(py) - y;
      const std::uint64_t bits = DeepestSamples(DiscShare(x, y, r, px, py), [&](double sx, double sy) {
        return std::sqrt((ex + sx) * (ex + sx) + (ey + sy) * (ey + sy)) - r;
      });
      if (bits != 0) Put(w, static_cast<int>(py - w.top), static_cast<int>(px - w.left), bits);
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
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row) * w.stride;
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
      const double ox = static_cast<double>(px) - x0, oy = static_cast<double>(py) - y0;
      const double ex = static_cast<double>(px) - x1, ey = static_cast<double>(py) - y1;
      const std::uint64_t bits = DeepestSamples(share, [&](double sx, double sy) {
        const double u = (ox + sx) * body.tx + (oy + sy) * body.ty, v = (oy + sy) * body.tx - (ox + sx) * body.ty;
        double d = std::max(std::fabs(v) - r, std::max(-u, u - len));
        if (endDisc) d = std::min(d, std::sqrt((ex + sx) * (ex + sx) + (ey + sy) * (ey + sy)) - r);
        if (startDisc) d = std::min(d, std::sqrt((ox + sx) * (ox + sx) + (oy + sy) * (oy + sy)) - r);
        return d;
      });
      if (bits == 0) continue;
      const int col = static_cast<int>(px - w.left);
      w.samples[at + col] |= bits;
      lo = std::min(lo, col);
      hi = std::max(hi, col);
    }
    if (lo <= hi) w.Mark(row, lo, hi);
  }
}

namespace {

inline void UniteRow(std::uint64_t* __restrict dst, const std::uint64_t* __restrict src, int n) {
  int k = 0;
  for (; k + 8 <= n; k += 8)
    for (int j = 0; j < 8; ++j) dst[k + j] |= src[k + j];
  for (; k < n; ++k) dst[k] |= src[k];
}

}  // namespace

void AddMaskCoverage(CoverageWindow& w, const CoverageMask& m, std::int64_t ax, std::int64_t ay) {
  const std::int64_t left = ax + m.left, top = ay + m.top;
  const std::int64_t c0 = std::max(left, w.left), c1 = std::min(left + m.width, w.left + w.width);
  const std::int64_t r0 = std::max(top, w.top), r1 = std::min(top + m.height, w.top + w.height);
  if (c0 >= c1 || r0 >= r1) return;
  const int n = static_cast<int>(c1 - c0);
  const int lo = static_cast<int>(c0 - w.left), hi = lo + n - 1;
  const std::ptrdiff_t skip = c0 - left;
  const std::uint64_t* src = m.samples + (r0 - top) * m.stride + skip;
  std::uint64_t* dst = w.samples + static_cast<std::ptrdiff_t>(r0 - w.top) * w.stride + lo;
  // Unclipped masks go by whole groups of eight cells: their rows are zero
  // beyond their width and the window's rows have room beyond theirs.
  const int cells = skip == 0 && n == m.width ? m.stride : n;
  for (std::int64_t y = r0; y < r1; ++y, src += m.stride, dst += w.stride) {
    UniteRow(dst, src, cells);
    w.Mark(static_cast<int>(y - w.top), lo, hi);
  }
}

namespace {

constexpr int kSide = 2 * kSmoothReach + 1;

// The segments with the disc at their end, then the same with discs at
// both ends (the first segment of a line). Each computed mask keeps its
// sample rows and spans in storage of its own, which never moves.
struct MaskTable {
  CoverageMask masks[kSmoothTableSize];
};

struct MaskStorage {
  std::vector<std::uint64_t> samples;
  std::vector<std::int8_t> spans;
};

// Each mask is computed on a box with room around the shape, then cut down
// to the rows and columns that hold coverage.
MaskStorage BuildMask(CoverageMask& m) {
  const int width = m.penWidth, dx = m.dx, dy = m.dy;
  const int reach = width / 2 + 2;
  const int left = std::min(0, dx) - reach, top = std::min(0, dy) - reach;
  const int bw = std::abs(dx) + 2 * reach + 1, bh = std::abs(dy) + 2 * reach + 1;
  const int stride = bw + 8;
  std::vector<std::uint64_t> samples(static_cast<size_t>(stride * bh), 0);
  std::vector<int> lo(static_cast<size_t>(bh), bw), hi(static_cast<size_t>(bh), -1);
  CoverageWindow w{samples.data(), left, top, bw, bh, stride, lo.data(), hi.data()};
  if (dx == 0 && dy == 0)
    AddDiscCoverage(w, 0, 0, width);
  else
    AddSegmentCoverage(w, 0, 0, dx, dy, width, true, m.bothDiscs);
  int x0 = bw, x1 = -1, y0 = bh, y1 = -1;
  for (int y = 0; y < bh; ++y) {
    if (lo[static_cast<size_t>(y)] > hi[static_cast<size_t>(y)]) continue;
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
    x0 = std::min(x0, lo[static_cast<size_t>(y)]);
    x1 = std::max(x1, hi[static_cast<size_t>(y)]);
  }
  MaskStorage out;
  if (x0 > x1) {
    m.width = m.height = m.stride = 0;
    return out;
  }
  m.left = left + x0;
  m.top = top + y0;
  m.width = x1 - x0 + 1;
  m.height = y1 - y0 + 1;
  m.stride = (m.width + 7) / 8 * 8;
  out.samples.reserve(static_cast<size_t>(m.stride * m.height));
  for (int y = y0; y <= y1; ++y) {
    int rowLo = m.width, rowHi = -1;
    for (int x = x0; x < x0 + m.stride; ++x) {
      const std::uint64_t bits = x <= x1 ? samples[static_cast<size_t>(y * stride + x)] : 0;
      out.samples.push_back(bits);
      if (bits != 0) {
        rowLo = std::min(rowLo, x - x0);
        rowHi = x - x0;
      }
    }
    out.spans.push_back(static_cast<std::int8_t>(rowLo));
    out.spans.push_back(static_cast<std::int8_t>(rowHi));
  }
  return out;
}

std::unique_ptr<MaskTable> MakeTable(int width) {
  auto t = std::make_unique<MaskTable>();
  for (int both = 0; both < 2; ++both)
    for (int dy = -kSmoothReach; dy <= kSmoothReach; ++dy)
      for (int dx = -kSmoothReach; dx <= kSmoothReach; ++dx) {
        CoverageMask& m = t->masks[both * kSide * kSide + (dy + kSmoothReach) * kSide + dx + kSmoothReach];
        m.penWidth = width;
        m.dx = dx;
        m.dy = dy;
        m.bothDiscs = both != 0;
      }
  return t;
}

}  // namespace

namespace {

// Fills in a mask this thread has claimed and tells the others it is done.
void FillIn(const CoverageMask& mask) {
  // The tables are the process's own and live until it ends, as do the
  // masks' rows; the mask is filled in here once, where it stands.
  static std::mutex storageLock;
  static std::vector<std::unique_ptr<MaskStorage>> storage;
  static const std::uint64_t kNoSamples[1] = {0};
  auto& m = const_cast<CoverageMask&>(mask);
  try {
    auto kept = std::make_unique<MaskStorage>(BuildMask(m));
    const MaskStorage& rows = *kept;
    {
      const std::lock_guard<std::mutex> hold(storageLock);
      storage.push_back(std::move(kept));
    }
    m.spans = rows.spans.data();
    m.samples = rows.samples.empty() ? kNoSamples : rows.samples.data();
  } catch (...) {
    // Without memory the mask stays to be computed: a thread waiting for it
    // must not wait for good.
    mask.state.store(CoverageMask::kNotComputed, std::memory_order_release);
    throw;
  }
  mask.state.store(CoverageMask::kComputed, std::memory_order_release);
}

bool Claim(const CoverageMask& mask, int& seen) {
  seen = CoverageMask::kNotComputed;
  return mask.state.compare_exchange_strong(seen, CoverageMask::kComputing, std::memory_order_acquire);
}

}  // namespace

void ComputeSmoothMask(const CoverageMask& mask) {
  // Another thread may be computing it: its fields are written once it is
  // done, or it gives the mask back when it ran out of memory.
  for (int seen = 0; !Claim(mask, seen);) {
    if (seen == CoverageMask::kComputed) return;
    std::this_thread::yield();
  }
  FillIn(mask);
}

void TryComputeSmoothMask(const CoverageMask& mask) {
  int seen = 0;
  if (mask.state.load(std::memory_order_relaxed) == CoverageMask::kNotComputed && Claim(mask, seen)) FillIn(mask);
}

const CoverageMask* SmoothStampTable(int width) {
  if (width < 1 || width > kSmoothTableWidths) return nullptr;
  // Made once per width and never freed, so that a pointer read without the
  // lock stays good.
  static std::atomic<MaskTable*> tables[kSmoothTableWidths + 1];
  static std::mutex tablesLock;
  MaskTable* t = tables[width].load(std::memory_order_acquire);
  if (t == nullptr) {
    const std::lock_guard<std::mutex> hold(tablesLock);
    t = tables[width].load(std::memory_order_relaxed);
    if (t == nullptr) {
      t = MakeTable(width).release();
      tables[width].store(t, std::memory_order_release);
    }
  }
  return t->masks;
}
