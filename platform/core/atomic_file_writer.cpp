#include "platform/core/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace {

// Writes through a symbolic link land beside the file it names, so the
// rename replaces that file and keeps the link.
std::filesystem::path ResolveTarget(const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  std::filesystem::path dir = target.parent_path();
  std::string base = ".";
  base += target.filename().string();
  base += '.';
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = base;
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    name += '-';
    name += std::to_string(seed() & 0xFFFFFF);
    name += ".tmp";
    temp = dir.empty() ? std::filesystem::path(name) : dir / name;
    // 0666 lets the umask decide, as for any newly created file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncDirectory(const std::filesystem::path& target) {
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; a directory we cannot open is not worth failing for
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int AtomicFileWriter::OpenTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  int fd = CreateTemporary(target, temp);
  if (fd < 0) CFileException::ThrowErrno(errno, target);
  // A replaced file keeps its permissions.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  return fd;
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target)
    : m_target(ResolveTarget(target)), m_file(OpenTemporary(m_target, m_temp), {}) {
  m_file.SetFilePath(m_temp);
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
  if (m_bDone) return;
  m_bDone = true;
  m_file.Abort();
  ::unlink(m_temp.c_str());
}

void AtomicFileWriter::Commit() {
  if (m_bDone) throw CFileException(CFileException::genericException, 0, m_target, "the file was already written or abandoned");
  try {
    m_file.Flush();
    m_file.Sync();
    m_file.Close();
  } catch (const CFileException& e) {
    Abandon();
    // Reported against the file the user named, not the temporary one.
    throw CFileException(e.m_cause, e.m_lOsError, m_target, e.GetErrorMessage());
  }
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    int err = errno;
    Abandon();
    CFileException::ThrowErrno(err, m_target);
  }
  m_bDone = true;
  m_bCommitted = true;
  SyncDirectory(m_target);
}
