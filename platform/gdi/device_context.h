// The object behind an HDC: a surface to draw on (or none), the selected pen,
// brush and bitmap, the current position, the clip box, and the rectangle of
// pixels touched since the owner last looked.
//
// Coordinates are the DC's own; (0, 0) lies at surface pixel `origin`. The clip
// box is the intersection of the base clip (set by whoever made the DC: the
// client area, a paint box, a bitmap's bounds), the selected clip region and
// the surface. The drawing operations are virtual so that a recording DC can
// see every call (recording_dc.h).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel_surface.h"

class SmoothLineBatch;

class CDC;

class DeviceContext {
 public:
  // A DC with nothing to draw on: a memory DC until a bitmap is selected.
  DeviceContext();
  // A DC drawing on a surface owned by someone else (a window surface). The
  // base clip starts as the whole surface.
  explicit DeviceContext(const PixelSurface& surface, POINT origin = {});
  virtual ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Set-up by the owner of the DC.
  void SetSurface(const PixelSurface& surface, POINT origin = {});
  const PixelSurface& Surface() const { return m_surface; }
  POINT SurfaceOrigin() const { return m_origin; }
  void SetBaseClip(const RECT& clip);  // DC coordinates
  RECT BaseClip() const { return m_baseClip; }

  // The touched pixels in surface coordinates, clipped; empty when nothing was
  // drawn. ResetDirtyRect starts a new accumulation.
  RECT DirtyRect() const { return m_dirty; }
  bool IsDirty() const { return m_dirty.left < m_dirty.right && m_dirty.top < m_dirty.bottom; }
  void ResetDirtyRect();

  // The GDI operations (gdi.h and CDC call these).
  virtual HGDIOBJ SelectObject(HGDIOBJ object);
  virtual BOOL MoveTo(int x, int y, POINT* previous);
  virtual BOOL LineTo(int x, int y);
  virtual BOOL Polyline(const POINT* points, int count);
  virtual int FillRect(const RECT& rect, HBRUSH brush);
  virtual void FillSolidRect(const RECT& rect, COLORREF color);
  virtual BOOL BitBlt(int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
  // Copies the region's box (null removes the clip region). Returns the kind
  // of the resulting clip, as GetClipBox does.
  virtual int SelectClipRgn(HRGN region);
  int GetClipBox(RECT* box) const;

  // The region clip currently selected; false when there is none.
  bool ClipRegionBox(RECT* box) const;

  // Surface pixels per DC unit: the device pixel ratio of a window surface
  // (2 on a screen at 200%), 1 by default. Coordinates, clips and pen widths
  // given to the DC are multiplied by it; a compatible DC takes it over.
  void SetDeviceScale(double scale);
  double DeviceScale() const { return m_scale; }
  // While on, the DC's units are surface pixels, so that a drawing made for
  // the surface's own resolution (a note at zoom times the scale) lands
  // unscaled; clips set in DC units keep their place on the surface.
  void SetNativePixels(bool on);
  bool NativePixels() const { return m_bNative; }

  HPEN CurrentPen() const { return m_pen; }
  HBRUSH CurrentBrush() const { return m_brush; }
  HBITMAP CurrentBitmap() const { return m_bitmap; }
  POINT CurrentPosition() const { return m_position; }

  // While on, lines of smooth ink are kept and drawn together, on several
  // threads (smooth_bands.h), before anything else is drawn or the surface
  // changes, and when turned off: a large drawing of many lines takes less
  // time, with the same pixels. The surface and DirtyRect show them once
  // drawn.
  void KeepSmoothLines(bool on);
  bool KeepsSmoothLines() const { return m_bKeepSmooth; }

  // The CDC that CDC::FromHandle hands out for this DC; owned by the DC.
  CDC* Wrapper();

 private:
  void DrawKeptLines();
  // A line of smooth ink in surface pixels, drawn or kept.
  void SmoothLine(const POINT* points, int count, const RECT& clip, int width);
  void UpdateClip();
  void StrokeTo(POINT from, POINT to);
  double Active() const { return m_bNative ? 1.0 : m_scale; }
  // A DC coordinate in surface pixels (before the origin).
  std::int64_t Map(std::int64_t v) const;
  RECT MapOut(const RECT& r) const;  // a box in DC units to the surface pixels it covers

  PixelSurface m_surface;
  POINT m_origin{};
  RECT m_baseClip{};
  bool m_hasRegion = false;
  RECT m_regionBox{};
  RECT m_clip{};   // effective clip, in the DC's current units
  RECT m_clipPx{}; // the same in surface pixels before the origin
  double m_scale = 1.0;
  bool m_bNative = false;
  bool m_bBaseFromSurface = false;
  RECT m_dirty{};  // surface coordinates
  HPEN m_pen;
  HBRUSH m_brush;
  HBITMAP m_bitmap = nullptr;
  POINT m_position{};
  long m_dashPhase = 0;
  bool m_bContinueDash = false;
  bool m_bWholePixelLine = false;  // a LineTo along a row or column
  CDC* m_pWrapper = nullptr;
  bool m_bKeepSmooth = false;
  std::unique_ptr<SmoothLineBatch> m_kept;  // made when first needed
};
