/*
 * Draws a note's ruling in two passes, each going through the ruling's series with one pen at a
 * time held in g_hPaperPen. DrawPaper works out which note positions can touch the clip and turns
 * them into device pixels; SelectPaperPen makes the pen for a pass and ReleasePaperPen must follow
 * before the next one is made. Pass 0 has to come first, because pass 1 paints the narrower line
 * on top of it.
 */
#include "render/paper.h"

#include <cmath>
#include <cstdint>

#include "model/ruling.h"

HPEN g_hPaperPen = nullptr;

namespace {

BYTE Component(Color c, int shift) { return static_cast<BYTE>((c >> shift) & 0xFF); }

void HLine(CDC& dc, int cl, int cr, int y) {
  dc.MoveTo(cl, y);
  dc.LineTo(cr, y);
}

void VLine(CDC& dc, int ct, int cb, int x) {
  dc.MoveTo(x, ct);
  dc.LineTo(x, cb);
}

}  // namespace

HPEN SelectPaperPen(CDC& dc, double width, int pass, Color paper, Color lines) {
  int r = Component(lines, 0), g = Component(lines, 8), b = Component(lines, 16);
  // The pale pass moves each channel a quarter of the way to the paper: a line channel of 100 on
  // paper of 255 becomes 100 + 155 / 4 = 138.
  if (pass == 0) {
    r += (Component(paper, 0) - r) / 4;
    g += (Component(paper, 8) - g) / 4;
    b += (Component(paper, 16) - b) / 4;
  }
  int px = RoundToInt(width);
  if (px >= 1 && pass == 0) px += 1;
  // A line too thin for a whole pixel is drawn one pixel wide and faded instead: at width 0.4 a
  // channel of 55 becomes 255 - 80 = 175.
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
  // The old pen goes back first, since GDI must not delete a pen that is still selected in a DC.
  if (previous != nullptr) dc.SelectObject(previous);
  if (g_hPaperPen != nullptr) DeleteObject(g_hPaperPen);
  g_hPaperPen = nullptr;
}

void DrawPaper(CDC& dc, const Note& note, const Rect& clip, Point origin, double zoom) {
  const Ruling ruling = RulingOf(note);
  // A spacing below one device pixel would crowd the paper with lines; such
  // a ruling is not drawn at all.
  if (ruling.count == 0 || RoundToInt(note.m_nLineSpacing * zoom) <= 0) return;
  const double width = note.m_nLineWidth * zoom;
  // Far enough past the clip for the widest pen's half, so a line just
  // outside the clip still paints the rows its width reaches inside.
  const double reach = (std::fabs(width) * 3.0 + 2.0) / zoom + 1.0;
  for (int pass = 0; pass < 2; ++pass) {
    int weight = 0;
    HPEN old = nullptr;
    for (int i = 0; i < ruling.count; ++i) {
      const RulingSeries& s = ruling.series[i];
      // Neighbouring series of one weight share a pen. On a change the old pen is released first,
      // as g_hPaperPen has room for one handle and would lose it.
      if (s.weight != weight) {
        if (weight != 0) ReleasePaperPen(dc, old);
        weight = s.weight;
        old = SelectPaperPen(dc, width * weight, pass, note.m_crPaper, note.m_crLines);
      }
      const int lo = s.horizontal ? clip.top : clip.left, hi = s.horizontal ? clip.bottom : clip.right;
      const int o = s.horizontal ? origin.y : origin.x;
      // With a clip from 0 to 100, origin 0, zoom 2 and width 2, reach is 8 / 2 + 1 = 5, so the
      // note positions asked for run from -5 to 55.
      const auto from = static_cast<std::int64_t>(std::floor((double(lo) - o) / zoom - reach));
      const auto to = static_cast<std::int64_t>(std::ceil((double(hi) - o) / zoom + reach));
      ForEachRulingLine(s, from, to, [&](std::int64_t at) {
        // The origin is added after rounding, so moving it shifts all lines by the same whole
        // pixels. The sum is 64-bit, and a position that does not fit an int is skipped rather
        // than wrapped.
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
