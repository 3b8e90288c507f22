// Conversions between the framework's UTF-16 texts and the UTF-8 of the
// file system and the terminal. Unpaired surrogates and invalid bytes become
// U+FFFD rather than failing.
#pragma once

#include <string>
#include <string_view>

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// File names are bytes, not always UTF-8. These keep every byte through the
// framework's UTF-16 texts: a byte that is not part of valid UTF-8 becomes the
// lone surrogate U+DC00 + byte and turns back into that byte. Shown on
// screen, such a byte appears as a replacement character.
std::u16string FileNameToUtf16(std::string_view bytes);
std::string Utf16ToFileName(std::u16string_view text);
