// note_to_xopp NOTE.qin OUT.xopp: the strokes of a note for Xournal++, to
// look at what the benchmarks give it.
#include <cstdio>
#include <string>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/file_exception.h"
#include "xopp_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Usage: note_to_xopp NOTE.qin OUT.xopp\n", stderr);
    return 2;
  }
  Note note;
  try {
    CFile in(argv[1], CFile::modeRead);
    CArchive ar(&in, CArchive::load);
    note.Load(ar);
  } catch (const CFileException& e) {
    std::fprintf(stderr, "note_to_xopp: %s: %s\n", argv[1], e.GetErrorMessage().c_str());
    return 1;
  }
  std::string error;
  if (!WriteXopp(note, argv[2], error)) {
    std::fprintf(stderr, "note_to_xopp: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
