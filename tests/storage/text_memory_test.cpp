// A count in the file is only a claim: reading a text must not allocate
// what the count says before the bytes are there. Every allocation of this
// program is watched for its size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/storage/note_bytes.h"

namespace {
std::size_t g_largest = 0;
}

void* operator new(std::size_t size) {
  if (size > g_largest) g_largest = size;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TextMemory, HugeCountsAllocateOnlyForTheBytesThatArrive) {
  const struct {
    Bytes count;
    std::size_t characters;
  } cases[] = {{{0xFF, 0xFF, 0xFF, 0xFF}, 10}, {{0x00, 0x00, 0x00, 0x40}, 10}, {{0xFF, 0xFF, 0xFF, 0x7F}, 100000}};
  for (const auto& c : cases) {
    // A key that claims gigabytes; the value would follow but the file ends.
    const Bytes file = Concat({AsciiBytes("QIN"), {3, 20}, c.count, Bytes(c.characters, 'x')});
    MessageBoxRecorder quiet;
    Note note;
    g_largest = 0;
    LoadBytes(note, file);
    EXPECT_LT(g_largest, 4 * c.characters + 64 * 1024) << c.characters;
    EXPECT_EQ(quiet.m_entries.size(), 1u);
  }
}

}  // namespace
