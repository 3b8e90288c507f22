// The paper of an SVG image: its colour under everything, and the ruling
// between the marker ink and the other ink, as the screen lays them.
#pragma once

#include "model/geometry.h"

class ByteStream;
class Note;

// A rectangle of the paper colour over the image, (0, 0) to the extent.
void WriteSvgPaperGround(ByteStream& out, const Note& note, Size extent);
// The ruling lines inside the image, each at its own note position, in two
// passes like the screen's: one unit wider in the edge colour, then the line.
void WriteSvgRuling(ByteStream& out, const Note& note, Size extent);
