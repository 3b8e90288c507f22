/*
 * Exports a note through an AtomicFileWriter and turns file and memory exceptions into false plus
 * a message.
 */
#include "storage/svg_file.h"

#include <new>

#include "platform/core/atomic_file_writer.h"
#include "storage/byte_stream.h"

bool ExportNoteSvg(Note& note, const SvgOptions& options, const std::string& path, std::string& error) {
  try {
    AtomicFileWriter writer(path);
    FileByteStream stream(writer.File());
    ExportSvg(note, stream, options);
    // An exception during the export skips this, so partial output is not committed.
    writer.Commit();
    return true;
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  }
  return false;
}
