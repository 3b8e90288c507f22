#include "platform/gdi/png_writer.h"

#include <png.h>

#include <csetjmp>

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) *error = message != nullptr ? message : "PNG encoding failed";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Where the rows come from: a pixel surface (RGB) or straight 0xAARRGGBB
// words (RGBA).
struct RowSource {
  int width = 0;
  int height = 0;
  bool alpha = false;
  void (*fill)(const void* context, int y, png_bytep row) = nullptr;
  const void* context = nullptr;
};

void FillFromSurface(const void* context, int y, png_bytep row) {
  const auto& s = *static_cast<const PixelSurface*>(context);
  for (int x = 0; x < s.width; ++x) {
    const std::uint32_t c = ReadPixel(s, x, y);
    row[3 * x] = static_cast<png_byte>(c & 0xFF);
    row[3 * x + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
    row[3 * x + 2] = static_cast<png_byte>((c >> 16) & 0xFF);
  }
}

struct ArgbPixels {
  int width;
  const std::uint32_t* pixels;
};

void FillFromArgb(const void* context, int y, png_bytep row) {
  const auto& a = *static_cast<const ArgbPixels*>(context);
  const std::uint32_t* in = a.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width);
  for (int x = 0; x < a.width; ++x) {
    row[4 * x] = static_cast<png_byte>((in[x] >> 16) & 0xFF);
    row[4 * x + 1] = static_cast<png_byte>((in[x] >> 8) & 0xFF);
    row[4 * x + 2] = static_cast<png_byte>(in[x] & 0xFF);
    row[4 * x + 3] = static_cast<png_byte>(in[x] >> 24);
  }
}

// Kept apart from the entry points so that no object with a destructor lives
// in the frame that longjmp unwinds.
bool Encode(const RowSource& s, std::vector<std::uint8_t>* out, std::string* error, png_bytep row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning);
  if (png == nullptr) {
    *error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    *error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8,
               s.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s.height; ++y) {
    s.fill(s.context, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(const PixelSurface& surface, std::vector<std::uint8_t>& out, std::string& error) {
  if (surface.IsEmpty()) {
    error = "empty image";
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(surface.width) * 3);
  return Encode(RowSource{surface.width, surface.height, false, FillFromSurface, &surface}, &out, &error,
                row.data());
}

bool EncodePngWithAlpha(int width, int height, const std::uint32_t* argb, std::vector<std::uint8_t>& out,
                        std::string& error) {
  if (argb == nullptr || width <= 0 || height <= 0) {
    error = "empty image";
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  const ArgbPixels pixels{width, argb};
  return Encode(RowSource{width, height, true, FillFromArgb, &pixels}, &out, &error, row.data());
}
