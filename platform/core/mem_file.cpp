/*
 * Keeps a file's bytes in a vector, with one position shared by reading, writing and seeking.
 * Closing or aborting only makes Read and Write fail with EBADF; the bytes stay.
 */
#include "platform/core/mem_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

CMemFile::CMemFile() = default;

CMemFile::CMemFile(const void* data, std::size_t size)
    : m_data(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size) {}

CMemFile::CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (!m_bOpen) CFileException::ThrowErrno(EBADF, m_strFileName);
  // A position past the end leaves nothing to read, and the test keeps the unsigned subtraction
  // from wrapping.
  std::size_t left = m_nPosition < m_data.size() ? m_data.size() - m_nPosition : 0;
  UINT n = count < left ? count : UINT(left);
  if (n != 0) std::memcpy(buffer, m_data.data() + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (!m_bOpen) CFileException::ThrowErrno(EBADF, m_strFileName);
  if (count == 0) return;
  // Seeking past the end leaves a gap that resize fills with zeros: 4 bytes, position 10 and a
  // 2-byte write give 12 bytes.
  if (m_nPosition + count > m_data.size()) m_data.resize(m_nPosition + count);
  std::memcpy(m_data.data() + m_nPosition, buffer, count);
  m_nPosition += count;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, UINT from) {
  std::int64_t base = from == end ? std::int64_t(m_data.size()) : from == current ? std::int64_t(m_nPosition) : 0;
  if (base + offset < 0) CFileException::ThrowErrno(EINVAL, m_strFileName);
  m_nPosition = std::size_t(base + offset);
  return m_nPosition;
}
