// Creation and deletion of pens, brushes, regions and DIB sections.
#include <new>

#include "platform/gdi/gdi.h"

GdiCounters& GetGdiCounters() {
  static GdiCounters counters;
  return counters;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) return nullptr;
  // A negative width becomes 0, which draws as wide as 1, and the mask clears the top byte:
  // 0x12345678 is stored as 0x00345678.
  HPEN pen = new (std::nothrow) GdiPen(style, width < 0 ? 0 : width, color & 0x00FFFFFF);
  if (pen != nullptr) ++GetGdiCounters().pensCreated;
  return pen;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  HBRUSH brush = new (std::nothrow) GdiBrush(color & 0x00FFFFFF);
  if (brush != nullptr) ++GetGdiCounters().brushesCreated;
  return brush;
}

// Corners may come in either order: (10, 5, 2, 8) is stored as 2, 5, 10, 8. Equal edges give an
// empty region, still an object to delete.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  RECT r{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
         top < bottom ? bottom : top};
  HRGN region = new (std::nothrow) GdiRegion(r);
  if (region != nullptr) ++GetGdiCounters().regionsCreated;
  return region;
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HGDIOBJ GetStockObject(int which) {
  static GdiBrush white(0x00FFFFFF), black(0x00000000), hollow(0, true);
  static GdiPen whitePen(PS_SOLID, 0, 0x00FFFFFF), blackPen(PS_SOLID, 0, 0), nullPen(PS_NULL, 0, 0);
  // Runs once, on the first call. These objects are statics that were never allocated with new, so
  // the mark is what keeps DeleteObject from deleting them.
  static bool marked = [] {
    for (GdiObject* o : std::initializer_list<GdiObject*>{&white, &black, &hollow, &whitePen, &blackPen, &nullPen})
      o->stock = true;
    return true;
  }();
  (void)marked;
  switch (which) {
    case WHITE_BRUSH: return &white;
    case BLACK_BRUSH: return &black;
    case NULL_BRUSH: return &hollow;
    case WHITE_PEN: return &whitePen;
    case BLACK_PEN: return &blackPen;
    case NULL_PEN: return &nullPen;
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  if (object == nullptr) return FALSE;
  if (object->stock) return TRUE;
  GdiCounters& c = GetGdiCounters();
  switch (object->kind) {
    case GdiKind::Pen: ++c.pensDeleted; break;
    case GdiKind::Brush: ++c.brushesDeleted; break;
    case GdiKind::Region: ++c.regionsDeleted; break;
    case GdiKind::Bitmap:
      // A bitmap still selected into a DC is refused before it is counted, so the caller keeps it
      // and can delete it once selectedInto is null again.
      if (static_cast<GdiBitmap*>(object)->selectedInto != nullptr) return FALSE;
      ++c.bitmapsDeleted;
      break;
  }
  delete object;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared first so that every failure below leaves the caller a null pointer.
  if (bits != nullptr) *bits = nullptr;
  if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || h.biPlanes != 1 || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  if (h.biBitCount != 16 && h.biBitCount != 32) return nullptr;
  const bool bottomUp = h.biHeight > 0;
  // 16-bit sections are bottom-up, 32-bit ones top-down (negative height).
  if ((h.biBitCount == 16) != bottomUp) return nullptr;
  // Widened before the sign change, because negating the lowest 32-bit height would overflow.
  const long long height = bottomUp ? h.biHeight : -static_cast<long long>(h.biHeight);
  // With 3 pixels of 16 bits a row holds 6 bytes, and (6 + 3) / 4 * 4 makes the stride 8.
  const int bytes = h.biBitCount / 8;
  // Rows are padded to 4 bytes as DIBs are.
  const long long stride = (static_cast<long long>(h.biWidth) * bytes + 3) / 4 * 4;
  // With both sides at most 65536, the largest stride is 262144 bytes, so the casts to int below
  // lose nothing.
  if (height > (1LL << 16) || h.biWidth > (1 << 16)) return nullptr;
  auto* bitmap = new (std::nothrow) GdiBitmap();
  if (bitmap == nullptr) return nullptr;
  bitmap->storage.reset(new (std::nothrow) std::uint8_t[static_cast<size_t>(stride * height)]());
  if (!bitmap->storage) {
    delete bitmap;
    return nullptr;
  }
  bitmap->surface.bits = bitmap->storage.get();
  bitmap->surface.width = h.biWidth;
  bitmap->surface.height = static_cast<int>(height);
  bitmap->surface.stride = static_cast<int>(stride);
  bitmap->surface.format = h.biBitCount == 16 ? PixelFormat::Rgb565BottomUp : PixelFormat::Xrgb32;
  ++GetGdiCounters().bitmapsCreated;
  // Points into the bitmap's own storage, so it is valid only until DeleteObject.
  if (bits != nullptr) *bits = bitmap->surface.bits;
  return bitmap;
}
