// Conversions between the framework's UTF-16 texts and the UTF-8 of the
// file system and the terminal. Unpaired surrogates and invalid bytes become
// U+FFFD rather than failing.
#pragma once

#include <string>
#include <string_view>

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
