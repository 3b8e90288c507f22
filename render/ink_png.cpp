#include "render/ink_png.h"

#include <algorithm>

#include "platform/gdi/cdc.h"
#include "platform/gdi/png_writer.h"
#include "render/image_dc.h"
#include "render/note_render.h"
#include "render/png_export.h"

namespace {

// About 64 MB for each of the two pictures; a larger selection goes to the
// clipboard in its other forms only.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

// The ink drawn alone on one colour of paper.
bool DrawOn(Note& note, COLORREF paper, int width, int height, ImageDC& image) {
  if (!image.Create(width, height)) return false;
  note.m_crPaper = paper;
  RenderNote(note, image.dc, Point{0, 0}, 1.0, true);
  return true;
}

// Puts the paper back however the drawing ends.
struct PaperKept {
  Note& note;
  PaperKind kind = note.m_nPaper;
  Color colour = note.m_crPaper;
  ~PaperKept() {
    note.m_nPaper = kind;
    note.m_crPaper = colour;
  }
};

}  // namespace

bool EncodeInkPng(Note& note, std::vector<std::uint8_t>& out, std::string& error) {
  int width = 0, height = 0;
  if (!NoteImageSize(note, 1.0, width, height) || static_cast<long long>(width) * height > kMaxPixels) {
    error = "the image would be too large";
    return false;
  }
  const PaperKept kept{note};
  note.m_nPaper = 0;
  ImageDC white, black;
  if (!DrawOn(note, 0x00FFFFFF, width, height, white) || !DrawOn(note, 0x00000000, width, height, black)) {
    error = "out of memory";
    return false;
  }
  // The same ink over white and over black tells its opacity: a pixel that
  // stays the same is opaque ink, one that follows the ground is none.
  const PixelSurface& w = white.bitmap->surface;
  const PixelSurface& b = black.bitmap->surface;
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++i) {
      const std::uint32_t on = ReadPixel(w, x, y), off = ReadPixel(b, x, y);
      int alpha = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int cw = int((on >> shift) & 0xFF), cb = int((off >> shift) & 0xFF);
        alpha = std::max(alpha, 255 - std::max(cw - cb, 0));
      }
      if (alpha == 0) {
        argb[i] = 0x00FFFFFFu;
        continue;
      }
      // Over black the pixel is the ink times its opacity.
      std::uint32_t pixel = std::uint32_t(alpha) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const int cb = int((off >> shift) & 0xFF);
        // COLORREF 0x00BBGGRR to 0xAARRGGBB: red goes up, blue comes down.
        const int outShift = 16 - shift;
        pixel |= std::uint32_t(std::min(255, (cb * 255 + alpha / 2) / alpha)) << outShift;
      }
      argb[i] = pixel;
    }
  }
  return EncodePngWithAlpha(width, height, argb.data(), out, error);
}
