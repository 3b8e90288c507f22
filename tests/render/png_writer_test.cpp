// The PNG encoder: every pixel comes back from the file as it was, whether the
// image is written with a palette (at most 256 colours, packed to the fewest
// bits) or as RGB, from either kind of surface.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi/png_writer.h"

namespace {

struct Case {
  int colours;  // distinct colours in the image
  int bitDepth;
  int colourType;
  PixelFormat format;
};

// `colours` distinct colours, white and black among them.
std::vector<std::uint32_t> Colours(int colours, std::mt19937& rng) {
  std::uniform_int_distribution<std::uint32_t> any(0, 0x00FFFFFF);
  std::vector<std::uint32_t> picked{0x00FFFFFF, 0};
  while (int(picked.size()) < colours) {
    const std::uint32_t c = any(rng);
    bool seen = false;
    for (std::uint32_t p : picked) seen = seen || p == c;
    if (!seen) picked.push_back(c);
  }
  picked.resize(std::size_t(colours));
  return picked;
}

TEST(PngWriter, PixelsComeBackExactlyWithThePaletteOrRgb) {
  const Case cases[] = {
      {1, 1, PNG_COLOR_TYPE_PALETTE, PixelFormat::Xrgb32},   {2, 1, PNG_COLOR_TYPE_PALETTE, PixelFormat::Xrgb32},
      {3, 2, PNG_COLOR_TYPE_PALETTE, PixelFormat::Xrgb32},   {5, 4, PNG_COLOR_TYPE_PALETTE, PixelFormat::Rgb565BottomUp},
      {16, 4, PNG_COLOR_TYPE_PALETTE, PixelFormat::Xrgb32},  {17, 8, PNG_COLOR_TYPE_PALETTE, PixelFormat::Xrgb32},
      {256, 8, PNG_COLOR_TYPE_PALETTE, PixelFormat::Xrgb32}, {257, 8, PNG_COLOR_TYPE_RGB, PixelFormat::Xrgb32},
      {3000, 8, PNG_COLOR_TYPE_RGB, PixelFormat::Rgb565BottomUp},
  };
  std::mt19937 rng(77);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " colours");
    const int width = 67, height = 53;  // odd widths: packed rows end mid-byte
    const bool is565 = c.format == PixelFormat::Rgb565BottomUp;
    std::vector<std::uint32_t> colours = Colours(c.colours, rng);
    if (is565) {
      // Only colours the 5-6-5 surface holds, so that each stays distinct.
      for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto r = std::uint32_t(i % 32) << 3, g = std::uint32_t((i / 32) % 64) << 2, b = std::uint32_t(i / 2048) << 3;
        colours[i] = r | (g << 8) | (b << 16);
      }
    }
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    std::vector<std::uint16_t> halves(words.size());
    std::uniform_int_distribution<std::size_t> pick(0, colours.size() - 1);
    std::vector<std::uint32_t> expected(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Every colour once, then runs of 7 and scattered single pixels, so that
      // both the colour lookup and the compression see varied input.
      const std::uint32_t colour = i < colours.size() ? colours[i] : (i / 7) % 3 == 0 ? colours[pick(rng)] : colours[(i / 7) % colours.size()];
      expected[i] = colour;
    }
    PixelSurface surface;
    surface.width = width;
    surface.height = height;
    surface.format = c.format;
    if (is565) {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          halves[std::size_t(height - 1 - y) * width + x] = ColorTo565(expected[std::size_t(y) * width + x]);
      surface.bits = halves.data();
      surface.stride = width * 2;
    } else {
      for (std::size_t i = 0; i < words.size(); ++i) words[i] = ColorToXrgb(expected[i]);
      surface.bits = words.data();
      surface.stride = width * 4;
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
      expected[i] = ReadPixel(surface, int(i % width), int(i / width));

    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(surface, bytes, error)) << error;
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], c.bitDepth);    // IHDR: bit depth
    EXPECT_EQ(bytes[25], c.colourType);  // IHDR: colour type

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(int(image.width), width);
    ASSERT_EQ(int(image.height), height);
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const std::uint32_t got = std::uint32_t(rgb[3 * i]) | (std::uint32_t(rgb[3 * i + 1]) << 8) | (std::uint32_t(rgb[3 * i + 2]) << 16);
      wrong += got != expected[i] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
