#include "render/note_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "platform/gdi/device_context.h"
#include "platform/gdi/smooth_raster.h"
#include "render/paper.h"
#include "render/pen_cache.h"

namespace {

Rect NoteClip(const RECT& clip, Point origin, double zoom) {
  const double r = 1.0 / zoom;
  return Rect{RoundToInt((clip.left - origin.x) * r), RoundToInt((clip.top - origin.y) * r),
              RoundToInt((clip.right - origin.x) * r), RoundToInt((clip.bottom - origin.y) * r)};
}

// Objects without bounds (edit records, empty strokes) have nothing to draw
// and no meaningful outer bounds.
bool Reaches(const DrawObject& o, const Rect& c) {
  if (o.m_bHasBounds == 0) return false;
  return !(o.OuterBottom() < c.top || o.OuterTop() > c.bottom || o.OuterRight() < c.left || o.OuterLeft() > c.right);
}

// skip: an object left out (the stroke in progress, drawn live after).
void InkPass(const Note& note, CDC& dc, Point origin, double zoom, const Rect& noteClip, bool markers,
             const DrawObject* skip = nullptr) {
  const PenStyle* last = nullptr;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if ((o->m_pen.marker != 0) != markers || o == skip || !Reaches(*o, noteClip)) continue;
    if (last == nullptr || !SamePen(o->m_pen, *last)) {
      SelectStrokePen(o->m_pen, dc, zoom);
      last = &o->m_pen;
    }
    o->Draw(dc, origin, zoom, o->m_pen.width);
  }
}

// On a DC whose units are several surface pixels (a window at a device
// pixel ratio) the note is drawn at the surface's own resolution: in surface
// pixels, at the zoom times the ratio. Undone by the destructor.
class NativeResolution {
 public:
  NativeResolution(CDC& dc, Point& origin, double& zoom) : m_dc(dc.m_hDC) {
    if (m_dc == nullptr || m_dc->DeviceScale() == 1.0 || m_dc->NativePixels()) {
      m_dc = nullptr;
      return;
    }
    const double s = m_dc->DeviceScale();
    // The same places as the DC maps units to (nearest pixel, halves up).
    const auto map = [s](LONG v) { return static_cast<std::int32_t>(std::floor(v * s + 0.5)); };
    origin = Point{map(origin.x), map(origin.y)};
    zoom *= s;
    m_dc->SetNativePixels(true);
  }
  ~NativeResolution() {
    if (m_dc != nullptr) m_dc->SetNativePixels(false);
  }
  NativeResolution(const NativeResolution&) = delete;
  NativeResolution& operator=(const NativeResolution&) = delete;

 private:
  HDC m_dc;
};

// Lines of smooth ink drawn together on several threads (device_context.h)
// for the time of a drawing; a DC already keeping them is left so.
class SmoothLinesKept {
 public:
  explicit SmoothLinesKept(CDC& dc) : m_dc(dc.m_hDC) {
    if (m_dc == nullptr || m_dc->KeepsSmoothLines()) {
      m_dc = nullptr;
      return;
    }
    m_dc->KeepSmoothLines(true);
  }
  // Draws the kept lines; running out of memory for them is thrown from
  // here, as drawing them one by one would, so an export does not report
  // an image without its ink as written.
  void Draw() {
    HDC dc = m_dc;
    m_dc = nullptr;
    if (dc != nullptr) dc->KeepSmoothLines(false);
  }
  // A drawing left by an exception: the kept lines are left out, since a
  // destructor cannot throw.
  ~SmoothLinesKept() {
    if (m_dc == nullptr) return;
    try {
      m_dc->KeepSmoothLines(false);
    } catch (const std::bad_alloc&) {
    }
  }
  SmoothLinesKept(const SmoothLinesKept&) = delete;
  SmoothLinesKept& operator=(const SmoothLinesKept&) = delete;

 private:
  HDC m_dc;
};

void Render(const Note& note, CDC& dc, Point origin, double zoom, bool fillPaper, const DrawObject* skip) {
  NativeResolution native(dc, origin, zoom);
  RECT clip{};
  dc.GetClipBox(&clip);
  const Rect noteClip = NoteClip(clip, origin, zoom);
  SmoothLinesKept kept(dc);
  // Smooth ink blends with what lies under it, so the old picture must go
  // first: drawn over itself its edges would darken.
  if (fillPaper || note.m_crPaper != 0x00FFFFFF || SmoothInk()) dc.FillSolidRect(&clip, note.m_crPaper);
  InkPass(note, dc, origin, zoom, noteClip, true, skip);
  DrawPaper(dc, note, Rect{clip.left, clip.top, clip.right, clip.bottom}, origin, zoom);
  InkPass(note, dc, origin, zoom, noteClip, false, skip);
  kept.Draw();
}

}  // namespace

void RenderNote(const Note& note, CDC& dc, Point origin, double zoom, bool fillPaper) {
  Render(note, dc, origin, zoom, fillPaper, nullptr);
}

void RenderNoteForExport(const Note& note, CDC& dc, Point origin, double zoom) {
  NativeResolution native(dc, origin, zoom);
  RECT clip{};
  dc.GetClipBox(&clip);
  const Rect noteClip = NoteClip(clip, origin, zoom);
  SmoothLinesKept kept(dc);
  dc.FillSolidRect(&clip, note.m_crPaper);
  InkPass(note, dc, origin, zoom, noteClip, true);
  DrawPaper(dc, note, Rect{clip.left, clip.top, clip.right, clip.bottom}, origin, zoom);
  InkPass(note, dc, origin, zoom, noteClip, false);
  kept.Draw();
}

void DrawStrokeInProgress(const Note& note, CDC& dc, Point origin, double zoom) {
  const DrawObject* o = note.m_pLast;
  if (o == nullptr) return;
  if (SmoothInk() && o->m_pen.marker == 0) {
    // Smooth ink cannot be drawn over itself: the clip box is drawn afresh
    // and the stroke last, as ink is, so that it has the pixels a repaint of
    // the window gives there.
    Render(note, dc, origin, zoom, true, o);
  }
  NativeResolution native(dc, origin, zoom);
  SelectStrokePen(o->m_pen, dc, zoom);
  o->DrawLive(dc, origin, zoom);
}

void DrawSelectionHighlights(const Note& note, CDC& dc, Point origin, double zoom, int distance) {
  RECT clip{};
  dc.GetClipBox(&clip);
  const Rect noteClip = NoteClip(clip, origin, zoom);
  const auto widened = [&noteClip](std::int64_t d) {
    const auto grow = [d](std::int32_t v, int sign) {
      const std::int64_t r = std::int64_t(v) + sign * d;
      return std::int32_t(r < INT32_MIN ? INT32_MIN : r > INT32_MAX ? INT32_MAX : r);
    };
    return Rect{grow(noteClip.left, -1), grow(noteClip.top, -1), grow(noteClip.right, 1), grow(noteClip.bottom, 1)};
  };
  const Rect c = widened(distance);
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (!o->m_bSelected) continue;
    const int d = HighlightDistance(o->m_pen, zoom, distance);
    // A wider outline reaches further from the ink, in note units.
    const bool near = d == distance ? Reaches(*o, c)
                                    : Reaches(*o, widened(std::max<std::int64_t>(distance, std::int64_t(std::ceil(d / zoom)))));
    if (near) o->DrawHighlight(dc, origin, zoom, d);
  }
}

int HighlightDistance(const PenStyle& pen, double zoom, int distance) {
  // The pixel width the pen cache gives the ink at this zoom, as a 64-bit
  // sum so that a huge zoom cannot wrap; far-off outlines are capped.
  const double w = double(pen.width) * zoom + 0.5;
  const std::int64_t width = w > 0 ? (w < double(1 << 24) ? std::int64_t(w) : std::int64_t(1) << 24) : 0;
  const std::int64_t clear = (width + 1) / 2 + kHighlightGap;
  return int(std::max<std::int64_t>(distance, clear));
}

void LayoutSelectionHandles(const Stroke& lasso, double zoom, Point scroll, Rect handles[8]) {
  const int Ld = RoundToInt(lasso.OuterLeft() * zoom) - scroll.x;
  const int Rd = RoundToInt(lasso.OuterRight() * zoom) - scroll.x;
  const int Td = RoundToInt(lasso.OuterTop() * zoom) - scroll.y;
  const int Bd = RoundToInt(lasso.OuterBottom() * zoom) - scroll.y;
  const int Mx = (Ld + Rd - 10) >> 1;
  const int My = (Td + Bd - 10) >> 1;
  const Point corners[8] = {{Ld - 10, Td - 10}, {Mx, Td - 10}, {Rd, Td - 10}, {Rd, My},
                            {Rd, Bd},           {Mx, Bd},      {Ld - 10, Bd}, {Ld - 10, My}};
  for (int i = 0; i < 8; ++i)
    handles[i] = Rect{corners[i].x, corners[i].y, corners[i].x + 10, corners[i].y + 10};
}

void DrawSelectionOverlayOn(CDC& dc, const SelectionOverlay& ov, bool withHighlights, Rect handles[8]) {
  if (ov.selectPen != nullptr) dc.SelectObject(ov.selectPen);
  ov.lasso.Draw(dc, Point{-ov.scroll.x, -ov.scroll.y}, ov.zoom, 1);
  if (!withHighlights) return;
  DrawSelectionHighlights(ov.note, dc, Point{-ov.deviceScroll.x, -ov.deviceScroll.y}, ov.zoom, 5);
  if (!ov.lasso.m_bClosed) return;
  LayoutSelectionHandles(ov.lasso, ov.zoom, ov.scroll, handles);
  HBRUSH brush = CreateSolidBrush(0x00000000);
  if (brush == nullptr) return;
  for (int i = 0; i < 8; ++i) {
    const RECT r{handles[i].left, handles[i].top, handles[i].right, handles[i].bottom};
    dc.FillRect(&r, brush);
  }
  DeleteObject(brush);
}
