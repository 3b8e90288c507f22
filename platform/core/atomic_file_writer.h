// Replaces a file as a whole or not at all; every program that writes a
// user's file goes through it. The bytes go to a temporary file beside the
// target; Commit flushes and syncs it and renames it over the target.
// Destroying the writer without a commit removes the temporary file and
// leaves the target exactly as it was.
//
// What the replacement keeps and refuses:
// - the path is resolved as the system resolves it: links in folders and
//   before "..", and a link in the last place is kept, its file replaced;
// - a file this user could not open for writing is not replaced (the
//   constructor throws with the system's reason), nor a folder or a device;
// - the new file gets the old one's mode, owner and group, as far as the
//   system lets us;
// - a file with several hard links, or a writable file in a folder we may
//   not create files in, is written in place instead (see in_place_write.h),
//   so every name still shows the new content;
// - the temporary name is short whatever the target's length, and
//   temporary files of ours whose process is gone are removed first.
#pragma once

#include <filesystem>

#include "platform/core/file.h"
#include "platform/core/file_target.h"

class AtomicFileWriter {
 public:
  // Creates the temporary file; throws CFileException when the target must
  // not or cannot be written.
  explicit AtomicFileWriter(const std::filesystem::path& target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The temporary file, open for writing.
  CFile& File() { return m_file; }
  // The file that will be replaced, links resolved.
  const std::filesystem::path& TargetPath() const { return m_target; }
  // Empty when the staging file has no name (an in-place write in a folder
  // we may not create files in).
  const std::filesystem::path& TemporaryPath() const { return m_temp; }

  // Flush, sync, then rename over the target (or write it in place). Throws
  // CFileException on any failure, after which the target is as it was and
  // the temporary file gone.
  void Commit();
  // Removes the temporary file now; the target is untouched.
  void Abandon();
  bool IsCommitted() const { return m_bCommitted; }

 private:
  int OpenStaging();
  void Rename();

  std::filesystem::path m_target;
  FileTargetState m_state;
  bool m_bInPlace = false;
  std::filesystem::path m_temp;
  CFile m_file;
  bool m_bCommitted = false;
  bool m_bDone = false;
};
