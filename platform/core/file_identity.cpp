#include "platform/core/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::optional<FileStamp> StampOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                   std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                   std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Not a defence against anyone, only a check that the bytes are the ones
// read before: eight bytes a step, each step a bijection of the running
// value, so that a change in any one word always shows. A byte at a time it
// cost half a millisecond per 400 kB when a note opened.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) { return (hash ^ word) * 0x9E3779B97F4A7C15ULL; }

std::uint64_t HashBytes(std::uint64_t hash, const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    hash = Mix(hash, word);
  }
  for (; i < size; ++i) hash = Mix(hash, data[i]);
  return hash;
}

// Fills the buffer but at the end of the file, so that the words the hash
// takes fall the same however the system splits the reads; false on an error.
bool ReadFull(int fd, std::vector<unsigned char>& buffer, std::size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += std::size_t(n);
  }
  return true;
}

}  // namespace

std::optional<FileIdentity> ReadFileIdentity(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileStamp> stamp = StampOf(fd);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::vector<unsigned char> buffer(1 << 16);
  std::size_t got = 0;
  bool ok = stamp.has_value();
  while (ok && (ok = ReadFull(fd, buffer, got)) && got > 0) hash = HashBytes(hash, buffer.data(), got);
  ::close(fd);
  if (!ok) return std::nullopt;
  return FileIdentity{*stamp, hash ^ (hash >> 29)};
}

DiskChange CompareWithDisk(FileIdentity& known, const std::filesystem::path& path,
                           std::optional<FileIdentity>* now) {
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) {
    if (now != nullptr) now->reset();
    return DiskChange::missing;
  }
  if (*stamp == known.stamp) {
    if (now != nullptr) *now = known;
    return DiskChange::none;
  }
  const std::optional<FileIdentity> current = ReadFileIdentity(path);
  if (now != nullptr) *now = current;
  if (!current) return DiskChange::missing;
  if (current->hash == known.hash && current->stamp.size == known.stamp.size) {
    known.stamp = current->stamp;
    return DiskChange::none;
  }
  return DiskChange::changed;
}
