// Notes to the bytes of a note file in memory and back, as the clipboard
// carries them: damage is an answer, never a message box.
#include <gtest/gtest.h>

#include "storage/note_bytes.h"
#include "tests/storage/note_bytes.h"

namespace {

TEST(NoteBytes, RoundTripAndDamageAnsweredQuietly) {
  Note note;
  AddStroke(note, PenStyle{60, 0x0000FFFF, 1}, {{-5, 10}, {300, 12}}, {2020, 12, 31, 23, 59});
  AddStroke(note, PenStyle{2, 0x00800000, 0}, {{7, 7}});
  const Bytes bytes = NoteToBytes(note);
  ASSERT_EQ(bytes, StoreBytes(note));

  const Bytes cut(bytes.begin(), bytes.end() - 3);
  const struct {
    const char* name;
    Bytes bytes;
    bool sound;
  } cases[] = {
      {"whole", bytes, true},
      {"cut short", cut, false},
      {"text", AsciiBytes("some text"), false},
      {"empty", {}, false},
      {"too new", Concat({AsciiBytes("QIN"), {9, 0}}), false},
  };
  MessageBoxRecorder boxes;
  for (const auto& c : cases) {
    Note read;
    EXPECT_EQ(NoteFromBytes(c.bytes.data(), c.bytes.size(), read), c.sound) << c.name;
    if (c.sound) {
      ASSERT_EQ(StrokesOf(read).size(), 2u);
      EXPECT_EQ(StoreBytes(read), bytes);
    }
  }
  EXPECT_TRUE(boxes.m_entries.empty());
}

}  // namespace
