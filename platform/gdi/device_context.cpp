/*
 * Draws lines, fills and copies onto a pixel surface through a clip box, and gathers the touched
 * pixels in one dirty rectangle. Coordinates pass through the scale, then the origin, before they
 * reach a rasterizer. Whatever changes the surface, base clip, region or scale ends in UpdateClip,
 * which derives the two clip boxes that drawing and GetClipBox read. Smooth lines may be held back
 * in a batch, so other drawing, and a change of surface, first calls DrawKeptLines to keep the
 * order of painting.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/smooth_bands.h"
#include "platform/gdi/smooth_raster.h"

namespace {

// Right and bottom are exclusive, so boxes that only touch, such as 0..4 and 4..8, share nothing.
// An empty result becomes the zero rectangle.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{};
  return r;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Empty boxes are skipped; otherwise the zero rectangle of a fresh m_dirty would stretch each
// union to (0, 0).
RECT Unite(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

DeviceContext::DeviceContext()
    : m_pen(static_cast<HPEN>(GetStockObject(BLACK_PEN))), m_brush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) {
  UpdateClip();
}

DeviceContext::DeviceContext(const PixelSurface& surface, POINT origin) : DeviceContext() {
  SetSurface(surface, origin);
}

// Kept lines still need the surface, so they are drawn before the bitmap is released. An exception
// leaving a destructor would end the program, hence the catch.
DeviceContext::~DeviceContext() {
  try {
    DrawKeptLines();
  } catch (const std::bad_alloc&) {
    // Lines kept to the end are left out without memory to draw them.
  }
  if (m_bitmap != nullptr) m_bitmap->selectedInto = nullptr;
  if (m_pWrapper != nullptr) {
    // With its handle cleared first, the wrapper's destructor has no DC to delete.
    m_pWrapper->m_hDC = nullptr;
    delete m_pWrapper;
  }
}

void DeviceContext::SetSurface(const PixelSurface& surface, POINT origin) {
  // Lines kept so far belong to the old surface and must reach it before it is replaced.
  DrawKeptLines();
  m_surface = surface;
  m_origin = origin;
  // The base clip follows the new surface again, so a SetBaseClip meant for it has to come after
  // this call.
  m_bBaseFromSurface = true;
  UpdateClip();
}

void DeviceContext::SetBaseClip(const RECT& clip) {
  m_baseClip = clip;
  m_bBaseFromSurface = false;
  UpdateClip();
}

void DeviceContext::SetDeviceScale(double scale) {
  // Zero, negative and NaN scales all fail the comparison and fall back to 1.
  m_scale = scale > 0.0 ? scale : 1.0;
  UpdateClip();
}

// The pixel clip stays where it was, because MapOut uses m_scale even in native mode; only the
// units of m_clip change.
void DeviceContext::SetNativePixels(bool on) {
  m_bNative = on;
  UpdateClip();
}

std::int64_t DeviceContext::Map(std::int64_t v) const {
  const double s = Active();
  if (s == 1.0) return v;
  // Rounds halves upwards. At scale 1.5, units 0, 1 and 2 map to 0, 2 and 3, so neighbouring boxes
  // share an edge without gap or overlap.
  return static_cast<std::int64_t>(std::floor(static_cast<double>(v) * s + 0.5));
}

// Rounds outwards so that a partly covered pixel stays inside: at scale 1.5 the span 1..3 becomes
// 1..5.
RECT DeviceContext::MapOut(const RECT& r) const {
  const double s = m_scale;
  if (s == 1.0) return r;
  return RECT{static_cast<LONG>(std::floor(r.left * s)), static_cast<LONG>(std::floor(r.top * s)),
              static_cast<LONG>(std::ceil(r.right * s)), static_cast<LONG>(std::ceil(r.bottom * s))};
}

void DeviceContext::UpdateClip() {
  // Clips are kept in DC units and met in surface pixels.
  const RECT bounds{-m_origin.x, -m_origin.y, m_surface.width - m_origin.x, m_surface.height - m_origin.y};
  // Without a surface the bounds are empty, so a DC that has neither a bitmap nor a base clip of
  // its own gets an empty clip.
  RECT c = m_bBaseFromSurface ? bounds : MapOut(m_baseClip);
  if (m_hasRegion) c = Intersect(c, MapOut(m_regionBox));
  if (!m_surface.IsEmpty()) c = Intersect(c, bounds);
  m_clipPx = Empty(c) ? RECT{} : c;
  if (Active() == 1.0 || Empty(m_clipPx)) {
    m_clip = m_clipPx;
    return;
  }
  // In DC units, every unit that reaches into it: drawing there is still cut
  // at the pixels.
  const double s = m_scale;
  // At scale 2, pixels 1..5 become units 0..3, since units 0 and 2 are each partly inside.
  m_clip = RECT{static_cast<LONG>(std::floor(m_clipPx.left / s)), static_cast<LONG>(std::floor(m_clipPx.top / s)),
                static_cast<LONG>(std::ceil(m_clipPx.right / s)), static_cast<LONG>(std::ceil(m_clipPx.bottom / s))};
}

void DeviceContext::ResetDirtyRect() { m_dirty = RECT{}; }

void DeviceContext::KeepSmoothLines(bool on) {
  m_bKeepSmooth = on;
  if (!on) DrawKeptLines();
}

void DeviceContext::DrawKeptLines() {
  if (m_kept == nullptr || m_kept->Empty()) return;
  // The pixels of kept lines join the dirty rectangle only here, not when the lines were added.
  m_dirty = Unite(m_dirty, m_kept->Draw(SmoothDrawingThreads()));
}

CDC* DeviceContext::Wrapper() {
  if (m_pWrapper == nullptr) {
    m_pWrapper = new CDC();
    m_pWrapper->m_hDC = this;
    // Marks the wrapper as owned by this DC, so that its destructor leaves the DC alone.
    m_pWrapper->m_bTemporary = true;
  }
  return m_pWrapper;
}

int DeviceContext::GetClipBox(RECT* box) const {
  if (box != nullptr) *box = m_clip;
  return Empty(m_clip) ? NULLREGION : SIMPLEREGION;
}

bool DeviceContext::ClipRegionBox(RECT* box) const {
  if (m_hasRegion && box != nullptr) *box = m_regionBox;
  return m_hasRegion;
}

int DeviceContext::SelectClipRgn(HRGN region) {
  m_hasRegion = region != nullptr;
  // The box is copied, so the region may be changed or deleted afterwards without affecting the
  // clip.
  if (region != nullptr) m_regionBox = region->box;
  UpdateClip();
  return Empty(m_clip) ? NULLREGION : SIMPLEREGION;
}

HGDIOBJ DeviceContext::SelectObject(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  switch (object->kind) {
    case GdiKind::Pen: {
      HGDIOBJ old = m_pen;
      m_pen = static_cast<HPEN>(object);
      return old;
    }
    case GdiKind::Brush: {
      HGDIOBJ old = m_brush;
      m_brush = static_cast<HBRUSH>(object);
      return old;
    }
    case GdiKind::Bitmap: {
      auto* bitmap = static_cast<HBITMAP>(object);
      // A bitmap belongs to one DC at a time; null tells the caller that nothing was selected.
      if (bitmap->selectedInto != nullptr && bitmap->selectedInto != this) return nullptr;
      HGDIOBJ old = m_bitmap;
      // Cleared before the new link is set, so that selecting the same bitmap again leaves it
      // marked as selected.
      if (m_bitmap != nullptr) m_bitmap->selectedInto = nullptr;
      m_bitmap = bitmap;
      bitmap->selectedInto = this;
      // Also puts the origin back to (0, 0) and makes the bitmap's bounds the base clip.
      SetSurface(bitmap->surface);
      return old;
    }
    case GdiKind::Region:
      SelectClipRgn(static_cast<HRGN>(object));
      return nullptr;
  }
  return nullptr;
}

BOOL DeviceContext::MoveTo(int x, int y, POINT* previous) {
  if (previous != nullptr) *previous = m_position;
  m_position = POINT{x, y};
  // A new path starts its dashes from the beginning.
  m_dashPhase = 0;
  return TRUE;
}

BOOL DeviceContext::LineTo(int x, int y) {
  StrokeTo(m_position, POINT{x, y});
  m_position = POINT{x, y};
  return TRUE;
}

BOOL DeviceContext::Polyline(const POINT* points, int count) {
  if (points == nullptr || count < 2) return FALSE;
  // Having nothing to paint counts as success; only bad arguments return FALSE.
  if (m_pen == nullptr || m_pen->style == PS_NULL || m_surface.IsEmpty() || Empty(m_clipPx)) return TRUE;
  // m_clipPx is relative to the origin, while the rasterizers expect surface pixels.
  const RECT clip{m_clipPx.left + m_origin.x, m_clipPx.top + m_origin.y, m_clipPx.right + m_origin.x,
                  m_clipPx.bottom + m_origin.y};
  if (Active() != 1.0) {
    // Points and the pen's width in surface pixels; a one-pixel pen becomes
    // a line as many pixels wide as one unit is.
    std::vector<POINT> scaled(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      scaled[static_cast<size_t>(i)] = POINT{static_cast<LONG>(Map(points[i].x)), static_cast<LONG>(Map(points[i].y))};
    // A dashed pen keeps its one-pixel dashes.
    const int width = m_pen->style == PS_DASH ? 1 : std::max(1, static_cast<int>(std::lround(std::max(m_pen->width, 1) * Active())));
    // The width is rounded: a one-unit pen is 3 pixels wide at scale 2.5 but still 1 at 1.25.
    const bool wide = width > 1;
    // Smooth ink is for solid pens, and a LineTo along a row or column is left to the aliased
    // rasterizer.
    if (m_pen->style == PS_SOLID && SmoothInk() && !m_bWholePixelLine) {
      SmoothLine(scaled.data(), count, clip, width);
      return TRUE;
    }
    // Earlier smooth lines have to lie beneath this one, so they are drawn first.
    DrawKeptLines();
    Rasterizer r(m_surface, clip, m_pen->color);
    long phase = m_bContinueDash ? m_dashPhase : 0;
    r.Polyline(scaled.data(), count, m_origin.x, m_origin.y, width,
               !wide && m_pen->style == PS_DASH ? &phase : nullptr);
    // Stored only for LineTo, so a separate Polyline does not disturb the dashes of a path in
    // progress.
    if (m_bContinueDash && !wide) m_dashPhase = phase;
    m_dirty = Unite(m_dirty, r.Touched());
    return TRUE;
  }
  if (m_pen->style == PS_SOLID && SmoothInk() && !m_bWholePixelLine) {
    SmoothLine(points, count, clip, m_pen->width);
    return TRUE;
  }
  DrawKeptLines();
  Rasterizer r(m_surface, clip, m_pen->color);
  if (m_pen->width <= 1) {
    // A Polyline starts its dash pattern afresh; LineTo continues it from
    // the previous LineTo, so a path of short lines still shows dashes.
    long phase = m_bContinueDash ? m_dashPhase : 0;
    r.Polyline(points, count, m_origin.x, m_origin.y, 1, m_pen->style == PS_DASH ? &phase : nullptr);
    if (m_bContinueDash) m_dashPhase = phase;
  } else {
    // Pens wider than one pixel get no dash phase at scale 1, whatever their style.
    r.Polyline(points, count, m_origin.x, m_origin.y, m_pen->width, nullptr);
  }
  m_dirty = Unite(m_dirty, r.Touched());
  return TRUE;
}

void DeviceContext::SmoothLine(const POINT* points, int count, const RECT& clip, int width) {
  // The clip, colour and origin of this moment go with the line, as the DC's own may differ by the
  // time the batch is drawn. The dirty rectangle waits until then.
  if (m_bKeepSmooth) {
    if (m_kept == nullptr) m_kept = std::make_unique<SmoothLineBatch>();
    m_kept->Add(m_surface, clip, m_pen->color, points, count, m_origin.x, m_origin.y, width);
    return;
  }
  SmoothRasterizer smooth(m_surface, clip, m_pen->color);
  smooth.Polyline(points, count, m_origin.x, m_origin.y, width);
  m_dirty = Unite(m_dirty, smooth.Touched());
}

// Draws one LineTo segment as a two-point Polyline, with flags that continue the dashes and mark
// rows and columns. The flags hold for this call only.
void DeviceContext::StrokeTo(POINT from, POINT to) {
  const POINT pts[2] = {from, to};
  m_bContinueDash = true;
  m_bWholePixelLine = from.x == to.x || from.y == to.y;
  // The qualified name bypasses overrides, so a derived DC does not see a LineTo as a Polyline
  // too.
  DeviceContext::Polyline(pts, 2);
  m_bContinueDash = false;
  m_bWholePixelLine = false;
}

int DeviceContext::FillRect(const RECT& rect, HBRUSH brush) {
  if (brush == nullptr) return FALSE;
  // A null brush paints nothing, yet the call succeeds.
  if (brush->isNull || m_surface.IsEmpty()) return TRUE;
  DrawKeptLines();
  const RECT clip{m_clipPx.left + m_origin.x, m_clipPx.top + m_origin.y, m_clipPx.right + m_origin.x,
                  m_clipPx.bottom + m_origin.y};
  Rasterizer r(m_surface, clip, brush->color);
  // Each edge is mapped by itself rather than as position plus size, so adjoining fills meet
  // exactly at fractional scales.
  r.Fill(Map(rect.left) + m_origin.x, Map(rect.top) + m_origin.y, Map(rect.right) + m_origin.x,
         Map(rect.bottom) + m_origin.y);
  m_dirty = Unite(m_dirty, r.Touched());
  return TRUE;
}

void DeviceContext::FillSolidRect(const RECT& rect, COLORREF color) {
  // The top byte is not part of the colour. The temporary brush is never selected, so the current
  // one stays in place.
  GdiBrush brush(color & 0x00FFFFFF);
  DeviceContext::FillRect(rect, &brush);
}

BOOL DeviceContext::BitBlt(int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  if (rop != SRCCOPY || source == nullptr) return FALSE;
  DrawKeptLines();
  // The source may hold lines back as well, and they must be in its pixels before these are read.
  source->DrawKeptLines();
  const PixelSurface& src = source->m_surface;
  if (src.IsEmpty() || m_surface.IsEmpty() || width <= 0 || height <= 0) return TRUE;
  // Destination rectangle in surface pixels, limited by the clip and by the
  // source's surface.
  // Both sides in surface pixels: the box as the destination maps it, the
  // source's corner as the source does.
  const std::int64_t dx0 = Map(x) + m_origin.x, dy0 = Map(y) + m_origin.y;
  // Only the corner is mapped; from there pixels are copied one to one, without stretching. The
  // 64-bit sums keep large coordinates from overflowing.
  const std::int64_t s0x = source->Map(sx) + source->m_origin.x, s0y = source->Map(sy) + source->m_origin.y;
  std::int64_t l = std::max<std::int64_t>(dx0, std::int64_t(m_clipPx.left) + m_origin.x);
  std::int64_t t = std::max<std::int64_t>(dy0, std::int64_t(m_clipPx.top) + m_origin.y);
  std::int64_t r = std::min<std::int64_t>(Map(std::int64_t(x) + width) + m_origin.x, std::int64_t(m_clipPx.right) + m_origin.x);
  std::int64_t b = std::min<std::int64_t>(Map(std::int64_t(y) + height) + m_origin.y, std::int64_t(m_clipPx.bottom) + m_origin.y);
  // Keeps the source column at or above 0. With dx0 10 and s0x -3, copying starts at column 13,
  // which reads source column 0; a source 5 wide then ends it at 18.
  l = std::max(l, dx0 - s0x);
  t = std::max(t, dy0 - s0y);
  r = std::min(r, dx0 - s0x + src.width);
  b = std::min(b, dy0 - s0y + src.height);
  // The surface bounds are applied once more, because the rows below are written through raw
  // pointers with no further check.
  l = std::max<std::int64_t>(l, 0);
  t = std::max<std::int64_t>(t, 0);
  r = std::min<std::int64_t>(r, m_surface.width);
  b = std::min<std::int64_t>(b, m_surface.height);
  if (l >= r || t >= b) return TRUE;
  const int n = static_cast<int>(r - l);
  for (std::int64_t row = t; row < b; ++row) {
    const int srow = static_cast<int>(row - dy0 + s0y);
    // Undoes the shift for the clipped left edge: l 13, dx0 10 and s0x -3 give column 0.
    const int scol = static_cast<int>(l - dx0 + s0x);
    const std::uint8_t* sp = src.Row(srow);
    std::uint8_t* dp = m_surface.Row(static_cast<int>(row));
    const bool s16 = src.format == PixelFormat::Rgb565BottomUp;
    const bool d16 = m_surface.format == PixelFormat::Rgb565BottomUp;
    // Mixed formats are converted pixel by pixel; equal formats are copied unchanged.
    if (s16 && !d16) {
      WidenRow565(reinterpret_cast<const std::uint16_t*>(sp) + scol, reinterpret_cast<std::uint32_t*>(dp) + l, n);
    } else if (!s16 && d16) {
      const auto* s = reinterpret_cast<const std::uint32_t*>(sp) + scol;
      auto* d = reinterpret_cast<std::uint16_t*>(dp) + l;
      for (int i = 0; i < n; ++i) d[i] = ColorTo565(XrgbToColor(s[i]));
    } else if (s16) {
      std::copy_n(reinterpret_cast<const std::uint16_t*>(sp) + scol, n, reinterpret_cast<std::uint16_t*>(dp) + l);
    } else {
      std::copy_n(reinterpret_cast<const std::uint32_t*>(sp) + scol, n, reinterpret_cast<std::uint32_t*>(dp) + l);
    }
  }
  // The box is already clipped and in surface pixels, so it joins the dirty rectangle as it is.
  m_dirty = Unite(m_dirty, RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)});
  return TRUE;
}
