#include "app/cli/cli_note.h"

#include <cstdio>

#include "app/cli/cli_status.h"
#include "platform/core/archive.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"

namespace {

// A file whose first bytes were already read to learn the version: hands
// them out again before reading on, so a pipe, which cannot seek back, is
// read like any other file.
class PeekedFile : public CFile {
 public:
  explicit PeekedFile(CFile& file) : m_file(file) { m_nHead = m_file.Read(m_head, sizeof m_head); }

  const BYTE* Head() const { return m_head; }
  UINT HeadSize() const { return m_nHead; }

  UINT Read(void* buffer, UINT count) override {
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (m_nServed < m_nHead && done < count) out[done++] = m_head[m_nServed++];
    return done == count ? done : done + m_file.Read(out + done, count - done);
  }

 private:
  CFile& m_file;
  BYTE m_head[4] = {};
  UINT m_nHead = 0;
  UINT m_nServed = 0;
};

}  // namespace

CliLoadResult LoadNoteForCli(const std::string& path, Note& note) {
  CliLoadResult result;
  ScopedMessageBoxSink sink([&result](HWND, std::u16string_view text, std::u16string_view caption, UINT type) {
    std::fprintf(stderr, "scrivlet: %s: %s\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
    if (caption == u"Can't load file") {
      result.cantLoad = true;
    } else {
      result.damaged = true;
    }
    return DefaultMessageBoxAnswer(type);
  });
  try {
    CFile file(path, CFile::modeRead);
    PeekedFile peeked(file);
    if (peeked.HeadSize() == 4) result.version = peeked.Head()[3];
    note.Clear();
    CArchive ar(&peeked, CArchive::load);
    note.Load(ar);
    result.opened = true;
  } catch (const CFileException& e) {
    CliError("cannot read '" + path + "': " + e.GetErrorMessage());
  }
  return result;
}

bool StoreNoteForCli(const Note& note, const std::string& path) {
  try {
    AtomicFileWriter writer(path);
    CArchive ar(&writer.File(), CArchive::store);
    note.Store(ar, 3);
    ar.Close();
    writer.Commit();
    return true;
  } catch (const CFileException& e) {
    CliError("cannot write '" + path + "': " + e.GetErrorMessage());
    return false;
  }
}
