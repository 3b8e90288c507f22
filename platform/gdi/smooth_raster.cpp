#include "platform/gdi/smooth_raster.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/raster_stamps.h"
#include "platform/gdi/smooth_stamps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The coverage bytes and row spans of the polyline being drawn; all zero and
// empty between polylines, grown as needed and kept (drawing happens on one
// thread at a time, each thread having its own).
struct Scratch {
  std::vector<std::uint8_t> cover;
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

// The (0, 0) entry of a table: the disc.
constexpr int kDiscEntry = kStampReach * (2 * kStampReach + 1) + kStampReach;

bool g_smoothInk = false;

// Bytes behind the coverage cells, for masks united 16 cells at a time.
constexpr int kCoverSlack = 16;

// Coverage cells gathered at most at once.
constexpr std::int64_t kBandCells = std::int64_t(1) << 20;

// Eight cells without coverage, the common case between two strokes' edges.
inline bool ZeroEight(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v == 0;
}

#if defined(__SSE2__)
// Mix for four pixels at once in 16-bit lanes (every sum stays below 65536,
// so the results are Mix's to the bit); a pixel without coverage keeps its
// word, a covered one gets an opaque alpha, as the one-by-one loop does.
// ink: the pen's B, G, R and 255 in 16-bit lanes, twice.
inline void BlendFour(std::uint32_t* px, const std::uint8_t* cells, __m128i ink) {
  const __m128i zero = _mm_setzero_si128();
  std::int32_t four;
  std::memcpy(&four, cells, 4);
  const __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);  // c0..c3, 16-bit
  const __m128i pairs = _mm_unpacklo_epi16(c16, c16);                      // c0 c0 c1 c1 ...
  const __m128i cLo = _mm_unpacklo_epi32(pairs, pairs), cHi = _mm_unpackhi_epi32(pairs, pairs);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
  const auto mix = [&](__m128i d, __m128i c) {
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(ink, c), _mm_mullo_epi16(d, _mm_sub_epi16(full, c))), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(dst, zero), cLo), mix(_mm_unpackhi_epi8(dst, zero), cHi));
  mixed = _mm_or_si128(mixed, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m128i bare = _mm_cmpeq_epi32(_mm_unpacklo_epi16(c16, zero), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_or_si128(_mm_and_si128(bare, dst), _mm_andnot_si128(bare, mixed)));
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
  const auto w = static_cast<size_t>(r - l);
  const std::int64_t bandRows = std::max<std::int64_t>(1, std::min<std::int64_t>(b - t, kBandCells / static_cast<std::int64_t>(w)));
  const auto h = static_cast<size_t>(bandRows);
  if (s.cover.size() < w * h + kCoverSlack) s.cover.assign(w * h + kCoverSlack, 0);
  if (s.lo.size() < h) {
    s.lo.assign(h, INT_MAX);
    s.hi.assign(h, INT_MIN);
  }
  SmoothMasks* table = SmoothStampTable(width);
  for (std::int64_t top = t; top < b; top += bandRows) {
    const std::int64_t bottom = std::min(b, top + bandRows);
    CoverageWindow win{s.cover.data(), l, top, static_cast<int>(w), static_cast<int>(bottom - top), s.lo.data(),
                       s.hi.data(), kCoverSlack};
    PrefetchPixels(l, top, r, bottom);
    AddShapes(win, points, count, ox, oy, width, table, bottom);
    Blend(win);
  }
}

// The pixels under a stroke are seldom in the cache, and blending waits for
// each line of them; asked for before the coverage is gathered, they arrive
// meanwhile. A box larger than the first-level cache is left to the
// hardware.
void SmoothRasterizer::PrefetchPixels(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) const {
  const std::int64_t bytes = m_surface.format == PixelFormat::Rgb565BottomUp ? 2 : 4;
  if ((r - l) * (b - t) * bytes > 16384) return;
  for (std::int64_t y = t; y < b; ++y) {
    const std::uint8_t* row = m_surface.Row(static_cast<int>(y));
    for (std::int64_t x = l * bytes; x < r * bytes + 63; x += 64) __builtin_prefetch(row + std::min(x, r * bytes - 1));
  }
}

void SmoothRasterizer::AddShapes(CoverageWindow& win, const POINT* points, int count, std::int64_t ox,
                                 std::int64_t oy, int width, SmoothMasks* table, std::int64_t b) {
  const bool thin = width == 1;
  const std::int64_t reach = width / 2 + 2;
  const std::int64_t l = win.left, r = win.left + win.width, t = win.top;
  bool first = true;  // the next segment with a length starts the line
  int previous = -1;  // table index of the last segment with a length
  std::int64_t pdx = 0, pdy = 0;  // and its step
  for (int i = 1; i < count; ++i) {
    const POINT a = points[i - 1], p = points[i];
    if (a.x == p.x && a.y == p.y) continue;
    const std::int64_t ax = a.x + ox, ay = a.y + oy, bx = p.x + ox, by = p.y + oy;
    const int k = table != nullptr ? StampIndex(bx - ax, by - ay) : -1;
    const int before = previous;
    const bool starts = first;
    const std::int64_t sdx = pdx, sdy = pdy;
    previous = k;
    pdx = bx - ax;
    pdy = by - ay;
    first = false;
    // Segments wholly outside the window add nothing.
    if (std::max(ax, bx) + reach < l || std::min(ax, bx) - reach >= r || std::max(ay, by) + reach < t ||
        std::min(ay, by) - reach >= b)
      continue;
    // Where a thin line starts or turns, its shapes share the pixels around
    // the vertex.
    if (thin) {
      if (k >= 0 && (before >= 0 || starts)) {
        AddPatchCoverage(win, ThinJointPatch(starts ? kDiscEntry : before, k), ax, ay);
      } else {
        std::uint8_t patch[9];
        ThinJointPatchOf(static_cast<double>(sdx), static_cast<double>(sdy), static_cast<double>(pdx),
                         static_cast<double>(pdy), patch);
        AddPatchCoverage(win, patch, ax, ay);
      }
    }
    if (k >= 0)
      AddMaskCoverage(win, (*table)[starts ? k + kSmoothFirstSegment : k], ax, ay);
    else
      AddSegmentCoverage(win, ax, ay, bx, by, width, true, starts);
  }
  // A wide pen whose points all coincide draws its disc.
  if (first && !thin) {
    if (table != nullptr)
      AddMaskCoverage(win, (*table)[kDiscEntry], points[0].x + ox, points[0].y + oy);
    else
      AddDiscCoverage(win, points[0].x + ox, points[0].y + oy, width);
  }
}

void SmoothRasterizer::Blend(const CoverageWindow& w) {
  const bool b16 = m_surface.format == PixelFormat::Rgb565BottomUp;
  const std::uint32_t xrgb = 0xFF000000u | (m_r << 16) | (m_g << 8) | m_b;
  const auto v565 = static_cast<std::uint16_t>(((m_r >> 3) << 11) | ((m_g >> 2) << 5) | (m_b >> 3));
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
    std::uint8_t* cells = w.cover + static_cast<std::ptrdiff_t>(row) * w.width;
    std::uint8_t* pixels = m_surface.Row(static_cast<int>(y));
    if (b16) {
      // Blended in the 5-6-5 channels themselves, rounded.
      const std::uint32_t ir = v565 >> 11, ig = (v565 >> 5) & 0x3F, ib = v565 & 0x1F;
      auto* px = reinterpret_cast<std::uint16_t*>(pixels) + w.left;
      for (int i = lo; i <= hi; ++i) {
        if (i + 8 <= hi + 1 && ZeroEight(cells + i)) {
          i += 7;
          continue;
        }
        const std::uint32_t c = cells[i];
        if (c == 0) continue;
        cells[i] = 0;
        if (c == 255) {
          px[i] = v565;
          continue;
        }
        const std::uint32_t d = px[i];
        const std::uint32_t r5 = (d >> 11) & 0x1F, g6 = (d >> 5) & 0x3F, b5 = d & 0x1F;
        px[i] = static_cast<std::uint16_t>((Mix(ir, r5, c) << 11) | (Mix(ig, g6, c) << 5) | Mix(ib, b5, c));
      }
    } else {
      auto* px = reinterpret_cast<std::uint32_t*>(pixels) + w.left;
      int i = lo;
#if defined(__SSE2__)
      const auto b = static_cast<short>(m_b), g = static_cast<short>(m_g), r = static_cast<short>(m_r);
      const __m128i ink = _mm_set_epi16(255, r, g, b, 255, r, g, b);
      // Past the span the row's cells hold no coverage, and a pixel without
      // any keeps its word: the last group may reach beyond the span as far
      // as the window's width.
      for (; i <= hi && i + 8 <= w.width; i += 8) {
        if (ZeroEight(cells + i)) continue;
        BlendFour(px + i, cells + i, ink);
        BlendFour(px + i + 4, cells + i + 4, ink);
        std::memset(cells + i, 0, 8);
      }
#endif
      for (; i <= hi; ++i) {
        if (i + 8 <= hi + 1 && ZeroEight(cells + i)) {
          i += 7;
          continue;
        }
        const std::uint32_t c = cells[i];
        if (c == 0) continue;
        cells[i] = 0;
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
