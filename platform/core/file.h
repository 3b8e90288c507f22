// A file of the file system, opened in the framework's style. Every failure
// of the system is raised as CFileException; reading fewer bytes than asked
// happens only at the end of the file and is not an error. Writes are
// gathered in a buffer so that many small writes (generated text) cost few
// system calls; Flush, Close, Read and Seek hand the buffer to the system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/file_exception.h"
#include "platform/core/types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,      // create, or empty an existing file
    modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's bytes
    typeText = 0x4000,        // accepted; there is no text translation here
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens or throws CFileException.
  CFile(const std::filesystem::path& path, UINT flags);
  // Takes over an open descriptor; the file closes it.
  CFile(int fd, std::filesystem::path path);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  // Writes what is buffered and closes, without raising; Close to see errors.
  virtual ~CFile();

  // Returns FALSE on failure and, when error is given, fills it in.
  virtual BOOL Open(const std::filesystem::path& path, UINT flags, CFileException* error = nullptr);

  // Bytes read; fewer than count only at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  // Writes all count bytes or throws.
  virtual void Write(const void* buffer, UINT count);
  virtual void Flush();
  // Pushes the bytes to the storage device (fsync).
  virtual void Sync();
  virtual void Close();
  // Closes and ignores every error.
  virtual void Abort();
  virtual std::uint64_t Seek(std::int64_t offset, UINT from);
  virtual std::uint64_t GetPosition() const;
  virtual std::uint64_t GetLength() const;

  virtual bool IsOpen() const { return m_hFile >= 0; }
  const std::filesystem::path& GetFilePath() const { return m_strFileName; }
  void SetFilePath(std::filesystem::path path) { m_strFileName = std::move(path); }
  int GetHandle() const { return m_hFile; }

 protected:
  std::filesystem::path m_strFileName;

 private:
  static constexpr UINT kWriteBufferSize = 64 * 1024;

  void RequireOpen() const;
  void WriteThrough(const void* buffer, UINT count);
  void FlushWrites();

  int m_hFile = -1;
  std::unique_ptr<char[]> m_pWriteBuf;
  UINT m_nWritePending = 0;
};
