#include "platform/core/archive.h"

#include <stdexcept>

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_pFile(file),
      m_nMode(mode),
      m_nBufSize(UINT(bufferSize < 64 ? 64 : bufferSize)),
      m_pBuf(new BYTE[m_nBufSize]) {
  if (IsStoring()) {
    m_pWriteCur = m_pBuf.get();
    m_pWriteEnd = m_pBuf.get() + m_nBufSize;
    m_pReadCur = m_pReadEnd = m_pBuf.get();
  } else {
    m_pReadCur = m_pReadEnd = m_pBuf.get();
    m_pWriteCur = m_pWriteEnd = m_pBuf.get();
  }
}

CArchive::~CArchive() {
  if (m_pFile == nullptr || IsLoading() || (m_nMode & bNoFlushOnDelete)) return;
  try {
    WriteBuffer();
  } catch (...) {
    // A destructor cannot report; Close is the way to see write errors.
  }
}

UINT CArchive::ReadSlow(BYTE* buffer, UINT count) {
  if (m_pFile == nullptr || !IsLoading()) throw std::logic_error("CArchive: read from an archive not open for loading");
  UINT done = UINT(m_pReadEnd - m_pReadCur);
  if (done != 0) std::memcpy(buffer, m_pReadCur, done);
  m_pReadCur = m_pReadEnd;
  // Large requests go straight to the file; small ones refill the buffer.
  if (count - done >= m_nBufSize) return done + m_pFile->Read(buffer + done, count - done);
  while (done < count) {
    UINT got = m_pFile->Read(m_pBuf.get(), m_nBufSize);
    m_pReadCur = m_pBuf.get();
    m_pReadEnd = m_pBuf.get() + got;
    if (got == 0) break;
    UINT take = count - done < got ? count - done : got;
    std::memcpy(buffer + done, m_pReadCur, take);
    m_pReadCur += take;
    done += take;
  }
  return done;
}

void CArchive::WriteSlow(const BYTE* buffer, UINT count) {
  if (m_pFile == nullptr || !IsStoring()) throw std::logic_error("CArchive: write to an archive not open for storing");
  WriteBuffer();
  if (count >= m_nBufSize) {
    m_pFile->Write(buffer, count);
    return;
  }
  std::memcpy(m_pWriteCur, buffer, count);
  m_pWriteCur += count;
}

void CArchive::WriteBuffer() {
  UINT n = UINT(m_pWriteCur - m_pBuf.get());
  // Marked empty first: if the file throws, the bytes are not written twice.
  m_pWriteCur = m_pBuf.get();
  if (n != 0) m_pFile->Write(m_pBuf.get(), n);
}

void CArchive::Flush() {
  if (m_pFile == nullptr || !IsStoring()) return;
  WriteBuffer();
  m_pFile->Flush();
}

void CArchive::Close() {
  if (m_pFile == nullptr) return;
  Flush();
  Abort();
}

void CArchive::Abort() {
  // Empty ranges over the buffer: every later call takes the checked path.
  m_pFile = nullptr;
  m_pReadCur = m_pReadEnd = m_pBuf.get();
  m_pWriteCur = m_pWriteEnd = m_pBuf.get();
}
