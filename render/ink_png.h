// The ink of a note as a PNG image for other programs (the clipboard): drawn
// at 100% over the note's extent from (0, 0), without the paper, on a
// transparent ground. Pixels no ink covers are white with no opacity, so a
// program that drops transparency shows white paper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/note.h"

// False with a reason when the image would be too large or cannot be made.
// The note's paper settings are put back as they were.
bool EncodeInkPng(Note& note, std::vector<std::uint8_t>& out, std::string& error);
