// A loaded note exported as PNG at the zoom the note keeps (any 16.16 value
// a file can hold). Outside the export's limits it must refuse with a
// reason; inside them the file must decode to exactly the image that is
// drawn for the note at that zoom.
#include <png.h>

#include <cmath>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_target.h"
#include "fuzz/targets/note_bytes.h"
#include "platform/gdi/cdc.h"
#include "render/png_export.h"

namespace {

constexpr int kMaxSide = 16384;  // the export's limit per side
// Larger images are within the limits, but drawing and decoding them would
// slow the fuzzer to a crawl; their size is still checked.
constexpr long long kPixelBudget = 1 << 18;

struct Reference {
  CDC dc;
  HBITMAP bitmap = nullptr;
  ~Reference() {
    dc.DeleteDC();
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
};

struct DecodedPng {
  png_image image{};
  std::vector<png_byte> rgb;
  ~DecodedPng() { png_image_free(&image); }
};

bool Decode(const std::vector<std::uint8_t>& file, DecodedPng& out) {
  out.image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&out.image, file.data(), file.size())) return false;
  out.image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(out.image));
  return png_image_finish_read(&out.image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

}  // namespace

void FuzzPng(const std::uint8_t* data, std::size_t size) {
  Note note;
  LoadNoteBytes(note, data, size);
  const double zoom = note.m_dViewZoom;
  std::vector<std::uint8_t> file;
  std::string error;
  int width = 0, height = 0;
  if (!(zoom > 0.0) || !std::isfinite(zoom) || !NoteImageSize(note, zoom, width, height)) {
    FuzzCheck(!EncodeNotePng(note, zoom, file, error), "an image beyond the limits was made");
    FuzzCheck(!error.empty() && file.empty(), "a refused image gives no reason or leaves bytes");
    return;
  }
  FuzzCheck(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide,
            "the image size is outside the export's limits");
  if (static_cast<long long>(width) * height > kPixelBudget) return;
  if (!EncodeNotePng(note, zoom, file, error)) FuzzFail("a note within the limits does not export: " + error);

  DecodedPng png;
  FuzzCheck(Decode(file, png), "the PNG does not decode");
  FuzzCheck(int(png.image.width) == width && int(png.image.height) == height, "the PNG has the wrong size");

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  Reference reference;
  reference.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  FuzzCheck(reference.bitmap != nullptr && reference.dc.CreateCompatibleDC(nullptr), "no reference bitmap");
  reference.dc.SelectObject(reference.bitmap);
  DrawNoteImage(note, reference.dc, zoom);
  const PixelSurface& drawn = reference.bitmap->surface;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const png_byte* p = &png.rgb[(std::size_t(y) * width + x) * 3];
      const Color c = Color(p[0]) | (Color(p[1]) << 8) | (Color(p[2]) << 16);
      if (c != ReadPixel(drawn, x, y))
        FuzzFail("the PNG differs from the drawing at " + std::to_string(x) + ", " + std::to_string(y));
    }
  }
}
