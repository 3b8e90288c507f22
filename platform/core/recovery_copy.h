// Recovery copies of notes with unsaved changes, kept in a folder of their
// own (never beside the user's files). Each running program is an instance
// with a name of its own, "PID-TOKEN": its copy is NAME.recovery, and it
// holds a lock on NAME.lock for as long as it runs. A copy whose lock nobody
// holds belongs to a program that is gone, and the next program may claim
// it; two running programs never take each other's copies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/core/types.h"

struct RecoveryCopy {
  std::string strNotePath;  // the note's file (bytes of the name); empty for a new note
  std::string strTitle;     // UTF-8, what the window called the note
  std::int64_t nSavedAt = 0;  // seconds since 1970
  std::vector<BYTE> note;     // the note as its file would hold it
  // What the note knew of its file when the copy was made, so that a Save
  // after recovery still notices another program's change made meanwhile.
  std::optional<FileIdentity> disk;
};

std::vector<BYTE> EncodeRecoveryCopy(const RecoveryCopy& copy);
// The same with the note's bytes apart (copy.note is not used), which
// spares copying a large note once more.
std::vector<BYTE> EncodeRecoveryCopy(const RecoveryCopy& copy, const std::vector<BYTE>& note);
// Nothing for bytes that are not a whole copy.
std::optional<RecoveryCopy> DecodeRecoveryCopy(const std::vector<BYTE>& bytes);

// $XDG_STATE_HOME/KEY/recovery, else ~/.local/state/KEY/recovery.
std::filesystem::path RecoveryFolder(const std::string& strRegistryKey);

// This program's place in the folder, locked while it lives.
class RecoveryInstance {
 public:
  // Creates the folder (private to the user) and the locked lock file;
  // throws CFileException when it cannot.
  explicit RecoveryInstance(std::filesystem::path folder);
  // Unlocks; the copy stays unless Remove was called.
  ~RecoveryInstance();
  RecoveryInstance(const RecoveryInstance&) = delete;
  RecoveryInstance& operator=(const RecoveryInstance&) = delete;

  const std::filesystem::path& Folder() const { return m_folder; }
  const std::filesystem::path& CopyPath() const { return m_copy; }

  // Replaces the copy as a whole through the safe writer (synced before the
  // rename, so a kill leaves the previous copy); throws CFileException.
  void Write(const std::vector<BYTE>& bytes);
  // Removes the copy; errors are ignored.
  void Remove();
  // Removes the copy and the lock file, for an ordinary end.
  void RemoveAll();

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_copy;
  std::filesystem::path m_lock;
  int m_lockFd = -1;
};

// A copy left by a program that is gone, locked by this one while the
// object lives so that no other program takes it meanwhile.
class OrphanedCopy {
 public:
  OrphanedCopy(std::filesystem::path copy, std::filesystem::path lock, int lockFd);
  OrphanedCopy(OrphanedCopy&& other) noexcept;
  OrphanedCopy& operator=(OrphanedCopy&&) = delete;
  ~OrphanedCopy();  // unlocks: the copy is left for the next start

  const std::filesystem::path& Path() const { return m_copy; }
  // Nothing when the copy cannot be read or is not whole.
  std::optional<RecoveryCopy> Read() const;
  // Deletes the copy and its lock file.
  void Discard();
  // Makes the copy the instance's own; false when the rename failed.
  bool AdoptInto(const RecoveryInstance& instance);

 private:
  std::filesystem::path m_copy;
  std::filesystem::path m_lock;
  int m_lockFd = -1;
};

// Claims the copies of every instance that is gone, oldest first, and
// removes lock files that no copy needs any more.
std::vector<OrphanedCopy> ClaimOrphanedCopies(const RecoveryInstance& self);
