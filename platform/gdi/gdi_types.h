// Handles and constants of the drawing interface, in the shapes Windows-style
// code expects. The objects behind the handles are ours (gdi_objects.h).
#pragma once

#include <cstdint>

#include "platform/core/types.h"

class DeviceContext;
struct GdiObject;
struct GdiPen;
struct GdiBrush;
struct GdiBitmap;
struct GdiRegion;

using HDC = DeviceContext*;
using HGDIOBJ = GdiObject*;
using HPEN = GdiPen*;
using HBRUSH = GdiBrush*;
using HBITMAP = GdiBitmap*;
using HRGN = GdiRegion*;
using HANDLE = void*;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_NULL = 5;

// Raster operation of BitBlt; only plain copying is offered.
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Colour table usage and compression of CreateDIBSection.
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD BI_RGB = 0;

// Results of GetClipBox and SelectClipRgn.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// The kind of object GetCurrentObject returns, and what GetObject tells of
// a pen.
inline constexpr UINT OBJ_PEN = 1;
struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth{};  // the width in x; y is unused
  COLORREF lopnColor = 0;
};

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;

struct BITMAPINFOHEADER {
  DWORD biSize = 0;
  LONG biWidth = 0;
  LONG biHeight = 0;  // positive: rows stored bottom-up
  WORD biPlanes = 0;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
