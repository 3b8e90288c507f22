// PNG encoding: of a pixel surface (no alpha; indexed colour when the image
// has at most 256 colours, 8-bit RGB otherwise), and of straight 0xAARRGGBB
// pixels (8-bit RGBA).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/pixel_surface.h"

// Appends the PNG file bytes to out; false with a reason in error on failure.
bool EncodePng(const PixelSurface& surface, std::vector<std::uint8_t>& out, std::string& error);

// width x height pixels, rows top-down without gaps.
bool EncodePngWithAlpha(int width, int height, const std::uint32_t* argb, std::vector<std::uint8_t>& out,
                        std::string& error);
