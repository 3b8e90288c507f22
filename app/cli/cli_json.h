// Text output helpers of the command line.
#pragma once

#include <string>
#include <string_view>

// A JSON string literal, quotes included, of a UTF-16 text.
std::string JsonString(std::u16string_view text);
// The text as UTF-8 with control characters shown as \xNN, for plain output.
std::string PrintableText(std::u16string_view text);
