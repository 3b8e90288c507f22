// A note as a PNG image: the note's extent times the zoom (at least one pixel
// each way), drawn with its paper as the view draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/note.h"
#include "platform/gdi/pixel_surface.h"

class CDC;

// Draws the note at a zoom as the image is made of it, its extent's top left
// at the DC's origin.
void DrawNoteImage(const Note& note, CDC& dc, double zoom);

// The image size for a note at a zoom; false when it is too large to make.
bool NoteImageSize(const Note& note, double zoom, int& width, int& height);

// The whole PNG file of the note at a zoom, appended to bytes; false with the
// reason in error when the image cannot be made.
bool EncodeNotePng(const Note& note, double zoom, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes the file as a whole or not at all. On failure returns false and puts
// the reason in error; an existing file at path is then left untouched.
bool ExportNotePng(const Note& note, double zoom, const std::string& path, std::string& error);
