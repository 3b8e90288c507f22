#include "platform/core/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// 64-bit FNV-1a: not a defence against anyone, only a check that the bytes
// are the ones read before.
std::uint64_t Fnv(std::uint64_t hash, const unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

std::optional<FileIdentity> ReadFileIdentity(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileStamp> stamp = StampOf(fd);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::vector<unsigned char> buffer(1 << 16);
  ssize_t got = 0;
  while (stamp && (got = ::read(fd, buffer.data(), buffer.size())) > 0) {
    hash = Fnv(hash, buffer.data(), std::size_t(got));
  }
  ::close(fd);
  if (!stamp || got < 0) return std::nullopt;
  return FileIdentity{*stamp, hash};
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
