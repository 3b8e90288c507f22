// A file held in memory: the tests and the fuzzer feed archives from it and
// read back what was stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/file.h"

class CMemFile : public CFile {
 public:
  CMemFile();
  // A file whose content is a copy of the given bytes, positioned at its start.
  CMemFile(const void* data, std::size_t size);
  explicit CMemFile(std::vector<BYTE> data);

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  void Flush() override {}
  void Sync() override {}
  void Close() override { m_bOpen = false; }
  void Abort() override { m_bOpen = false; }
  std::uint64_t Seek(std::int64_t offset, UINT from) override;
  std::uint64_t GetPosition() const override { return m_nPosition; }
  std::uint64_t GetLength() const override { return m_data.size(); }
  bool IsOpen() const override { return m_bOpen; }

  const std::vector<BYTE>& Data() const { return m_data; }

 private:
  std::vector<BYTE> m_data;
  std::size_t m_nPosition = 0;
  bool m_bOpen = true;
};
