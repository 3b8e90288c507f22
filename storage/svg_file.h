// The SVG image of a note as a file, written whole or not at all.
#pragma once

#include <string>

#include "storage/note_svg.h"

// On failure returns false with the system's reason in error; an existing
// file at path is then left untouched.
bool ExportNoteSvg(Note& note, const SvgOptions& options, const std::string& path, std::string& error);
