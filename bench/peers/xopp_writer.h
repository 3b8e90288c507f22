// The strokes of a note as a Xournal++ document (.xopp: gzip-compressed XML),
// so that Xournal++ can be timed drawing what we draw. One page as large as
// the note's extent, a note unit as 0.75 pt (a 96 dpi pixel), the paper's
// colour as the page's ground and a ruling of Xournal++'s own of the same
// kind (its spacing and colours are not ours).
#pragma once

#include <string>

class Note;

// The document's text, uncompressed.
std::string XoppText(const Note& note);
// Writes it gzip-compressed; false with a reason when the file cannot be
// written.
bool WriteXopp(const Note& note, const std::string& path, std::string& error);
