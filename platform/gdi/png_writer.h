// PNG encoding of a pixel surface, no alpha: indexed colour when the image
// has at most 256 colours, 8-bit RGB otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/pixel_surface.h"

// Appends the PNG file bytes to out; false with a reason in error on failure.
bool EncodePng(const PixelSurface& surface, std::vector<std::uint8_t>& out, std::string& error);
