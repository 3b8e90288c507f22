// Replaces a file as a whole or not at all. The bytes go to a temporary file
// beside the target; Commit flushes and syncs it and renames it over the
// target. Destroying the writer without a commit removes the temporary file
// and leaves the target exactly as it was.
#pragma once

#include <filesystem>

#include "platform/core/file.h"

class AtomicFileWriter {
 public:
  // Creates the temporary file; throws CFileException when it cannot.
  explicit AtomicFileWriter(const std::filesystem::path& target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The temporary file, open for writing.
  CFile& File() { return m_file; }
  const std::filesystem::path& TargetPath() const { return m_target; }
  const std::filesystem::path& TemporaryPath() const { return m_temp; }

  // Flush, sync, close, rename over the target. Throws CFileException on any
  // failure, after which the target is untouched and the temporary file gone.
  void Commit();
  // Removes the temporary file now; the target is untouched.
  void Abandon();
  bool IsCommitted() const { return m_bCommitted; }

 private:
  static int OpenTemporary(const std::filesystem::path& target, std::filesystem::path& temp);

  std::filesystem::path m_target;
  std::filesystem::path m_temp;
  CFile m_file;
  bool m_bCommitted = false;
  bool m_bDone = false;
};
