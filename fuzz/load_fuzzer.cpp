// Feeds arbitrary bytes to the note reader, then checks that what it kept
// survives storing and loading: the stored file must read back without a
// single report, and a second cycle must give the same bytes again (two
// cycles, because every cycle reverses the order of the metadata entries).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"

namespace {

int g_reports = 0;

std::vector<BYTE> StoreNote(const Note& note) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  note.Store(ar, 3);
  ar.Close();
  return file.Data();
}

void LoadNote(Note& note, const void* data, std::size_t size) {
  CMemFile file(data, size);
  CArchive ar(&file, CArchive::load);
  note.Load(ar);
}

void Fail(const char* what) {
  std::fprintf(stderr, "load_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MessageBoxSink previous = SetMessageBoxSink([](HWND, std::u16string_view, std::u16string_view, UINT) {
    ++g_reports;
    return IDOK;
  });
  (void)previous;

  Note first;
  LoadNote(first, data, size);
  const std::vector<BYTE> once = StoreNote(first);

  g_reports = 0;
  Note second;
  LoadNote(second, once.data(), once.size());
  if (g_reports != 0) Fail("a stored note reads back with reports");
  const std::vector<BYTE> twice = StoreNote(second);

  Note third;
  LoadNote(third, twice.data(), twice.size());
  if (g_reports != 0) Fail("a stored note reads back with reports");
  if (StoreNote(third) != once) Fail("store and load do not round-trip");
  return 0;
}
