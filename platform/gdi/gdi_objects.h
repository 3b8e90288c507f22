// The objects behind the GDI handles. Code above the platform only holds the
// handles; the engine and the tests look inside.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel_surface.h"

enum class GdiKind { Pen, Brush, Bitmap, Region };

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  GdiKind kind;
  bool stock = false;  // stock objects ignore DeleteObject
};

struct GdiPen : GdiObject {
  GdiPen(int s, int w, COLORREF c) : GdiObject(GdiKind::Pen), style(s), width(w), color(c) {}
  int style;
  int width;  // 0 and 1 both draw one pixel wide
  COLORREF color;
};

struct GdiBrush : GdiObject {
  explicit GdiBrush(COLORREF c, bool hollow = false)
      : GdiObject(GdiKind::Brush), color(c), isNull(hollow) {}
  COLORREF color;
  bool isNull;
};

// A DIB section: the engine owns the pixels.
struct GdiBitmap : GdiObject {
  GdiBitmap() : GdiObject(GdiKind::Bitmap) {}
  PixelSurface surface;
  std::unique_ptr<std::uint8_t[]> storage;
  HDC selectedInto = nullptr;  // a bitmap is selected into one DC at a time
};

// Only rectangular regions exist.
struct GdiRegion : GdiObject {
  explicit GdiRegion(const RECT& r) : GdiObject(GdiKind::Region), box(r) {}
  RECT box;  // normalised; empty when left >= right or top >= bottom
};

// Process-wide counters of created and deleted objects, by kind, so that
// callers can check that a drawing path allocates nothing.
struct GdiCounters {
  long pensCreated = 0;
  long pensDeleted = 0;
  long brushesCreated = 0;
  long brushesDeleted = 0;
  long regionsCreated = 0;
  long regionsDeleted = 0;
  long bitmapsCreated = 0;
  long bitmapsDeleted = 0;
};
GdiCounters& GetGdiCounters();
