// Where a write really lands, and what is there now. Paths are resolved the
// way the system resolves them when it opens a file: each folder through its
// links before the "..", that follows it, is applied, and a link in the last
// place followed to the file it names.
#pragma once

#include <sys/types.h>

#include <filesystem>

// The file that opening this path would reach: an absolute path without
// links in its folders. A last component that is a link is followed; a
// dangling one gives the path it points to, where a new file would be made.
// Throws CFileException (with the system's reason) when a folder on the way
// is missing or the links loop.
std::filesystem::path ResolveFilePath(const std::filesystem::path& path);

// The folders resolved, the last component kept as it is named: the path a
// document keeps for a file it opened through a link or DIR/link/../x.
// Falls back to the absolute path when a folder cannot be resolved.
std::filesystem::path ResolveFolderPath(const std::filesystem::path& path);

// True when both names reach one existing file (the same inode), whether
// through links, hard links or other spellings.
bool NamesSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// What a replacement has to keep of the file it replaces.
struct FileTargetState {
  bool bExists = false;
  mode_t mode = 0;  // permission bits, 07777
  uid_t uid = 0;
  gid_t gid = 0;
  nlink_t links = 0;
  bool bFolderWritable = true;  // a temporary file can be made beside it
};

// Looks at the resolved target. Throws CFileException when it must not be
// written: a folder, something other than a regular file, or a file this
// user could not open for writing (the system's reason: "Permission denied",
// "Read-only file system"...).
FileTargetState ExamineFileTarget(const std::filesystem::path& resolved);
