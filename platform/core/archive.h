// A buffered sequential byte archive over a CFile, for loading or for storing.
// Byte-sized reads and writes stay inside the buffer and cost a copy; the
// file is touched only when the buffer runs empty or full.
#pragma once

#include <cstring>
#include <memory>

#include "platform/core/file.h"
#include "platform/core/types.h"

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The default buffer takes a note file of ordinary size in a few system
  // calls: a page of handwriting is a few hundred kilobytes.
  CArchive(CFile* file, UINT mode, int bufferSize = 64 * 1024);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  // A storing archive that was not closed flushes here unless
  // bNoFlushOnDelete is set; errors are dropped, so Close to see them.
  ~CArchive();

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }

  // Bytes actually read; fewer than count only at the end of the file.
  UINT Read(void* buffer, UINT count) {
    if (count <= UINT(m_pReadEnd - m_pReadCur)) {
      std::memcpy(buffer, m_pReadCur, count);
      m_pReadCur += count;
      return count;
    }
    return ReadSlow(static_cast<BYTE*>(buffer), count);
  }

  void Write(const void* buffer, UINT count) {
    if (count <= UINT(m_pWriteEnd - m_pWriteCur)) {
      std::memcpy(m_pWriteCur, buffer, count);
      m_pWriteCur += count;
      return;
    }
    WriteSlow(static_cast<const BYTE*>(buffer), count);
  }

  // Storing: hands the buffered bytes to the file and flushes it.
  void Flush();
  // Storing: Flush; then the archive is detached from the file (which stays open).
  void Close();
  // Detaches without writing what is buffered.
  void Abort();

 private:
  UINT ReadSlow(BYTE* buffer, UINT count);
  void WriteSlow(const BYTE* buffer, UINT count);
  void WriteBuffer();

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nBufSize;
  std::unique_ptr<BYTE[]> m_pBuf;
  // Loading: [m_pReadCur, m_pReadEnd) is what is left of the last fill.
  // Storing: [m_pBuf, m_pWriteCur) waits for the file, m_pWriteEnd is the
  // buffer's end. The pair of the other direction stays empty, so a read
  // from a storing archive (or the reverse) always takes the checked path.
  const BYTE* m_pReadCur = nullptr;
  const BYTE* m_pReadEnd = nullptr;
  BYTE* m_pWriteCur = nullptr;
  BYTE* m_pWriteEnd = nullptr;
};
