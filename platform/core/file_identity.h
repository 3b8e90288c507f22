// What a document knows of the file it read or wrote, to tell later whether
// another program changed it: the file's inode, size and modification time,
// and a hash of its bytes. The stamp answers cheaply; the hash decides when
// the stamp moved but the bytes may be the same (a touch, a copy of the same
// bytes put in place by a sync tool).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileIdentity {
  FileStamp stamp;
  std::uint64_t hash = 0;
};

// Nothing when the file cannot be read (gone, moved, unreadable).
std::optional<FileIdentity> ReadFileIdentity(const std::filesystem::path& path);

enum class DiskChange { none, changed, missing };

// Compares the file as it is now with what was known of it. A stamp that
// moved over the same bytes is taken into known, so the hash is not read
// again next time. The identity now is stored in *now when it is not null.
DiskChange CompareWithDisk(FileIdentity& known, const std::filesystem::path& path,
                           std::optional<FileIdentity>* now = nullptr);
