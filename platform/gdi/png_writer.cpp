#include "platform/gdi/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <memory>

#ifdef SCRIVLET_WITH_LIBDEFLATE
#include <libdeflate.h>
#endif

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

// The colours of an image that has at most 256 of them, each pixel as its
// index: paper, ruling and a few inks make such images, and one byte per
// pixel (fewer once packed) is a third of the data to filter and compress.
class Palette {
 public:
  static constexpr int kMaxColours = 256;

  // False as soon as a 257th colour turns up. The stored words are compared
  // as they are; only a new one is converted and looked up.
  bool Build(const PixelSurface& s, std::vector<png_byte>& indices) {
    m_slots.fill(kEmpty);
    indices.resize(std::size_t(s.width) * std::size_t(s.height));
    png_byte* out = indices.data();
    const bool is565 = s.format == PixelFormat::Rgb565BottomUp;
    std::uint32_t lastWord = 0;
    int lastIndex = -1;
    for (int y = 0; y < s.height; ++y) {
      const std::uint8_t* row = s.Row(y);
      for (int x = 0; x < s.width; ++x) {
        const std::uint32_t word = is565 ? reinterpret_cast<const std::uint16_t*>(row)[x]
                                         : reinterpret_cast<const std::uint32_t*>(row)[x];
        if (word != lastWord || lastIndex < 0) {
          const std::uint32_t xrgb = is565 ? Rgb565ToXrgb(std::uint16_t(word)) : word;
          lastIndex = IndexOf(XrgbToColor(xrgb));
          if (lastIndex < 0) return false;
          lastWord = word;
        }
        *out++ = png_byte(lastIndex);
      }
    }
    return true;
  }

  int Count() const { return m_count; }
  std::uint32_t Colour(int i) const { return m_colours[std::size_t(i)]; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no 24-bit colour
  static constexpr std::size_t kSlots = 1024;           // a power of two, 4x the colours

  int IndexOf(std::uint32_t c) {
    std::size_t h = (c * 2654435761u) >> 22;
    for (;; h = (h + 1) & (kSlots - 1)) {
      if (m_slots[h] == c) return m_index[h];
      if (m_slots[h] != kEmpty) continue;
      if (m_count == kMaxColours) return -1;
      m_slots[h] = c;
      m_index[h] = m_count;
      m_colours[std::size_t(m_count)] = c;
      return m_count++;
    }
  }

  std::array<std::uint32_t, kSlots> m_slots{};
  std::array<int, kSlots> m_index{};
  std::array<std::uint32_t, kMaxColours> m_colours{};
  int m_count = 0;
};

int BitDepthFor(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// Where the rows come from: a pixel surface (RGB, or palette indices when a
// palette is given) or straight 0xAARRGGBB words (RGBA).
struct RowSource {
  int width = 0;
  int height = 0;
  bool alpha = false;
  void (*fill)(const void* context, int y, png_bytep row) = nullptr;
  const void* context = nullptr;
  const Palette* palette = nullptr;
  const std::vector<std::uint8_t>* idat = nullptr;  // the rows already compressed, for RGB
};

void FillFromSurface(const void* context, int y, png_bytep row) {
  const auto& s = *static_cast<const PixelSurface*>(context);
  const std::uint8_t* in = s.Row(y);
  const bool is565 = s.format == PixelFormat::Rgb565BottomUp;
  for (int x = 0; x < s.width; ++x) {
    const std::uint32_t xrgb = is565 ? Rgb565ToXrgb(reinterpret_cast<const std::uint16_t*>(in)[x])
                                     : reinterpret_cast<const std::uint32_t*>(in)[x];
    row[3 * x] = static_cast<png_byte>((xrgb >> 16) & 0xFF);
    row[3 * x + 1] = static_cast<png_byte>((xrgb >> 8) & 0xFF);
    row[3 * x + 2] = static_cast<png_byte>(xrgb & 0xFF);
  }
}

struct IndexRows {
  int width;
  const png_byte* indices;
};

void FillFromIndices(const void* context, int y, png_bytep row) {
  const auto& a = *static_cast<const IndexRows*>(context);
  const png_byte* in = a.indices + static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width);
  std::copy(in, in + a.width, row);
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
  const auto width = static_cast<png_uint_32>(s.width), height = static_cast<png_uint_32>(s.height);
  if (const Palette* palette = s.palette; palette != nullptr) {
    png_set_IHDR(png, info, width, height, BitDepthFor(palette->Count()), PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[Palette::kMaxColours];
    for (int i = 0; i < palette->Count(); ++i) {
      const std::uint32_t c = palette->Colour(i);
      colours[i] = png_color{png_byte(c & 0xFF), png_byte((c >> 8) & 0xFF), png_byte((c >> 16) & 0xFF)};
    }
    png_set_PLTE(png, info, colours, palette->Count());
    // Indexed rows compress best unfiltered; rows of paper repeat, which the
    // compressor finds one row back. Its fastest level already makes files
    // smaller than RGB at the default level, in a fraction of the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
  } else {
    png_set_IHDR(png, info, width, height, 8, s.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Ink on paper with smooth edges has runs of the same few colours that
    // the compressor finds as they are; filtering turns every edge into
    // noise. Unfiltered at level 3 the dense page's file is a third smaller
    // than adaptive filters at the default level and written five times
    // sooner.
    if (!s.alpha) {
      png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
      png_set_compression_level(png, 3);
    }
  }
  png_write_info(png, info);
  if (s.idat != nullptr) {
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), s.idat->data(), s.idat->size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
  }
  if (s.palette != nullptr) png_set_packing(png);  // one index per byte in, packed to the bit depth
  for (int y = 0; y < s.height; ++y) {
    s.fill(s.context, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

#ifdef SCRIVLET_WITH_LIBDEFLATE
// The unfiltered RGB rows of the surface as one zlib stream, compressed as a
// whole buffer: at its fastest level libdeflate makes the dense page's
// stream smaller than zlib's at level 3, in about half the time. False when
// there is no memory for it.
bool CompressRgbRows(const PixelSurface& surface, std::vector<std::uint8_t>& stream) {
  const std::size_t line = std::size_t(surface.width) * 3 + 1;
  std::vector<png_byte> rows(line * std::size_t(surface.height));
  for (int y = 0; y < surface.height; ++y) {
    rows[std::size_t(y) * line] = PNG_FILTER_VALUE_NONE;
    FillFromSurface(&surface, y, rows.data() + std::size_t(y) * line + 1);
  }
  libdeflate_compressor* c = libdeflate_alloc_compressor(1);
  if (c == nullptr) return false;
  stream.resize(libdeflate_zlib_compress_bound(c, rows.size()));
  const std::size_t n = libdeflate_zlib_compress(c, rows.data(), rows.size(), stream.data(), stream.size());
  libdeflate_free_compressor(c);
  stream.resize(n);
  return n > 0;
}
#endif

}  // namespace

bool EncodePng(const PixelSurface& surface, std::vector<std::uint8_t>& out, std::string& error) {
  if (surface.IsEmpty()) {
    error = "empty image";
    return false;
  }
  auto palette = std::make_unique<Palette>();
  std::vector<png_byte> indices;
  if (palette->Build(surface, indices)) {
    std::vector<png_byte> row(static_cast<size_t>(surface.width));
    const IndexRows rows{surface.width, indices.data()};
    return Encode(RowSource{surface.width, surface.height, false, FillFromIndices, &rows, palette.get()}, &out,
                  &error, row.data());
  }
  indices = {};
  RowSource source{surface.width, surface.height, false, FillFromSurface, &surface};
#ifdef SCRIVLET_WITH_LIBDEFLATE
  std::vector<std::uint8_t> stream;
  if (!CompressRgbRows(surface, stream)) {
    error = "out of memory";
    return false;
  }
  source.idat = &stream;
#endif
  std::vector<png_byte> row(static_cast<size_t>(surface.width) * 3);
  return Encode(source, &out, &error, row.data());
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
