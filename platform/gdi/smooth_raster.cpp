#include "platform/gdi/smooth_raster.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/smooth_stamps.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define SCRIVLET_X86_SMOOTH 1
#endif

namespace {

// The sample sets and row spans of the polyline being drawn; all empty
// between polylines, grown as needed and kept (drawing happens on one
// thread at a time, each thread having its own).
struct Scratch {
  std::vector<std::uint64_t> samples;
  std::vector<int> lo, hi;
};

Scratch& TheScratch() {
  thread_local Scratch s;
  return s;
}

// dst + (src - dst) * c / 255 for one 8-bit channel, rounded.
inline std::uint32_t Mix(std::uint32_t src, std::uint32_t dst, std::uint32_t c) {
  const std::uint32_t t = src * c + dst * (255 - c) + 128;
  return (t + (t >> 8)) >> 8;
}


bool g_smoothInk = false;

// Coverage cells gathered at most at once.
constexpr std::int64_t kBandCells = std::int64_t(1) << 20;

inline std::uint32_t TakeOne(std::uint64_t& samples) {
  const std::uint32_t c = CellCoverage(samples);
  samples = 0;
  return c;
}

inline std::uint16_t Mix565(std::uint32_t ir, std::uint32_t ig, std::uint32_t ib, std::uint16_t d, std::uint32_t c) {
  const std::uint32_t r5 = (d >> 11) & 0x1F, g6 = (d >> 5) & 0x3F, b5 = d & 0x1F;
  return static_cast<std::uint16_t>((Mix(ir, r5, c) << 11) | (Mix(ig, g6, c) << 5) | Mix(ib, b5, c));
}

#ifdef SCRIVLET_X86_SMOOTH
// The shares of eight cells in 16-bit lanes, the cells emptied for the next
// line; false, with nothing changed, when none of them holds a sample.
inline bool TakeEight(std::uint64_t* cells, __m128i& shares) {
  auto* p = reinterpret_cast<__m128i*>(cells);
  const __m128i a0 = _mm_loadu_si128(p), a1 = _mm_loadu_si128(p + 1), a2 = _mm_loadu_si128(p + 2),
                a3 = _mm_loadu_si128(p + 3);
  const __m128i zero = _mm_setzero_si128();
  const __m128i any = _mm_or_si128(_mm_or_si128(a0, a1), _mm_or_si128(a2, a3));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) return false;
  // Bits counted per byte, then the bytes of each set summed.
  const __m128i m1 = _mm_set1_epi8(0x55), m2 = _mm_set1_epi8(0x33), m4 = _mm_set1_epi8(0x0F);
  const auto count = [&](__m128i v) {
    v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi64(v, 1), m1));
    v = _mm_add_epi8(_mm_and_si128(v, m2), _mm_and_si128(_mm_srli_epi64(v, 2), m2));
    v = _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), m4);
    return _mm_sad_epu8(v, zero);  // one count in the low word of each half
  };
  const __m128i n = _mm_packs_epi32(_mm_packs_epi32(count(a0), count(a1)), _mm_packs_epi32(count(a2), count(a3)));
  // n * 255 / 64, rounded
  shares = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(n, _mm_set1_epi16(255)), _mm_set1_epi16(32)), 6);
  _mm_storeu_si128(p, zero);
  _mm_storeu_si128(p + 1, zero);
  _mm_storeu_si128(p + 2, zero);
  _mm_storeu_si128(p + 3, zero);
  return true;
}

// Eight 5-6-5 pixels blended towards the ink's channels by the shares: the
// rounding of Mix, in 16-bit lanes. A share of 0 leaves a pixel as it is.
inline void MixEight565(std::uint16_t* px, __m128i c, std::uint32_t ir, std::uint32_t ig, std::uint32_t ib) {
  const __m128i ic = _mm_sub_epi16(_mm_set1_epi16(255), c), half = _mm_set1_epi16(128);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
  const auto mix = [&](std::uint32_t src, __m128i dst) {
    const __m128i t = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_set1_epi16(static_cast<short>(src)), c), _mm_mullo_epi16(dst, ic)), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  const __m128i r = mix(ir, _mm_srli_epi16(d, 11));
  const __m128i g = mix(ig, _mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(0x3F)));
  const __m128i b = mix(ib, _mm_and_si128(d, _mm_set1_epi16(0x1F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px),
                   _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b));
}

// Eight 32-bit pixels blended towards the ink (its B, G, R and 255 in 16-bit
// lanes, twice) by the shares, each pixel's channels in four lanes: Mix to
// the bit, as every sum stays below 65536. A share of 0 leaves a pixel's word
// as it is; the others get an opaque alpha.
inline void MixEight32(std::uint32_t* px, __m128i c, __m128i ink) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto mix = [&](__m128i d, __m128i share) {
    const __m128i t = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(ink, share), _mm_mullo_epi16(d, _mm_sub_epi16(full, share))), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  const auto four = [&](std::uint32_t* p, __m128i pairs, __m128i shares) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lo = mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs));
    const __m128i hi = mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs));
    const __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
    const __m128i bare = _mm_cmpeq_epi32(shares, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_and_si128(bare, d), _mm_andnot_si128(bare, mixed)));
  };
  four(px, _mm_unpacklo_epi16(c, c), _mm_unpacklo_epi16(c, zero));
  four(px + 4, _mm_unpackhi_epi16(c, c), _mm_unpackhi_epi16(c, zero));
}
#endif

}  // namespace

void SetSmoothInk(bool on) { g_smoothInk = on; }
bool SmoothInk() { return g_smoothInk; }

SmoothRasterizer::SmoothRasterizer(const PixelSurface& s, const RECT& clip, COLORREF color)
    : m_surface(s),
      m_cl(std::max<std::int64_t>(clip.left, 0)),
      m_ct(std::max<std::int64_t>(clip.top, 0)),
      m_cr(std::min<std::int64_t>(clip.right, s.width)),
      m_cb(std::min<std::int64_t>(clip.bottom, s.height)),
      m_tl(INT64_MAX),
      m_tt(INT64_MAX),
      m_tr(INT64_MIN),
      m_tb(INT64_MIN),
      m_r(color & 0xFF),
      m_g((color >> 8) & 0xFF),
      m_b((color >> 16) & 0xFF) {
  if (s.IsEmpty()) m_cr = m_cl;
}

RECT SmoothRasterizer::Touched() const {
  if (m_tl > m_tr) return RECT{};
  return RECT{static_cast<LONG>(m_tl), static_cast<LONG>(m_tt), static_cast<LONG>(m_tr + 1),
              static_cast<LONG>(m_tb + 1)};
}

void SmoothRasterizer::Polyline(const POINT* points, int count, std::int64_t ox, std::int64_t oy, int width) {
  if (points == nullptr || count < 1 || m_cl >= m_cr || m_ct >= m_cb) return;
  width = std::max(width, 1);
  const bool thin = width == 1;
  // A thin pen draws nothing for a line of no length, as the aliased rule.
  std::int64_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minX = std::min<std::int64_t>(minX, points[i].x);
    maxX = std::max<std::int64_t>(maxX, points[i].x);
    minY = std::min<std::int64_t>(minY, points[i].y);
    maxY = std::max<std::int64_t>(maxY, points[i].y);
  }
  if (thin && minX == maxX && minY == maxY) return;
  const std::int64_t reach = width / 2 + 2;
  const std::int64_t l = std::max(minX + ox - reach, m_cl), r = std::min(maxX + ox + reach + 1, m_cr);
  const std::int64_t t = std::max(minY + oy - reach, m_ct), b = std::min(maxY + oy + reach + 1, m_cb);
  if (l >= r || t >= b) return;

  // The coverage is gathered and blended in bands of rows, so that a line
  // across a very large image needs no coverage of its whole box at once.
  Scratch& s = TheScratch();
  const auto w = static_cast<size_t>(r - l), stride = w + 8;
  const std::int64_t bandRows =
      std::max<std::int64_t>(1, std::min<std::int64_t>(b - t, kBandCells / static_cast<std::int64_t>(stride)));
  const auto h = static_cast<size_t>(bandRows);
  if (s.samples.size() < stride * h) s.samples.assign(stride * h, 0);
  if (s.lo.size() < h) {
    s.lo.assign(h, INT_MAX);
    s.hi.assign(h, INT_MIN);
  }
  const CoverageMask* table = SmoothStampTable(width);
  for (std::int64_t top = t; top < b; top += bandRows) {
    const std::int64_t bottom = std::min(b, top + bandRows);
    CoverageWindow win{s.samples.data(), l, top, static_cast<int>(w), static_cast<int>(bottom - top),
                       static_cast<int>(stride), s.lo.data(), s.hi.data()};
    // Where the window holds the line's whole reach, every mask lies in it.
    const bool whole = l == minX + ox - reach && r == maxX + ox + reach + 1 && top == minY + oy - reach &&
                       bottom == maxY + oy + reach + 1;
    if (whole && table != nullptr)
      AddMasksInside(win, points, count, ox, oy, width, table);
    else
      AddShapes(win, points, count, ox, oy, width, table, bottom);
    Blend(win);
  }
}

void SmoothRasterizer::ComputeMasks(const POINT* points, int count, int width) {
  const CoverageMask* table = SmoothStampTable(std::max(width, 1));
  if (table == nullptr || points == nullptr) return;
  const CoverageMask* masks = table + kSmoothFirstSegment;  // as AddMasksInside goes
  for (int i = 1; i < count; ++i) {
    const std::int64_t dx = std::int64_t(points[i].x) - points[i - 1].x, dy = std::int64_t(points[i].y) - points[i - 1].y;
    if ((dx | dy) == 0) continue;
    const int k = SmoothIndex(dx, dy);
    if (k >= 0) TryComputeSmoothMask(masks[k]);
    masks = table;
  }
  if (masks != table && width > 1) TryComputeSmoothMask(table[kSmoothDiscEntry]);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
void SmoothRasterizer::AddMasksInside(CoverageWindow& win, const POINT* points, int count, std::int64_t ox,
                                      std::int64_t oy, int width, const CoverageMask* table) {
  const std::int64_t l = win.left, t = win.top;
  const CoverageMask* masks = table + kSmoothFirstSegment;  // the first segment's, then the others'
  for (int i = 1; i < count; ++i) {
    const std::int64_t ax = points[i - 1].x, ay = points[i - 1].y;
    const std::int64_t dx = points[i].x - ax, dy = points[i].y - ay;
    if ((dx | dy) == 0) continue;
    const int k = SmoothIndex(dx, dy);
    if (k < 0) {
      AddSegmentCoverage(win, ax + ox, ay + oy, ax + ox + dx, ay + oy + dy, width, true, masks != table);
    } else {
      const CoverageMask& m = Ready(masks[k]);
      AddMaskInside(win, m, static_cast<int>(ax + ox + m.left - l), static_cast<int>(ay + oy + m.top - t));
    }
    masks = table;
  }
  // A wide pen whose points all coincide draws its disc.
  if (masks != table && width > 1) {
    const CoverageMask& m = Ready(table[kSmoothDiscEntry]);
    AddMaskInside(win, m, static_cast<int>(points[0].x + ox + m.left - l), static_cast<int>(points[0].y + oy + m.top - t));
  }
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
void SmoothRasterizer::AddShapes(CoverageWindow& win, const POINT* points, int count, std::int64_t ox,
                                 std::int64_t oy, int width, const CoverageMask* table, std::int64_t b) {
  const bool thin = width == 1;
  const std::int64_t reach = width / 2 + 2;
  const std::int64_t l = win.left, r = win.left + win.width, t = win.top;
  bool first = true;  // the next segment with a length starts the line
  for (int i = 1; i < count; ++i) {
    const POINT a = points[i - 1], p = points[i];
    if (a.x == p.x && a.y == p.y) continue;
    const std::int64_t ax = a.x + ox, ay = a.y + oy, bx = p.x + ox, by = p.y + oy;
    const int k = table != nullptr ? SmoothIndex(bx - ax, by - ay) : -1;
    const bool starts = first;
    first = false;
    // Segments wholly outside the window add nothing.
    if (std::max(ax, bx) + reach < l || std::min(ax, bx) - reach >= r || std::max(ay, by) + reach < t ||
        std::min(ay, by) - reach >= b)
      continue;
    if (k >= 0) {
      const CoverageMask& m = Ready(table[starts ? k + kSmoothFirstSegment : k]);
      const std::int64_t col = ax + m.left - l, row = ay + m.top - t;
      if (col >= 0 && row >= 0 && col + m.width <= win.width && row + m.height <= win.height) {
        AddMaskInside(win, m, static_cast<int>(col), static_cast<int>(row));
        continue;
      }
    }
    if (k >= 0)
      AddMaskCoverage(win, Ready(table[starts ? k + kSmoothFirstSegment : k]), ax, ay);
    else
      AddSegmentCoverage(win, ax, ay, bx, by, width, true, starts);
  }
  // A wide pen whose points all coincide draws its disc.
  if (first && !thin) {
    if (table != nullptr)
      AddMaskCoverage(win, Ready(table[kSmoothDiscEntry]), points[0].x + ox, points[0].y + oy);
    else
      AddDiscCoverage(win, points[0].x + ox, points[0].y + oy, width);
  }
}

void SmoothRasterizer::Blend(const CoverageWindow& w) {
  const bool b16 = m_surface.format == PixelFormat::Rgb565BottomUp;
  const std::uint32_t xrgb = 0xFF000000u | (m_r << 16) | (m_g << 8) | m_b;
  const std::uint32_t ir = m_r >> 3, ig = m_g >> 2, ib = m_b >> 3;  // the ink in 5-6-5
  for (int row = 0; row < w.height; ++row) {
    const int lo = w.spanLo[row], hi = w.spanHi[row];
    if (lo > hi) continue;
    w.spanLo[row] = INT_MAX;
    w.spanHi[row] = INT_MIN;
    const std::int64_t y = w.top + row;
    m_tt = std::min(m_tt, y);
    m_tb = std::max(m_tb, y);
    m_tl = std::min(m_tl, w.left + lo);
    m_tr = std::max(m_tr, w.left + hi);
    std::uint64_t* cells = w.samples + static_cast<std::ptrdiff_t>(row) * w.stride;
    std::uint8_t* pixels = m_surface.Row(static_cast<int>(y));
    int i = lo;
    if (b16) {
      // Blended in the 5-6-5 channels themselves, rounded.
      auto* px = reinterpret_cast<std::uint16_t*>(pixels) + w.left;
#ifdef SCRIVLET_X86_SMOOTH
      // By eight cells, the last group reaching past the span while its
      // pixels lie in the surface's row: cells past the span are empty and
      // leave their pixels as they are.
      const int room = static_cast<int>(m_surface.width - w.left);
      for (__m128i c; i <= hi && i + 8 <= room; i += 8)
        if (TakeEight(cells + i, c)) MixEight565(px + i, c, ir, ig, ib);
#endif
      for (; i <= hi; ++i) {
        const std::uint32_t c = TakeOne(cells[i]);
        if (c != 0) px[i] = Mix565(ir, ig, ib, px[i], c);
      }
    } else {
      auto* px = reinterpret_cast<std::uint32_t*>(pixels) + w.left;
#ifdef SCRIVLET_X86_SMOOTH
      // By eight cells as above.
      const int room = static_cast<int>(m_surface.width - w.left);
      const auto b = static_cast<short>(m_b), g = static_cast<short>(m_g), r = static_cast<short>(m_r);
      const __m128i ink = _mm_set_epi16(255, r, g, b, 255, r, g, b);
      for (__m128i c; i <= hi && i + 8 <= room; i += 8)
        if (TakeEight(cells + i, c)) MixEight32(px + i, c, ink);
#endif
      for (; i <= hi; ++i) {
        if (cells[i] == 0) continue;
        const std::uint32_t c = TakeOne(cells[i]);
        if (c == 255) {
          px[i] = xrgb;
          continue;
        }
        const std::uint32_t d = px[i];
        px[i] = 0xFF000000u | (Mix(m_r, (d >> 16) & 0xFF, c) << 16) | (Mix(m_g, (d >> 8) & 0xFF, c) << 8) |
                Mix(m_b, d & 0xFF, c);
      }
    }
  }
}
