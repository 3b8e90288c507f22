// Files on disk and their errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/file.h"
#include "platform/core/utf.h"

namespace fs = std::filesystem;

namespace {

class TempDir : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folders.
    // The removal that follows clears what an earlier run with the same id may have left.
    m_dir = fs::temp_directory_path() / ("scrivlet-core-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Spit(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

  fs::path m_dir;
};

using FileTest = TempDir;

TEST_F(FileTest, WriteCloseReadBack) {
  const fs::path p = m_dir / "a.bin";
  {
    CFile f(p, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    for (int i = 0; i < 100000; ++i) f.Write("0123456789", 10);
    // Position and length must be right before Close, so they have to include bytes that are still
    // gathered in memory.
    EXPECT_EQ(f.GetPosition(), 1000000u);
    EXPECT_EQ(f.GetLength(), 1000000u);
    f.Close();
  }
  CFile f(p, CFile::modeRead);
  EXPECT_EQ(f.GetFilePath(), p);
  EXPECT_EQ(f.GetLength(), 1000000u);
  // Five bytes more than the file holds, so the read has to come back short with the true count.
  std::string buf(1000005, '\0');
  EXPECT_EQ(f.Read(buf.data(), UINT(buf.size())), 1000000u);
  EXPECT_EQ(buf.substr(999990, 10), "0123456789");
  EXPECT_EQ(f.Read(buf.data(), 1), 0u);
}

// modeCreate alone cuts an existing file to nothing; with modeNoTruncate the write goes over the
// first three of its eleven bytes and " content" stays. The inner scopes close the file before
// Slurp looks at it.
TEST_F(FileTest, CreateEmptiesUnlessNoTruncate) {
  const fs::path p = m_dir / "b.txt";
  Spit(p, "old content");
  {
    CFile f(p, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    f.Write("OLD", 3);
  }
  EXPECT_EQ(Slurp(p), "OLD content");
  {
    CFile f(p, CFile::modeCreate | CFile::modeWrite);
    f.Write("new", 3);
  }
  EXPECT_EQ(Slurp(p), "new");
}

// Each case goes through both ways of opening: the constructor throws, while Open returns false
// and fills in the exception it is given. Both must give the same reason.
TEST_F(FileTest, ErrorsCarryPathAndReason) {
  const struct {
    fs::path path;
    UINT flags;
    CFileException::Cause cause;
    const char* reason;
  } cases[] = {
      {m_dir / "missing.qin", CFile::modeRead, CFileException::fileNotFound, "No such file or directory"},
      {m_dir / "no" / "dir.qin", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound,
       "No such file or directory"},
      {m_dir, CFile::modeRead, CFileException::accessDenied, "Is a directory"},
  };
  for (const auto& c : cases) {
    try {
      CFile f(c.path, c.flags);
      ADD_FAILURE() << c.path;
    } catch (const CFileException& e) {
      EXPECT_EQ(e.GetFilePath(), c.path);
      EXPECT_EQ(e.GetErrorMessage(), c.reason);
      EXPECT_EQ(e.m_cause, c.cause);
      EXPECT_EQ(std::string(e.what()), c.path.string() + ": " + c.reason);
    }
    CFile f;
    // Starts without cause or text, so the reason checked below can only have come from Open.
    CFileException error(CFileException::none, 0, {}, {});
    EXPECT_FALSE(f.Open(c.path, c.flags, &error));
    EXPECT_EQ(error.GetErrorMessage(), c.reason);
    EXPECT_FALSE(f.IsOpen());
  }
}

// Writing to /dev/full fails with a full-disk error. As Write only gathers small pieces, the
// failure shows up later, in Flush or Close, and callers must be ready for it there.
TEST_F(FileTest, WriteErrorsSurfaceOnFlush) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  CFile f("/dev/full", CFile::modeWrite);
  f.Write("x", 1);  // gathered, not yet written
  EXPECT_THROW(f.Flush(), CFileException);
  // Gives Close something to write after the failed Flush. Close has to report the error and still
  // leave the file closed.
  f.Write("y", 1);
  try {
    f.Close();
    ADD_FAILURE();
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
    EXPECT_EQ(e.GetErrorMessage(), "No space left on device");
  }
  EXPECT_FALSE(f.IsOpen());
}

TEST(Utf, RoundTripsAndReplacesDamage) {
  // One character for each UTF-8 length from one to four bytes; the last needs a surrogate pair in
  // UTF-16.
  const std::u16string text = u"a\u00e9\u0141\u20ac\U0001F58B";
  EXPECT_EQ(Utf16ToUtf8(text), "a\xc3\xa9\xc5\x81\xe2\x82\xac\xf0\x9f\x96\x8b");
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  // Half a surrogate pair has no valid UTF-8 form and becomes U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
  EXPECT_EQ(Utf8ToUtf16("x\xff" "y\xc3"), u"x\ufffdy\ufffd");
  // Each of the two bytes is replaced by itself; decoding them to a zero character would let a NUL
  // into the text.
  EXPECT_EQ(Utf8ToUtf16("\xc0\x80"), u"\ufffd\ufffd");  // overlong
}

TEST(Utf, FileNamesKeepEveryByte) {
  // The bytes ed b2 80 would decode to the surrogate U+DC80, which stands for the single byte 80.
  // They must be escaped one by one, or the name would come back two bytes shorter.
  for (const std::string name : {"caf\xe9 \xff\xfe.qin", "a\xc3\xa9\xed\xb2\x80\xc3", "plain.qin"}) {
    EXPECT_EQ(Utf16ToFileName(FileNameToUtf16(name)), name);
  }
  // A byte that isn't valid UTF-8 becomes 0xDC00 plus its value, ff giving U+DCFF, which
  // Utf16ToFileName turns back. Utf16ToUtf8 doesn't, so its result is for display and can't be
  // used to find the file.
  EXPECT_EQ(FileNameToUtf16("a\xc3\xa9\xff"), u"a\u00e9\xdcff");
  EXPECT_EQ(Utf16ToUtf8(FileNameToUtf16("\xff")), "\xef\xbf\xbd");  // shown as a replacement
}

}  // namespace
