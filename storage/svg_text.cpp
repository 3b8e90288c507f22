/*
 * Writes a colour's low three bytes, lowest first, as hex digits, so 0x800000 comes out as 000080.
 */
#include "storage/svg_text.h"

void WriteSvgColour(ByteStream& out, Color colour) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  char16_t text[6];
  for (int i = 0; i < 3; ++i) {
    unsigned v = (colour >> (8 * i)) & 0xFF;
    text[2 * i] = kDigits[v / 16];
    text[2 * i + 1] = kDigits[v % 16];
  }
  WriteString(out, std::u16string_view(text, 6));
}
