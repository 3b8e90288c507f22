// Recovery copies: whole or not at all, and never taken from a program that
// still runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/recovery_copy.h"

namespace {

std::filesystem::path Scratch(const char* name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("scrivlet-recovery-" + std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

std::vector<BYTE> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every field comes back, and anything short of the whole copy, or more
// than it, is no copy at all.
TEST(RecoveryCopy, DecodesOnlyWholeCopies) {
  const FileIdentity disk{{1, 2, 7, -3}, 0xfedcba9876543210ULL};
  for (const std::optional<FileIdentity>& known : {std::optional<FileIdentity>(), std::optional<FileIdentity>(disk)}) {
    const RecoveryCopy copy{"/notes/caf\xe9.qin", "caf\xc3\xa9", 1766390400, {'Q', 'I', 'N', 3, 0, 1, 2}, known};
    const std::vector<BYTE> bytes = EncodeRecoveryCopy(copy);
    const std::optional<RecoveryCopy> back = DecodeRecoveryCopy(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->strNotePath, copy.strNotePath);
    EXPECT_EQ(back->strTitle, copy.strTitle);
    EXPECT_EQ(back->nSavedAt, copy.nSavedAt);
    EXPECT_EQ(back->note, copy.note);
    ASSERT_EQ(back->disk.has_value(), known.has_value());
    if (known) {
      EXPECT_EQ(back->disk->stamp, disk.stamp);
      EXPECT_EQ(back->disk->hash, disk.hash);
    }
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      EXPECT_FALSE(DecodeRecoveryCopy(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size))))
          << size;
    }
    std::vector<BYTE> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeRecoveryCopy(longer));
  }
}

// A program that runs holds its lock, so only the copy of the one that was
// killed can be claimed, and only by one claimant at a time.
TEST(RecoveryCopy, OnlyCopiesOfProgramsThatAreGoneAreClaimed) {
  const std::filesystem::path folder = Scratch("claim");
  RecoveryInstance self(folder);
  self.Write(EncodeRecoveryCopy({"", "mine", 1, {1}, std::nullopt}));
  RecoveryInstance running(folder);
  running.Write(EncodeRecoveryCopy({"", "running", 2, {2}, std::nullopt}));

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    RecoveryInstance gone(folder);
    gone.Write(EncodeRecoveryCopy({"/n.qin", "gone", 3, {3}, std::nullopt}));
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_TRUE(ClaimOrphanedCopies(self).empty()) << "the child still runs";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);

  std::vector<OrphanedCopy> claimed = ClaimOrphanedCopies(self);
  ASSERT_EQ(claimed.size(), 1u);
  ASSERT_TRUE(claimed[0].Read().has_value());
  EXPECT_EQ(claimed[0].Read()->strTitle, "gone");
  EXPECT_TRUE(ClaimOrphanedCopies(running).empty()) << "claimed twice";
  ASSERT_TRUE(claimed[0].AdoptInto(self));
  EXPECT_EQ(ReadAll(self.CopyPath()), EncodeRecoveryCopy({"/n.qin", "gone", 3, {3}, std::nullopt}));
  claimed.clear();
  EXPECT_TRUE(ClaimOrphanedCopies(running).empty());
  self.RemoveAll();
  running.RemoveAll();
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

// A program killed while it writes a copy leaves the one before it whole:
// the child rewrites a large copy without pause and is killed at many moments.
TEST(RecoveryCopy, AKillDuringAWriteLeavesThePreviousCopyWhole) {
  const std::filesystem::path folder = Scratch("kill");
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      RecoveryInstance instance(folder);
      for (std::uint8_t version = 0;; ++version) {
        instance.Write(EncodeRecoveryCopy({"/n.qin", "n", version, std::vector<BYTE>(4 << 20, version), std::nullopt}));
        if (version == 0) {
          [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
        }
      }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 7));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    RecoveryInstance self(folder);
    std::vector<OrphanedCopy> claimed = ClaimOrphanedCopies(self);
    ASSERT_EQ(claimed.size(), 1u);
    const std::optional<RecoveryCopy> copy = claimed[0].Read();
    ASSERT_TRUE(copy.has_value()) << "the copy is not whole";
    EXPECT_EQ(copy->note, std::vector<BYTE>(4 << 20, BYTE(copy->nSavedAt)));
    claimed[0].Discard();
    claimed.clear();
    self.RemoveAll();
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
