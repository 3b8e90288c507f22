/*
 * Runs the note's file writer, file reader and SVG export against memory. Note bytes pass through
 * an archive over a CMemFile, while SVG text is appended to a string that StringByteStream refers
 * to but does not own.
 */
#include "storage/note_bytes.h"

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"
#include "storage/byte_stream.h"
#include "storage/note_format.h"
#include "storage/note_svg.h"

namespace {

class StringByteStream : public ByteStream {
 public:
  explicit StringByteStream(std::string& out) : m_out(out) {}
  int Write(const char* buffer, unsigned length) override {
    m_out.append(buffer, length);
    return int(length);
  }

 private:
  std::string& m_out;
};

}  // namespace

std::vector<std::uint8_t> NoteToBytes(const Note& note) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    note.Store(ar, kNoteVersionWritten);
    // The archive buffers its output, so it is closed before the bytes are taken from the file.
    ar.Close();
  }
  return file.Data();
}

bool NoteFromBytes(const std::uint8_t* data, std::size_t size, Note& note) {
  // The reader reports every problem it meets in a message box; here they
  // only decide the answer.
  bool bProblems = false;
  // Declared before the archive and so destroyed after it, which keeps reports captured until the
  // archive is gone.
  ScopedMessageBoxSink quiet([&bProblems](HWND, std::u16string_view, std::u16string_view, UINT type) {
    bProblems = true;
    return DefaultMessageBoxAnswer(type);
  });
  CMemFile file(data, size);
  CArchive ar(&file, CArchive::load);
  note.Load(ar);
  return !bProblems;
}

std::string NoteToSvg(Note& note) {
  std::string text;
  StringByteStream out(text);
  ExportSvg(note, out);
  return text;
}
