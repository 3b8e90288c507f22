/*
 * Reads and writes through one descriptor, gathering small writes in a 64 KiB buffer that is
 * allocated at the first buffered write. Write fills the buffer and FlushWrites passes it to
 * WriteThrough; calls that depend on the descriptor's offset flush first, so bytes reach the file
 * in the order they were given. GetPosition and GetLength change nothing and count the pending
 * bytes instead. An m_hFile of -1 means closed. Close reports a failed flush, the destructor
 * swallows it, and Abort drops the pending bytes.
 */
#include "platform/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

CFile::CFile(const std::filesystem::path& path, UINT flags) {
  CFileException error(CFileException::none, 0, {}, {});
  if (!Open(path, flags, &error)) throw error;
}

// Nothing is opened or checked here; a negative fd simply gives a closed file.
CFile::CFile(int fd, std::filesystem::path path) : m_strFileName(std::move(path)), m_hFile(fd) {}

CFile::~CFile() {
  if (m_hFile < 0) return;
  try {
    FlushWrites();
  } catch (...) {
    // A destructor cannot report; Close is the way to see write errors.
  }
  ::close(m_hFile);
}

BOOL CFile::Open(const std::filesystem::path& path, UINT flags, CFileException* error) {
  // Opening again discards what is still buffered for the previous file; Close first to keep those
  // bytes.
  if (m_hFile >= 0) Abort();
  int oflags = O_CLOEXEC;
  // The two low bits pick the access: modeCreate | modeWrite is 0x1001, which leaves 1 and so
  // O_WRONLY.
  switch (flags & 0x3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
  }
  if (flags & modeCreate) {
    oflags |= O_CREAT;
    if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), oflags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error != nullptr) *error = CFileException::FromErrno(errno, path);
    return FALSE;
  }
  // A directory opens for reading on Linux but cannot be read; say so now.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error != nullptr) *error = CFileException::FromErrno(EISDIR, path);
    return FALSE;
  }
  // Set only after every check has passed, so a failed Open leaves the file closed with its former
  // path.
  m_hFile = fd;
  m_strFileName = path;
  return TRUE;
}

void CFile::RequireOpen() const {
  if (m_hFile < 0) CFileException::ThrowErrno(EBADF, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
  RequireOpen();
  FlushWrites();
  auto* p = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::read(m_hFile, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowErrno(errno, m_strFileName);
    }
    if (n == 0) break;
    done += UINT(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  // Generated text arrives in fragments of a few bytes: those are copied by
  // hand, without the checks and the library call of the general path.
  if (count <= 16 && m_nWritePending + count <= kWriteBufferSize && m_pWriteBuf) {
    const auto* from = static_cast<const char*>(buffer);
    char* to = m_pWriteBuf.get() + m_nWritePending;
    for (UINT i = 0; i < count; ++i) to[i] = from[i];
    m_nWritePending += count;
    return;
  }
  RequireOpen();
  // Summed in 64 bits so that a huge count cannot wrap. With 65,530 bytes pending, 10 more make
  // 65,540, over 65,536: the old bytes go out first, then the 10 start the buffer afresh.
  if (m_nWritePending + std::uint64_t(count) > kWriteBufferSize) {
    FlushWrites();
    if (count >= kWriteBufferSize) return WriteThrough(buffer, count);
  }
  if (!m_pWriteBuf) m_pWriteBuf.reset(new char[kWriteBufferSize]);
  std::memcpy(m_pWriteBuf.get() + m_nWritePending, buffer, count);
  m_nWritePending += count;
}

void CFile::FlushWrites() {
  // The count is cleared before writing, so after a failure neither a later flush nor the
  // destructor writes the same bytes twice.
  UINT n = std::exchange(m_nWritePending, 0u);
  if (n != 0) WriteThrough(m_pWriteBuf.get(), n);
}

void CFile::WriteThrough(const void* buffer, UINT count) {
  const auto* p = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::write(m_hFile, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowErrno(errno, m_strFileName);
    }
    done += UINT(n);
  }
}

void CFile::Flush() {
  RequireOpen();
  FlushWrites();
}

void CFile::Sync() {
  RequireOpen();
  FlushWrites();
  if (::fsync(m_hFile) != 0) CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Close() {
  if (m_hFile < 0) return;
  try {
    FlushWrites();
  } catch (...) {
    Abort();
    throw;
  }
  m_pWriteBuf.reset();
  // Marked closed before the call, so a throw below leaves the destructor no descriptor to close
  // again.
  int fd = std::exchange(m_hFile, -1);
  // The descriptor is gone after close even when it reports an error.
  if (::close(fd) != 0 && errno != EINTR) CFileException::ThrowErrno(errno, m_strFileName);
}

// The buffer goes with the descriptor, so a write after closing finds no
// buffer and takes the checked path.
void CFile::Abort() {
  m_nWritePending = 0;
  m_pWriteBuf.reset();
  if (m_hFile >= 0) ::close(std::exchange(m_hFile, -1));
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from) {
  RequireOpen();
  FlushWrites();
  int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
  off_t pos = ::lseek(m_hFile, off_t(offset), whence);
  if (pos < 0) CFileException::ThrowErrno(errno, m_strFileName);
  return std::uint64_t(pos);
}

std::uint64_t CFile::GetPosition() const {
  RequireOpen();
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) CFileException::ThrowErrno(errno, m_strFileName);
  // The descriptor's offset lags by what is buffered: 1,000 bytes written and 24 pending give
  // 1,024.
  return std::uint64_t(pos) + m_nWritePending;
}

std::uint64_t CFile::GetLength() const {
  RequireOpen();
  struct stat st {};
  if (::fstat(m_hFile, &st) != 0) CFileException::ThrowErrno(errno, m_strFileName);
  // Pending bytes may reach past the size on disk: with size 100, offset 90 and 20 pending, the
  // length is 110.
  std::uint64_t written = GetPosition();
  return std::uint64_t(st.st_size) > written ? std::uint64_t(st.st_size) : written;
}
