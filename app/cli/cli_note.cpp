#include "app/cli/cli_note.h"

#include <cstdio>

#include "app/cli/cli_status.h"
#include "platform/core/archive.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"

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
    BYTE header[4] = {};
    if (file.Read(header, 4) == 4) result.version = header[3];
    file.Seek(0, CFile::begin);
    note.Clear();
    CArchive ar(&file, CArchive::load);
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
