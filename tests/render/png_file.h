// A PNG file read back as RGB pixels.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/types.h"

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // Rows follow each other without padding, three bytes a pixel; x and y must lie within the
  // image.
  COLORREF At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
};

inline bool Decode(const std::string& path, Decoded& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer size from it: width
  // x height x 3 for RGB.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}
