#include "app/cli/cli_note.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/cli/cli_status.h"
#include "platform/core/archive.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "storage/note_load.h"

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

// The reports of one load, each distinct one once with how often it came:
// a damaged note can repeat one report for every byte.
class ReportTally {
 public:
  void Add(std::u16string_view caption, std::u16string_view text) {
    for (Entry& e : m_entries) {
      if (e.caption == caption && e.text == text) {
        ++e.count;
        return;
      }
    }
    m_entries.push_back(Entry{std::u16string(caption), std::u16string(text), 1});
  }

  void Print() const {
    for (const Entry& e : m_entries) {
      std::string line = "scrivlet: " + Utf16ToUtf8(e.caption) + ": " + Utf16ToUtf8(e.text);
      if (e.count > 1) line += " (" + std::to_string(e.count) + " times)";
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

 private:
  struct Entry {
    std::u16string caption;
    std::u16string text;
    unsigned long long count;
  };
  std::vector<Entry> m_entries;
};

}  // namespace

CliLoadResult LoadNoteForCli(const std::string& path, Note& note) {
  CliLoadResult result;
  ReportTally tally;
  {
    ScopedMessageBoxSink sink([&](HWND, std::u16string_view text, std::u16string_view caption, UINT type) {
      tally.Add(caption, text);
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
      NoteLoadDetails details;
      LoadNote(ar, note, details);
      result.opened = true;
      if (details.bVersion1CutShort) {
        tally.Add(u"Error", u"Error in note file - unexpected end of file");
        result.damaged = true;
      }
    } catch (const CFileException& e) {
      CliError("cannot read '" + path + "': " + e.GetErrorMessage());
    } catch (const std::bad_alloc&) {
      // What was read goes first: the report itself needs memory.
      note.Clear();
      result.opened = false;
      result.outOfMemory = true;
    }
  }
  tally.Print();
  if (result.outOfMemory) CliError("Not enough memory to load '" + path + "'");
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
