/*
 * Converts UTF-16 text to UTF-8 and escapes it byte by byte; multi-byte characters pass through
 * whole, because their bytes are all 0x80 or above.
 */
#include "app/cli/cli_json.h"

#include <cstdio>

#include "platform/core/utf.h"

std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  for (char c : Utf16ToUtf8(text)) {
    // Where char is signed, such bytes would be negative and pass for control characters without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string PrintableText(std::u16string_view text) {
  std::string out;
  for (char c : Utf16ToUtf8(text)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}
