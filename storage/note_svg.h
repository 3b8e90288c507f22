// The SVG image of a note: one element per stroke inside an svg element as
// large as the note's extent.
#pragma once

class ByteStream;
class Note;

struct SvgOptions {
  bool paper = false;  // the paper colour and ruling under and between the ink
};

void ExportSvg(Note& note, ByteStream& out);
void ExportSvg(Note& note, ByteStream& out, const SvgOptions& options);
