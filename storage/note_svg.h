// The SVG image of a note: one element per stroke inside an svg element as
// large as the note's extent.
#pragma once

class ByteStream;
class Note;

void ExportSvg(Note& note, ByteStream& out);
