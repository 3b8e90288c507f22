// A device context that keeps a list of the calls it receives, so tests can
// check exact drawing sequences. With a surface it also draws them.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/device_context.h"

// Scoped, so that the names of the calls do not hide the GDI functions.
enum class GdiOp {
  MoveTo,         // points[0]
  LineTo,         // points[0]
  Polyline,       // points
  SelectPen,      // penStyle, penWidth, color, object
  SelectBrush,    // color, object
  SelectBitmap,   // object
  SelectClipRgn,  // rect (the region's box), hasRect false for none
  FillRect,       // rect, color of the brush
  FillSolidRect,  // rect, color
  BitBlt,         // rect (destination), points[0] = source position
};

struct GdiCall {
  using Kind = GdiOp;
  Kind kind = GdiOp::MoveTo;
  std::vector<POINT> points;
  int penStyle = 0;
  int penWidth = 0;
  COLORREF color = 0;
  RECT rect{};
  bool hasRect = false;
  HGDIOBJ object = nullptr;
};

// One line per call, e.g. "LineTo 3,4" or "SelectPen solid 2 0x00ff8000".
std::string Describe(const GdiCall& call);
std::string Describe(const std::vector<GdiCall>& calls);

class RecordingDC : public DeviceContext {
 public:
  // Without a surface: records only; the clip box is the given rectangle.
  explicit RecordingDC(const RECT& clip = RECT{0, 0, 480, 640});
  explicit RecordingDC(const PixelSurface& surface);
  ~RecordingDC() override;

  HGDIOBJ SelectObject(HGDIOBJ object) override;
  BOOL MoveTo(int x, int y, POINT* previous) override;
  BOOL LineTo(int x, int y) override;
  BOOL Polyline(const POINT* points, int count) override;
  int FillRect(const RECT& rect, HBRUSH brush) override;
  void FillSolidRect(const RECT& rect, COLORREF color) override;
  BOOL BitBlt(int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) override;
  int SelectClipRgn(HRGN region) override;

  // The framework-style object to hand to drawing code.
  CDC& Dc() { return *Wrapper(); }
  // Calls of one kind, in order.
  std::vector<GdiCall> CallsOf(GdiCall::Kind kind) const;
  void Clear() { calls.clear(); }

  std::vector<GdiCall> calls;
};
