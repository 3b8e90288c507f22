/*
 * Fills a note from a scene, stores it as the .qin file and loads that file into a second note.
 * The SVG and the Xournal++ document are both made from the loaded note, so their points are those
 * the .qin file gives back. A CFileException or a failed WriteXopp aborts the process, so the
 * caller has no error to check.
 */
#include "peer_notes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "scenes.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"
#include "xopp_writer.h"

namespace {

// As 0x00BBGGRR this is blue at 0x80, red and green at zero; AppendColour writes it as #000080ff.
constexpr Color kBluePen = 0x00800000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "peer fixtures: %s\n", what.c_str());
  std::abort();
}

// Stored and read back, so that every program sees the points the file holds
// (loading merges collinear points, as writing with the stylus does).
PeerFiles WritePage(const std::string& folder, const std::string& name, const Scene& scene) {
  std::filesystem::create_directories(folder);
  const PeerFiles files{folder + "/" + name + ".qin", folder + "/" + name + ".svg", folder + "/" + name + ".xopp"};
  try {
    Note note;
    note.m_nPaper = 1;
    FillNote(note, scene, kBluePen);
    CFile out(files.qin, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&out, CArchive::store);
    note.Store(ar, 3);
    // The archive is closed before its file, and both before the same path is opened for reading
    // below.
    ar.Close();
    out.Close();

    Note loaded;
    CFile in(files.qin, CFile::modeRead);
    CArchive load(&in, CArchive::load);
    loaded.Load(load);
    CFile svg(files.svg, CFile::modeCreate | CFile::modeWrite);
    FileByteStream stream(svg);
    ExportSvg(loaded, stream);
    svg.Close();
    std::string error;
    if (!WriteXopp(loaded, files.xopp, error)) Fail(error);
  } catch (const CFileException& e) {
    Fail(e.GetErrorMessage());
  }
  return files;
}

}  // namespace

PeerFiles WriteDensePage(const std::string& folder) { return WritePage(folder, "dense", DensePage(4)); }

PeerFiles WriteHandwritingPage(const std::string& folder) {
  return WritePage(folder, "handwriting", Handwriting(4));
}
