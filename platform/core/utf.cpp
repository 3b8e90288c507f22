/*
 * Converts between UTF-8 and UTF-16 one code point at a time, without failing on bad input.
 * Ordinary text gets U+FFFD for what is invalid; file names carry an undecodable byte through
 * UTF-16 as a lone low surrogate, so the name can be turned back into the same bytes.
 */
#include "platform/core/utf.h"

namespace {

// Puts six bits in each following byte and the rest in the lead byte: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    // Leaves 20 bits, ten for each half: U+1F600 gives 0xF600, hence D83D DE00.
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
  }
}

// Invalid input becomes U+FFFD, or with bEscape the lone surrogate that
// keeps the byte (or, back the other way, the byte it keeps).
std::string ToUtf8(std::u16string_view text, bool bEscape) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Pairs are tested first and skip their second half, so it is not taken for an escaped byte.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      ++i;
    } else if (bEscape && c >= 0xDC80 && c <= 0xDCFF) {
      out += char(c - 0xDC00);
      continue;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string ToUtf16(std::string_view text, bool bEscape) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // Only bytes from 0x80 up can be bad, so the escapes run from DC80 to DCFF, the range ToUtf8
    // turns back.
    const char32_t bad = bEscape ? char32_t(0xDC00 + b) : char32_t(0xFFFD);
    // Counts the following bytes from the lead byte's top bits; a stray continuation byte or one
    // from F8 up gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      AppendUtf16(out, bad);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + std::size_t(k) >= text.size()) { ok = false; break; }
      auto t = static_cast<unsigned char>(text[i + std::size_t(k)]);
      if ((t & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (t & 0x3F);
    }
    // The smallest value allowed for each length refuses overlong forms: C0 80 decodes to 0, below
    // 0x80.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      AppendUtf16(out, bad);
      // Moves on by one byte only, so the next is looked at afresh: E2 41 gives one replacement
      // and then "A".
      ++i;
      continue;
    }
    AppendUtf16(out, c);
    i += std::size_t(extra) + 1;
  }
  return out;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) { return ToUtf8(text, false); }

std::u16string Utf8ToUtf16(std::string_view text) { return ToUtf16(text, false); }

std::u16string FileNameToUtf16(std::string_view bytes) { return ToUtf16(bytes, true); }

std::string Utf16ToFileName(std::u16string_view text) { return ToUtf8(text, true); }
