// The note seeds must start the fuzzers off on every record of the tagged
// format, and the damaged ones must really be damaged.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fuzz/seeds/fuzz_seeds.h"
#include "fuzz/targets/note_bytes.h"
#include "model/stroke.h"
#include "storage/note_format.h"

namespace {

bool IsDamaged(const std::string& name) {
  for (const char* damaged : {"cut_v3.qin", "bad_tag_v3.qin", "long_text_v3.qin", "version4.qin", "short.qin"})
    if (name == damaged) return true;
  return false;
}

// The tags of a version 2 or 3 body, walked by their operand sizes; false
// when the walk does not end on an end tag exactly at the end of the file.
bool CollectTags(const std::vector<std::uint8_t>& b, std::set<int>& tags) {
  std::size_t i = 4;
  auto u16 = [&b](std::size_t at) { return at + 1 < b.size() ? b[at] | (b[at + 1] << 8) : -1; };
  auto u32 = [&b](std::size_t at) -> long long {
    if (at + 3 >= b.size()) return -1;
    return static_cast<long long>(b[at]) | (static_cast<long long>(b[at + 1]) << 8) |
           (static_cast<long long>(b[at + 2]) << 16) | (static_cast<long long>(b[at + 3]) << 24);
  };
  while (i < b.size()) {
    const int tag = b[i++];
    tags.insert(tag);
    if (tag == TAG_END) return i == b.size();
    switch (tag) {
      case TAG_RGB: case TAG_PAPER_COLOUR: case TAG_LINE_COLOUR: i += 3; break;
      case TAG_WIDTH: case TAG_MONTH: case TAG_DAY: case TAG_PAPER: case TAG_LINE_SPACING: case TAG_LINE_WIDTH: i += 1; break;
      case TAG_YEAR: case TAG_ORIGIN_8: i += 2; break;
      case TAG_ORIGIN_16: case TAG_VIEW_ZOOM: i += 4; break;
      case TAG_ORIGIN_32: case TAG_VIEW_SCROLL: i += 8; break;
      case TAG_POINTS_8: case TAG_POINTS_16: case TAG_POINTS_32: {
        const std::size_t size = tag == TAG_POINTS_8 ? 1 : tag == TAG_POINTS_16 ? 2 : 4;
        for (;;) {
          const int n = u16(i);
          if (n < 0) return false;
          i += 2;
          if (n == 0) break;
          i += std::size_t(n) * 2 * size;
        }
        break;
      }
      case TAG_METADATA:
        for (int text = 0; text < 2; ++text) {
          const long long count = u32(i);
          if (count < 0) return false;
          i += 4 + std::size_t(count);
        }
        break;
      default:
        if (tag >= TAG_UNUSED) return false;
    }
  }
  return false;
}

TEST(FuzzSeeds, NotesReachEveryRecordAndDamagedOnesReport) {
  std::set<int> v2Tags, v3Tags;
  int versions[4] = {};
  for (const FuzzSeed& seed : MakeFuzzSeeds()) {
    if (seed.folder != "notes") continue;
    SCOPED_TRACE(seed.name);
    Note note;
    const int reports = LoadNoteBytes(note, seed.bytes.data(), seed.bytes.size());
    if (IsDamaged(seed.name)) {
      EXPECT_GT(reports, 0);
      continue;
    }
    // A version 1 file that ends early is read without a report.
    if (seed.name != "cut_v1.qin") {
      EXPECT_EQ(reports, 0);
    }
    ASSERT_GE(seed.bytes.size(), 4u);
    const int version = seed.bytes[3];
    ASSERT_TRUE(version >= 1 && version <= 3);
    ++versions[version];
    if (version == 1) continue;
    EXPECT_TRUE(CollectTags(seed.bytes, version == 2 ? v2Tags : v3Tags)) << "a seed the walk cannot follow";
  }
  EXPECT_GT(versions[1], 0);
  EXPECT_GT(versions[2], 0);
  // Version 3 seeds: every tag with a meaning; version 2: all but the times.
  for (int tag = TAG_END; tag < TAG_UNUSED; ++tag) {
    EXPECT_EQ(v3Tags.count(tag), 1u) << "no version 3 seed holds tag " << tag;
    if (tag < TAG_YEAR) {
      EXPECT_EQ(v2Tags.count(tag), 1u) << "no version 2 seed holds tag " << tag;
    }
  }
}

}  // namespace
