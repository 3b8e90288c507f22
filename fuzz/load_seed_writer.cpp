// Writes small valid notes of versions 1, 2 and 3 into a folder, as the
// starting corpus of load_fuzzer.
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

namespace {

void Fill(Note& note) {
  const PenStyle pens[] = {{2, 0x800000, 0}, {60, 0x00FFFF, 1}, {1, 0xA0A0A0, 0}, {300, 0x123456, 0}};
  int n = 0;
  for (const PenStyle& pen : pens) {
    note.BeginStroke(Point{10 + 40 * n, 20 + 7 * n}, pen);
    note.m_pLast->SetTimestamp(2007, 2, 3, 11 + n, 6 * n);
    // The strokes get 4, 24, 44 and 64 points after their start, with x advancing by 3, 6, 9 and
    // 12. The remainder keeps y within 20..36 and makes it jump: i = 4 gives 36, i = 5 gives 28.
    for (int i = 1; i < 5 + 20 * n; ++i) note.AddPointToLast(Point{10 + 40 * n + i * (n + 1) * 3, 20 + (i * i) % 17});
    ++n;
  }
  note.BeginStroke(Point{-5, 10}, PenStyle{4, 0, 0});     // a tap left of the paper
  note.BeginStroke(Point{0, 0}, PenStyle{3, 0x808080, 0}); // and a long line
  // 70000 does not fit in 16 bits, so this stroke needs wider coordinates than the others.
  note.AddPointToLast(Point{70000, 40000});
  note.m_nPaper = 3;
  note.m_crPaper = 0xEEFFFF;
  note.m_nLineSpacing = 32;
  note.m_ptViewScroll = Point{12, 340};
  note.m_dViewZoom = 0.5;
  note.AddMetadata(u"title", u"Seed");
}

void Save(const std::filesystem::path& path, const Note& note, int version) {
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  if (version == 1) {
    const BYTE header[4] = {'Q', 'I', 'N', 1};
    ar.Write(header, 4);
    // The count stands before the strokes, so the list is walked once to count and again to write.
    // It goes out low byte first: 6 becomes 6, 0, 0, 0. Paper, view and metadata fields are not
    // written in this branch.
    std::uint32_t count = 0;
    for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) ++count;
    const BYTE c[4] = {BYTE(count), BYTE(count >> 8), BYTE(count >> 16), BYTE(count >> 24)};
    ar.Write(c, 4);
    for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) o->WriteV1(ar);
  } else {
    note.Store(ar, version);
  }
  // The archive writes into the file, so it is closed while the file is still open.
  ar.Close();
  file.Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: load_seed_writer FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  Note empty;
  Save(dir / "empty_v3.qin", empty, 3);
  Note note;
  Fill(note);
  // One note goes into all three files, so they differ only in what their version stores and how.
  for (int version = 1; version <= 3; ++version) Save(dir / ("strokes_v" + std::to_string(version) + ".qin"), note, version);
  return 0;
}
