// Texts of the note file: a uint32 count of characters, then one byte each.
#pragma once

#include <string>

#include "platform/core/archive.h"

void WriteText(CArchive& ar, const std::u16string& text);
// False when the file ended before the count or the characters were all
// there; `text` then holds what could be read.
bool ReadText(CArchive& ar, std::u16string& text);
