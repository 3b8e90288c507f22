// What the document knows of its file: a touch over the same bytes is no
// change, and a change of any byte, anywhere in a file of several read
// buffers, is one, as is a file gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/file_identity.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Moves the modification time on, as a touch or a sync tool would.
void Touch(const fs::path& path, int seconds) {
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
}

TEST(FileIdentity, TellsChangedBytesFromAMovedStamp) {
  const fs::path dir = fs::temp_directory_path() / ("file_identity_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "note.qin";
  // Longer than one read buffer and not a whole number of words.
  std::string bytes(200003, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 251);
  Write(path, bytes);
  const std::optional<FileIdentity> first = ReadFileIdentity(path);
  ASSERT_TRUE(first);

  FileIdentity known = *first;
  EXPECT_EQ(CompareWithDisk(known, path), DiskChange::none);
  Touch(path, 10);
  EXPECT_EQ(CompareWithDisk(known, path), DiskChange::none) << "the same bytes under a new time";

  // One byte at the start, in a word across two reads, in the tail.
  for (const std::size_t at : {std::size_t(0), std::size_t(65535), std::size_t(65536), bytes.size() - 1}) {
    std::string changed = bytes;
    changed[at] = char(changed[at] ^ 0x20);
    Write(path, changed);
    Touch(path, 20);
    FileIdentity before = *first;
    EXPECT_EQ(CompareWithDisk(before, path), DiskChange::changed) << "byte " << at;
  }
  Write(path, bytes);
  FileIdentity again = *first;
  EXPECT_EQ(CompareWithDisk(again, path), DiskChange::none) << "the first bytes back";

  fs::remove(path);
  EXPECT_EQ(CompareWithDisk(again, path), DiskChange::missing);
  EXPECT_FALSE(ReadFileIdentity(path));
  fs::remove_all(dir);
}

}  // namespace
