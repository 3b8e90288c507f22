// A top-down 32-bit picture with a DC drawing on it, for the exports.
#pragma once

#include "platform/gdi/cdc.h"

// Frees the bitmap after the DC that holds it, however the drawing ends.
struct ImageDC {
  CDC dc;
  HBITMAP bitmap = nullptr;

  ImageDC() = default;
  ImageDC(const ImageDC&) = delete;
  ImageDC& operator=(const ImageDC&) = delete;
  ~ImageDC() {
    dc.DeleteDC();
    if (bitmap != nullptr) DeleteObject(bitmap);
  }

  // Makes the picture and selects it into the DC; false when there is no
  // memory for it.
  bool Create(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (bitmap == nullptr || !dc.CreateCompatibleDC(nullptr)) return false;
    dc.SelectObject(bitmap);
    return true;
  }
};
