/*
 * Turns drawing calls into a list of GdiCall records while still letting DeviceContext carry them
 * out. An override fills a record from its arguments, appends it to calls and then forwards the
 * same arguments to the base method, whose result it returns. The Describe functions turn records
 * into text, reading just the fields that matter for the kind of call. Records stay in call order.
 */
#include "platform/gdi/recording_dc.h"

#include <cstdio>

#include "platform/gdi/gdi_objects.h"

namespace {

GdiCall Make(GdiCall::Kind k) {
  GdiCall c;
  c.kind = k;
  return c;
}

std::string Pt(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string Rc(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The longest text is 0x and eight digits, ten characters and a terminator, so 16 bytes are
// enough.
std::string Hex(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", c);
  return buf;
}

}  // namespace

// For a kind with a position, at(0) throws std::out_of_range if a hand-made record has no point;
// the overrides below store one.
std::string Describe(const GdiCall& c) {
  switch (c.kind) {
    case GdiOp::MoveTo: return "MoveTo " + Pt(c.points.at(0));
    case GdiOp::LineTo: return "LineTo " + Pt(c.points.at(0));
    // The count comes first, so two points read "Polyline 2 1,2 3,4" and an empty line reads
    // "Polyline 0".
    case GdiOp::Polyline: {
      std::string s = "Polyline " + std::to_string(c.points.size());
      for (POINT p : c.points) s += " " + Pt(p);
      return s;
    }
    // A style other than PS_DASH and PS_NULL is shown as solid.
    case GdiOp::SelectPen:
      return std::string("SelectPen ") + (c.penStyle == PS_DASH ? "dash " : c.penStyle == PS_NULL ? "null " : "solid ") +
             std::to_string(c.penWidth) + " " + Hex(c.color);
    case GdiOp::SelectBrush: return "SelectBrush " + Hex(c.color);
    case GdiOp::SelectBitmap: return "SelectBitmap";
    case GdiOp::SelectClipRgn: return "SelectClipRgn " + (c.hasRect ? Rc(c.rect) : std::string("none"));
    case GdiOp::FillRect: return "FillRect " + Rc(c.rect) + " " + Hex(c.color);
    case GdiOp::FillSolidRect: return "FillSolidRect " + Rc(c.rect) + " " + Hex(c.color);
    case GdiOp::BitBlt: return "BitBlt " + Rc(c.rect) + " from " + Pt(c.points.at(0));
  }
  return "?";
}

std::string Describe(const std::vector<GdiCall>& calls) {
  std::string s;
  for (const GdiCall& c : calls) s += Describe(c) + "\n";
  return s;
}

RecordingDC::RecordingDC(const RECT& clip) { SetBaseClip(clip); }

RecordingDC::RecordingDC(const PixelSurface& surface) : DeviceContext(surface) {}

RecordingDC::~RecordingDC() = default;

HGDIOBJ RecordingDC::SelectObject(HGDIOBJ object) {
  // Selecting null leaves no record, yet the base class still receives it.
  if (object != nullptr) {
    GdiCall c;
    c.object = object;
    switch (object->kind) {
      case GdiKind::Pen: {
        const auto* p = static_cast<const GdiPen*>(object);
        c.kind = GdiOp::SelectPen;
        c.penStyle = p->style;
        c.penWidth = p->width;
        c.color = p->color;
        break;
      }
      case GdiKind::Brush:
        c.kind = GdiOp::SelectBrush;
        c.color = static_cast<const GdiBrush*>(object)->color;
        break;
      case GdiKind::Bitmap: c.kind = GdiOp::SelectBitmap; break;
      case GdiKind::Region:
        c.kind = GdiOp::SelectClipRgn;
        c.rect = static_cast<const GdiRegion*>(object)->box;
        c.hasRect = true;
        break;
    }
    calls.push_back(c);
  }
  return DeviceContext::SelectObject(object);
}

BOOL RecordingDC::MoveTo(int x, int y, POINT* previous) {
  GdiCall c = Make(GdiOp::MoveTo);
  c.points.push_back(POINT{x, y});
  calls.push_back(c);
  return DeviceContext::MoveTo(x, y, previous);
}

BOOL RecordingDC::LineTo(int x, int y) {
  GdiCall c = Make(GdiOp::LineTo);
  c.points.push_back(POINT{x, y});
  calls.push_back(c);
  return DeviceContext::LineTo(x, y);
}

BOOL RecordingDC::Polyline(const POINT* points, int count) {
  GdiCall c = Make(GdiOp::Polyline);
  // A null array or a count below one is recorded as a polyline without points; the base class
  // gets the arguments unchanged.
  if (points != nullptr && count > 0) c.points.assign(points, points + count);
  calls.push_back(c);
  return DeviceContext::Polyline(points, count);
}

int RecordingDC::FillRect(const RECT& rect, HBRUSH brush) {
  GdiCall c = Make(GdiOp::FillRect);
  c.rect = rect;
  c.hasRect = true;
  c.object = brush;
  // Without a brush the color stays 0.
  if (brush != nullptr) c.color = brush->color;
  calls.push_back(c);
  return DeviceContext::FillRect(rect, brush);
}

void RecordingDC::FillSolidRect(const RECT& rect, COLORREF color) {
  GdiCall c = Make(GdiOp::FillSolidRect);
  c.rect = rect;
  c.hasRect = true;
  c.color = color;
  calls.push_back(c);
  DeviceContext::FillSolidRect(rect, color);
}

BOOL RecordingDC::BitBlt(int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  GdiCall c = Make(GdiOp::BitBlt);
  // Stored as corners: x 10, y 20, width 30 and height 40 give 10,20,40,60. The source context and
  // rop are not recorded.
  c.rect = RECT{x, y, x + width, y + height};
  c.hasRect = true;
  c.points.push_back(POINT{sx, sy});
  calls.push_back(c);
  return DeviceContext::BitBlt(x, y, width, height, source, sx, sy, rop);
}

int RecordingDC::SelectClipRgn(HRGN region) {
  GdiCall c = Make(GdiOp::SelectClipRgn);
  // hasRect tells a null region, described as "none", from a region whose box is empty.
  if (region != nullptr) {
    c.rect = region->box;
    c.hasRect = true;
  }
  calls.push_back(c);
  return DeviceContext::SelectClipRgn(region);
}

std::vector<GdiCall> RecordingDC::CallsOf(GdiCall::Kind kind) const {
  std::vector<GdiCall> out;
  for (const GdiCall& c : calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}
