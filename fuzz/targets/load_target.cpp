// The note reader on arbitrary bytes. Whatever it keeps must survive storing
// and loading: the stored file reads back without a single report and gives
// the same note, and a second cycle gives the same bytes again (two cycles,
// because every cycle reverses the order of the metadata entries).
#include "fuzz/targets/fuzz_target.h"
#include "fuzz/targets/note_bytes.h"

void FuzzLoad(const std::uint8_t* data, std::size_t size) {
  Note first;
  LoadNoteBytes(first, data, size);
  const std::vector<std::uint8_t> once = StoreNoteBytes(first);

  Note second;
  FuzzCheck(LoadNoteBytes(second, once.data(), once.size()) == 0, "a stored note reads back with reports");
  const std::string difference = NoteDifference(first, second, true);
  if (!difference.empty()) FuzzFail("a stored note reads back different: " + difference);

  const std::vector<std::uint8_t> twice = StoreNoteBytes(second);
  Note third;
  FuzzCheck(LoadNoteBytes(third, twice.data(), twice.size()) == 0, "a stored note reads back with reports");
  FuzzCheck(StoreNoteBytes(third) == once, "store and load do not round-trip");
}
