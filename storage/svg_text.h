// Small pieces of SVG text shared by the stroke elements and the document.
#pragma once

#include <string_view>

#include "model/geometry.h"
#include "storage/byte_stream.h"

// A fixed ASCII fragment: what WriteString writes for the same text, without
// the conversion from a wide text.
inline int WriteSvgText(ByteStream& out, std::string_view text) {
  return text.empty() ? 0 : out.Write(text.data(), unsigned(text.size()));
}

// Six lowercase hex digits, red first.
void WriteSvgColour(ByteStream& out, Color colour);
