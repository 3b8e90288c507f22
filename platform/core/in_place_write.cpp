#include "platform/core/in_place_write.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/file_exception.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNameMax = NAME_MAX;

// Closes the descriptor however the scope ends.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int d) : fd(d) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Copies every byte of from (from its start) over to (from its start) and
// cuts to where the copy ends; 0 or the errno of the first failure.
int CopyContents(int from, int to) {
  std::vector<char> buffer(256 * 1024);
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    ssize_t done = 0;
    while (done < got) {
      const ssize_t put = ::pwrite(to, buffer.data() + done, std::size_t(got - done), offset + done);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += put;
    }
    offset += got;
  }
  if (::ftruncate(to, offset) != 0) return errno;
  if (::fsync(to) != 0) return errno;
  return 0;
}

// A file of no name for a backup that cannot go beside the target.
int OpenAnonymous() {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) fd = ::memfd_create("scrivlet-backup", MFD_CLOEXEC);
  return fd;
}

}  // namespace

fs::path BackupNameFor(const fs::path& target, int attempt) {
  std::string suffix = ".backup";
  if (attempt > 1) suffix += "-" + std::to_string(attempt);
  std::string name = target.filename().native();
  if (name.size() + suffix.size() > kNameMax) name.resize(kNameMax - suffix.size());
  return target.parent_path() / (name + suffix);
}

void ReplaceContentsInPlace(const fs::path& target, int stagingFd, bool bFolderWritable) {
  Descriptor out(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (out.fd < 0) CFileException::ThrowErrno(errno, target);

  // The old content first goes somewhere safe. A file we may write but not
  // read cannot be kept; it is written over as it is.
  Descriptor in(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  Descriptor backup;
  fs::path backupName;
  if (in.fd >= 0) {
    if (bFolderWritable) {
      for (int attempt = 1; attempt <= 100 && backup.fd < 0; ++attempt) {
        backupName = BackupNameFor(target, attempt);
        backup.fd = ::open(backupName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (backup.fd < 0 && errno != EEXIST) break;
      }
      if (backup.fd < 0) backupName.clear();
    }
    if (backup.fd < 0) backup.fd = OpenAnonymous();
    if (backup.fd < 0) CFileException::ThrowErrno(errno, target);
    if (const int err = CopyContents(in.fd, backup.fd)) {
      if (!backupName.empty()) ::unlink(backupName.c_str());
      CFileException::ThrowErrno(err, target);
    }
  }

  const int err = CopyContents(stagingFd, out.fd);
  if (err == 0) {
    if (!backupName.empty()) ::unlink(backupName.c_str());
    return;
  }
  const CFileException failure = CFileException::FromErrno(err, target);
  if (backup.fd >= 0 && CopyContents(backup.fd, out.fd) == 0) {
    if (!backupName.empty()) ::unlink(backupName.c_str());
    throw failure;
  }
  std::string reason = failure.GetErrorMessage();
  if (!backupName.empty()) reason += "; the previous contents are kept in \"" + backupName.string() + "\"";
  throw CFileException(failure.m_cause, err, target, reason);
}
