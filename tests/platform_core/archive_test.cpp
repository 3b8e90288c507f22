// The buffered archive over files: byte-sized traffic reaches the file in
// large pieces, and reading comes back short only at the end.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/mem_file.h"

namespace {

// Counts the calls that reach the file below the archive.
class CountingFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  // The count goes up before the call is forwarded, so a read that comes back short or empty is
  // counted too.
  UINT Read(void* buffer, UINT count) override {
    ++m_nReads;
    return CMemFile::Read(buffer, count);
  }
  void Write(const void* buffer, UINT count) override {
    ++m_nWrites;
    CMemFile::Write(buffer, count);
  }
  int m_nReads = 0;
  int m_nWrites = 0;
};

std::vector<BYTE> Sequence(std::size_t n) {
  std::vector<BYTE> v(n);
  // The term i / 256 shifts the pattern by one in every block of 256: byte 0 is 0, byte 256 is 1.
  // Without it all blocks would be equal, and a block lost, repeated or swapped at a buffer edge
  // could go unseen.
  for (std::size_t i = 0; i < n; ++i) v[i] = BYTE(i * 7 + i / 256);
  return v;
}

TEST(Archive, ByteWritesAreGatheredAndFlushedOnClose) {
  const std::vector<BYTE> data = Sequence(10000);
  CountingFile file;
  CArchive ar(&file, CArchive::store, 1024);
  EXPECT_TRUE(ar.IsStoring());
  EXPECT_FALSE(ar.IsLoading());
  for (BYTE b : data) ar.Write(&b, 1);
  // 10000 bytes fill the 1024-byte buffer nine times (9216); the other 784 wait for Close, which
  // makes the tenth write.
  EXPECT_EQ(file.m_nWrites, 9);  // only full buffers so far
  ar.Close();
  EXPECT_EQ(file.m_nWrites, 10);
  EXPECT_EQ(file.Data(), data);
  EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST(Archive, MixedSizesCrossBufferEdges) {
  const std::vector<BYTE> data = Sequence(50000);
  for (int bufferSize : {64, 100, 4096}) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, bufferSize);
      std::size_t at = 0;
      // Steps run 1, 4, 13, 40, 121 and so on, never 0 and at most 9001, so pieces both smaller
      // and larger than each buffer occur.
      for (UINT step = 1; at < data.size(); step = step * 3 % 9001 + 1) {
        const UINT n = UINT(std::min<std::size_t>(step, data.size() - at));
        ar.Write(data.data() + at, n);
        at += n;
      }
      ar.Close();
    }
    EXPECT_EQ(file.Data(), data) << bufferSize;

    CArchive in(&file, CArchive::load, bufferSize);
    // Storing left the file position at the end. The rewind must come before the first Read, and
    // it works here only because constructing the archive reads nothing.
    file.Seek(0, CFile::begin);
    std::vector<BYTE> back(data.size() + 100);
    std::size_t at = 0;
    for (UINT step = 5;; step = step * 7 % 5003 + 1) {
      const UINT got = in.Read(back.data() + at, step);
      at += got;
      // Since step is at least 1, a read of 0 also ends the loop, even when the data ran out
      // exactly at the previous step.
      if (got < step) break;
    }
    back.resize(at);
    EXPECT_EQ(back, data) << bufferSize;
    BYTE b;
    EXPECT_EQ(in.Read(&b, 1), 0u);  // the end stays the end
  }
}

TEST(Archive, ByteReadsTouchTheFileOncePerBuffer) {
  CountingFile file(Sequence(8192));
  CArchive ar(&file, CArchive::load, 1024);
  std::vector<BYTE> back;
  BYTE b;
  while (ar.Read(&b, 1) == 1) back.push_back(b);
  EXPECT_EQ(back, Sequence(8192));
  // Eight full buffers and one read that finds the end make 9; one more is tolerated.
  EXPECT_LE(file.m_nReads, 9 + 1);
}

TEST(Archive, ShortReadOnlyAtTheEnd) {
  CMemFile file(Sequence(10));
  CArchive ar(&file, CArchive::load);
  BYTE buf[8];
  EXPECT_EQ(ar.Read(buf, 8), 8u);
  EXPECT_EQ(ar.Read(buf, 8), 2u);
  // The second read delivers bytes 8 and 9 to the front of buf, so buf[1] is the last byte of the
  // file.
  EXPECT_EQ(buf[1], Sequence(10)[9]);
  EXPECT_EQ(ar.Read(buf, 8), 0u);
}

TEST(Archive, DestructorFlushesUnlessTold) {
  CMemFile kept, dropped;
  {
    CArchive a(&kept, CArchive::store);
    a.Write("abc", 3);
    CArchive b(&dropped, CArchive::store | CArchive::bNoFlushOnDelete);
    // Three bytes don't fill the buffer, so only the destructor can bring them to the file; with
    // bNoFlushOnDelete they are dropped.
    b.Write("abc", 3);
  }
  EXPECT_EQ(kept.Data().size(), 3u);
  EXPECT_TRUE(dropped.Data().empty());
}

TEST(Archive, WrongDirectionIsRefused) {
  CMemFile file(Sequence(10));
  CArchive load(&file, CArchive::load);
  // Misuse has to throw: a Read returning 0 would look like the end of the data.
  EXPECT_THROW(load.Write("x", 1), std::logic_error);
  CArchive store(&file, CArchive::store);
  BYTE b;
  EXPECT_THROW(store.Read(&b, 1), std::logic_error);
  store.Abort();
}

}  // namespace
