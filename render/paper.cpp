#include "render/paper.h"

#include <cmath>
#include <cstdint>

#include "model/ruling.h"

HPEN g_hPaperPen = nullptr;

namespace {

BYTE Component(Color c, int shift) { return static_cast<BYTE>((c >> shift) & 0xFF); }

// First device position of lines every `period` note units, anchored at the
// clip edge `edge` whose note coordinate is `noteEdge`.
int FirstLine(int edge, int noteEdge, int period, double zoom) {
  int rem = noteEdge % period;
  if (rem < 0) rem += period;  // a clip left or above the note's origin
  return rem != 0 ? edge + RoundToInt((period - rem) * zoom) : edge;
}

void HLine(CDC& dc, int cl, int cr, int y) {
  dc.MoveTo(cl, y);
  dc.LineTo(cr, y);
}

void VLine(CDC& dc, int ct, int cb, int x) {
  dc.MoveTo(x, ct);
  dc.LineTo(x, cb);
}

// Band start for the elementary ruling: one band above the clip.
long long BandStart(int ct, int T, int s, int G, double zoom) {
  const int p = 3 * s;
  int rem = T % p;
  if (rem < 0) rem += p;
  long long y = ct - 3LL * G;
  if (rem != 0) y += RoundToInt((p - rem) * zoom);
  return y;
}

}  // namespace

HPEN SelectPaperPen(CDC& dc, double width, int pass, Color paper, Color lines) {
  int r = Component(lines, 0), g = Component(lines, 8), b = Component(lines, 16);
  if (pass == 0) {
    r += (Component(paper, 0) - r) / 4;
    g += (Component(paper, 8) - g) / 4;
    b += (Component(paper, 16) - b) / 4;
  }
  int px = RoundToInt(width);
  if (px >= 1 && pass == 0) px += 1;
  if (px < 1 && pass == 1) {
    px = 1;
    r = 255 - RoundToInt((255 - r) * width);
    g = 255 - RoundToInt((255 - g) * width);
    b = 255 - RoundToInt((255 - b) * width);
  }
  g_hPaperPen = CreatePen(PS_SOLID, px, RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)));
  if (g_hPaperPen == nullptr) return nullptr;
  return dc.SelectObject(g_hPaperPen);
}

void ReleasePaperPen(CDC& dc, HPEN previous) {
  if (previous != nullptr) dc.SelectObject(previous);
  if (g_hPaperPen != nullptr) DeleteObject(g_hPaperPen);
  g_hPaperPen = nullptr;
}

void DrawPaper(CDC& dc, const Note& note, const Rect& clip, const Rect& noteClip, double zoom) {
  const int s = note.m_nLineSpacing;
  const int G = RoundToInt(s * zoom);
  // A spacing below one device pixel would never advance; such a ruling is
  // not drawn at all.
  if (s <= 0 || G <= 0) return;
  const int kind = note.m_nPaper;
  if (kind < 1 || kind > 4) return;
  const int cl = clip.left, ct = clip.top, cr = clip.right, cb = clip.bottom;
  const int L = noteClip.left, T = noteClip.top;
  const double width = note.m_nLineWidth * zoom;
  for (int pass = 0; pass < 2; ++pass) {
    HPEN old = SelectPaperPen(dc, width, pass, note.m_crPaper, note.m_crLines);
    switch (kind) {
      case 1:
        for (long long y = FirstLine(ct, T, 3 * s, zoom); y <= cb; y += 3LL * G) HLine(dc, cl, cr, static_cast<int>(y));
        break;
      case 2:
        for (long long y = BandStart(ct, T, s, G, zoom); y <= cb; y += 3LL * G) {
          HLine(dc, cl, cr, static_cast<int>(y));
          if (y + G <= INT32_MAX) HLine(dc, cl, cr, static_cast<int>(y + G));
        }
        ReleasePaperPen(dc, old);
        old = SelectPaperPen(dc, width * 3.0, pass, note.m_crPaper, note.m_crLines);
        for (long long y = BandStart(ct, T, s, G, zoom); y <= cb; y += 3LL * G)
          if (y + 2LL * G <= INT32_MAX) HLine(dc, cl, cr, static_cast<int>(y + 2LL * G));
        break;
      case 3:
        for (long long y = FirstLine(ct, T, s, zoom); y <= cb; y += G) HLine(dc, cl, cr, static_cast<int>(y));
        for (long long x = FirstLine(cl, L, s, zoom); x <= cr; x += G) VLine(dc, ct, cb, static_cast<int>(x));
        break;
      case 4:
        for (long long y = FirstLine(ct, T, 2 * s, zoom); y <= cb; y += 2LL * G) HLine(dc, cl, cr, static_cast<int>(y));
        for (long long x = FirstLine(cl, L, s, zoom); x <= cr; x += G) VLine(dc, ct, cb, static_cast<int>(x));
        break;
      default: break;
    }
    ReleasePaperPen(dc, old);
  }
}

void DrawPaperAtNotePositions(CDC& dc, const Note& note, const Rect& clip, Point origin, double zoom) {
  const Ruling ruling = RulingOf(note);
  if (ruling.count == 0 || RoundToInt(note.m_nLineSpacing * zoom) <= 0) return;
  const double width = note.m_nLineWidth * zoom;
  // Far enough past the clip for the widest pen's half.
  const double reach = (std::fabs(width) * 3.0 + 2.0) / zoom + 1.0;
  for (int pass = 0; pass < 2; ++pass) {
    int weight = 0;
    HPEN old = nullptr;
    for (int i = 0; i < ruling.count; ++i) {
      const RulingSeries& s = ruling.series[i];
      if (s.weight != weight) {
        if (weight != 0) ReleasePaperPen(dc, old);
        weight = s.weight;
        old = SelectPaperPen(dc, width * weight, pass, note.m_crPaper, note.m_crLines);
      }
      const int lo = s.horizontal ? clip.top : clip.left, hi = s.horizontal ? clip.bottom : clip.right;
      const int o = s.horizontal ? origin.y : origin.x;
      const auto from = static_cast<std::int64_t>(std::floor((double(lo) - o) / zoom - reach));
      const auto to = static_cast<std::int64_t>(std::ceil((double(hi) - o) / zoom + reach));
      ForEachRulingLine(s, from, to, [&](std::int64_t at) {
        const std::int64_t d = std::int64_t(RoundToInt(static_cast<double>(at) * zoom)) + o;
        if (d < INT32_MIN || d > INT32_MAX) return;
        if (s.horizontal) {
          HLine(dc, clip.left, clip.right, static_cast<int>(d));
        } else {
          VLine(dc, clip.top, clip.bottom, static_cast<int>(d));
        }
      });
    }
    ReleasePaperPen(dc, old);
  }
}
