// Small pieces of SVG text shared by the stroke elements and the document.
#pragma once

#include "model/geometry.h"
#include "storage/byte_stream.h"

// Six lowercase hex digits, red first.
void WriteSvgColour(ByteStream& out, Color colour);
