#include "platform/core/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/core/in_place_write.h"
#include "platform/core/temporary_files.h"

namespace fs = std::filesystem;

namespace {

void SyncDirectory(const fs::path& target) {
  const int fd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; a directory we cannot open is not worth failing for
  ::fsync(fd);
  ::close(fd);
}

// Staging for an in-place write in a folder we may not create files in: a
// file without a name, gone with the process whatever happens.
int OpenAnonymousStaging(const fs::path& target) {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) fd = ::memfd_create("scrivlet-staging", MFD_CLOEXEC);
  if (fd < 0) CFileException::ThrowErrno(errno, target);
  return fd;
}

// Errors of the temporary file are the target's errors to the user.
CFileException AboutTarget(const CFileException& e, const fs::path& target) {
  return CFileException(e.m_cause, e.m_lOsError, target, e.GetErrorMessage());
}

}  // namespace

int AtomicFileWriter::OpenStaging() {
  TreatFileSizeLimitAsWriteError();
  m_bInPlace = m_state.bExists && (m_state.links > 1 || !m_state.bFolderWritable);
  if (m_bInPlace && !m_state.bFolderWritable) return OpenAnonymousStaging(m_target);
  const fs::path folder = m_target.parent_path();
  RemoveStaleTemporaryFiles(folder);
  // A new file gets what the umask gives any new file; a replacement starts
  // private and takes the old file's mode at the commit.
  try {
    return CreateTemporaryFile(folder, m_state.bExists ? 0600 : 0666, m_temp);
  } catch (const CFileException& e) {
    m_temp.clear();
    throw AboutTarget(e, m_target);
  }
}

AtomicFileWriter::AtomicFileWriter(const fs::path& target)
    : m_target(ResolveFilePath(target)), m_state(ExamineFileTarget(m_target)), m_file(OpenStaging(), {}) {
  m_file.SetFilePath(m_temp.empty() ? m_target : m_temp);
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
  if (m_bDone) return;
  m_bDone = true;
  m_file.Abort();
  if (!m_temp.empty()) {
    ::unlink(m_temp.c_str());
    ForgetTemporaryFile(m_temp);
  }
}

void AtomicFileWriter::Rename() {
  if (m_state.bExists) {
    // Owner first: a change of owner clears the set-id bits that the mode
    // then puts back where the system allows. Refusals are expected for
    // files of other users and do not stop the save.
    [[maybe_unused]] const int owned = ::fchown(m_file.GetHandle(), m_state.uid, m_state.gid);
    ::fchmod(m_file.GetHandle(), m_state.mode);
  }
  m_file.Close();
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) CFileException::ThrowErrno(errno, m_target);
  ForgetTemporaryFile(m_temp);
}

void AtomicFileWriter::Commit() {
  if (m_bDone) throw CFileException(CFileException::genericException, 0, m_target, "the file was already written or abandoned");
  try {
    m_file.Flush();
    m_file.Sync();
    if (m_bInPlace) {
      ReplaceContentsInPlace(m_target, m_file.GetHandle(), m_state.bFolderWritable);
      Abandon();  // the staging file goes; the target holds its bytes now
    } else {
      Rename();
      m_bDone = true;
      SyncDirectory(m_target);
    }
  } catch (const CFileException& e) {
    Abandon();
    throw AboutTarget(e, m_target);
  }
  m_bCommitted = true;
}
