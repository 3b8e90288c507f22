// scrivlet export NOTE.qin [-o OUT] [--format svg|png] [--zoom Z]
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_note.h"
#include "app/cli/cli_output.h"
#include "app/cli/cli_options.h"
#include "app/cli/cli_status.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/file.h"
#include "platform/core/file_target.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"

#ifdef SCRIVLET_WITH_PNG
#include "render/png_export.h"
#endif

namespace {

const char kExportHelp[] =
    "Usage: scrivlet export NOTE.qin [-o OUT] [--format svg|png] [--zoom Z]\n"
    "Writes the note as an SVG image (or PNG). OUT defaults to NOTE with the\n"
    "extension of the format; '-o -' writes SVG to standard output. The format\n"
    "follows --format, else the extension of OUT. --zoom scales PNG output.\n";

// The formats the command writes: the --format name and the extension of
// the file it goes to.
struct ExportFormat {
  const char* name;
  const char* extension;
};
constexpr ExportFormat kFormats[] = {
    {"svg", ".svg"},
    {"png", ".png"},
};

const char kFormatList[] = "svg or png";

const ExportFormat* FormatNamed(const std::string& name) {
  for (const ExportFormat& f : kFormats) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

const ExportFormat* FormatOfFile(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const ExportFormat& f : kFormats) {
    if (ext == f.extension) return &f;
  }
  return nullptr;
}

bool WriteSvg(Note& note, const std::string& out) {
  try {
    if (out == "-") {
      int fd = ::dup(STDOUT_FILENO);
      if (fd < 0) CFileException::ThrowErrno(errno, "standard output");
      CFile file(fd, "standard output");
      FileByteStream stream(file);
      ExportSvg(note, stream);
      file.Close();
    } else {
      // Written whole or not at all: an old image stays if anything fails.
      AtomicFileWriter writer(out);
      FileByteStream stream(writer.File());
      ExportSvg(note, stream);
      writer.Commit();
    }
    return true;
  } catch (const CFileException& e) {
    CliError("cannot write '" + out + "': " + e.GetErrorMessage());
    return false;
  }
}

bool WritePng(const Note& note, double zoom, const std::string& out) {
#ifdef SCRIVLET_WITH_PNG
  std::string error;
  if (ExportNotePng(note, zoom, out, error)) return true;
  CliError("cannot write '" + out + "': " + error);
  return false;
#else
  (void)note;
  (void)zoom;
  (void)out;
  CliError("PNG export not available");
  return false;
#endif
}

}  // namespace

int RunExportCommand(int argc, char** argv, int first) {
  auto args = ParseCliArguments("export", CliOptionTable{{"output", "format", "zoom"}, {}}, argc, argv, first);
  if (!args) return kCliUsage;
  if (args->help) return PrintCliText(kExportHelp);
  std::string format;
  if (auto f = args->values.find("format"); f != args->values.end()) {
    format = f->second;
    if (FormatNamed(format) == nullptr)
      return CliUsageError("export: unknown format '" + format + "' (" + kFormatList + ")");
  }
  std::string out;
  if (auto o = args->values.find("output"); o != args->values.end()) {
    out = o->second;
    // Standard output takes SVG text; a file's name says what it holds, so
    // a name the program cannot honour is refused rather than filled with
    // something else.
    if (format.empty() && out == "-") format = "svg";
    if (format.empty()) {
      const ExportFormat* byName = FormatOfFile(out);
      if (byName == nullptr)
        return CliUsageError("export: cannot tell the format from the name '" + out + "' (" + kFormatList +
                             "); give --format or name the file so");
      format = byName->name;
    }
  } else {
    if (format.empty()) format = "svg";
    const ExportFormat* chosen = FormatNamed(format);
    out = std::filesystem::path(args->note).replace_extension(chosen != nullptr ? chosen->extension : "").string();
  }
  double zoom = 1.0;
  if (auto z = args->values.find("zoom"); z != args->values.end()) {
    if (format != "png") return CliUsageError("export: --zoom applies to PNG output only");
    char* end = nullptr;
    zoom = std::strtod(z->second.c_str(), &end);
    if (end == z->second.c_str() || *end != '\0' || !std::isfinite(zoom) || zoom <= 0)
      return CliUsageError("export: --zoom needs a positive number, not '" + z->second + "'");
  }
  if (format == "png" && out == "-") return CliUsageError("export: PNG output cannot go to standard output");
#ifndef SCRIVLET_WITH_PNG
  if (format == "png") {
    CliError("PNG export not available");
    return kCliFailed;
  }
#endif
  // Any name of the note (a link, a hard link, another spelling) is the note.
  if (out != "-" && NamesSameFile(out, args->note))
    return CliUsageError("export: the image would replace the note '" + args->note + "'");

  Note note;
  const CliLoadResult loaded = LoadNoteForCli(args->note, note);
  if (!loaded.opened || loaded.cantLoad) return kCliFailed;
  const bool written = format == "png" ? WritePng(note, zoom, out) : WriteSvg(note, out);
  if (!written) return kCliFailed;
  return loaded.damaged ? kCliDamaged : kCliOk;
}
