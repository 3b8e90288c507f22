// scrivlet export NOTE.qin [-o OUT] [--format svg|png|pdf] [--zoom Z] [--page a4|letter] [--paper|--no-paper]
//                         [--smooth|--aliased]
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_note.h"
#include "app/cli/cli_output.h"
#include "app/cli/cli_options.h"
#include "app/cli/cli_status.h"
#include "platform/core/file.h"
#include "platform/core/file_target.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"
#include "storage/svg_file.h"

#ifdef SCRIVLET_WITH_PNG
#include "platform/gdi/smooth_raster.h"
#include "render/png_export.h"
#endif
#ifdef SCRIVLET_WITH_PDF
#include "render/pdf_export.h"
#endif

namespace {

const char kExportHelp[] =
    "Usage: scrivlet export NOTE.qin [-o OUT] [--format svg|png|pdf] [--zoom Z]\n"
    "                       [--page a4|letter] [--paper | --no-paper] [--smooth | --aliased]\n"
    "Writes the note as an SVG image, a PNG image or a PDF document. OUT\n"
    "defaults to NOTE with the extension of the format; '-o -' writes SVG or PDF\n"
    "to standard output. The format follows --format, else the extension of OUT\n"
    "(.svg, .png or .pdf). --zoom scales PNG output. --page splits\n"
    "a PDF into A4 or Letter pages that the note's width fills; by default it is\n"
    "one page as large as the ink. --paper draws the paper's colour and ruling:\n"
    "SVG comes without it unless asked, PDF with it unless --no-paper; PNG\n"
    "images always show it.\n"
    "PNG ink has smooth edges; --aliased draws it with whole pixels only.\n";

// What the command line settled on, for the writer of the format.
struct ExportRequest {
  // Stays empty until RunExportCommand settles it; by the time Write runs it holds one of the
  // names in kFormats.
  std::string format;
  // A path, or "-" for standard output, which only SVG and PDF may use.
  std::string out;
  // Finite and above zero; read for PNG only.
  double zoom = 1.0;
  std::string page;  // "" (one page for the ink), "a4" or "letter"
  bool paper = false;
  bool smooth = true;  // PNG ink with smooth edges
};

// The formats the command writes: the --format name and the extension of
// the file it goes to.
struct ExportFormat {
  const char* name;
  const char* extension;
};
constexpr ExportFormat kFormats[] = {
    {"svg", ".svg"},
    {"png", ".png"},
    {"pdf", ".pdf"},
};

// RunExportCommand takes kFormats[0] when neither --format nor -o is given, so a reordered table
// would silently change the default; this stops the build instead.
static_assert(std::string_view(kFormats[0].name) == "svg", "a note is exported to SVG unless told otherwise");

const char kFormatList[] = "svg, png or pdf";

// Compares exactly, so "--format SVG" is refused although a file name ending in .SVG is accepted
// by FormatOfFile.
const ExportFormat* FormatNamed(const std::string& name) {
  for (const ExportFormat& f : kFormats) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// Looks at the last extension only, in lower case: "plan.v2.SVG" gives ".svg" and matches. A name
// without an extension gives an empty string, which matches no entry, so the result is null.
const ExportFormat* FormatOfFile(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const ExportFormat& f : kFormats) {
    if (ext == f.extension) return &f;
  }
  return nullptr;
}

// Standard output as a file of its own, closed with the write.
CFile StandardOutput() {
  // The duplicate gives the CFile a descriptor it can close while descriptor 1 stays open for the
  // rest of the process.
  int fd = ::dup(STDOUT_FILENO);
  if (fd < 0) CFileException::ThrowErrno(errno, "standard output");
  return CFile(fd, "standard output");
}

// Files are written whole or not at all: an old image stays if anything fails.
bool WriteSvg(Note& note, const ExportRequest& r, std::string& error) {
  const SvgOptions options{r.paper};
  if (r.out != "-") return ExportNoteSvg(note, options, r.out, error);
  // Covers a failed dup as well as a failed write. Close comes before the return and inside the
  // try, so a CFileException from it also makes the export fail.
  try {
    CFile file = StandardOutput();
    FileByteStream stream(file);
    ExportSvg(note, stream, options);
    file.Close();
    return true;
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  }
}

#ifdef SCRIVLET_WITH_PDF
bool WritePdf(const Note& note, const ExportRequest& r, std::string& error) {
  // Any page other than "a4" or "letter" falls through to Ink; RunExportCommand has already
  // refused unknown sizes, so here that means --page was not given.
  const PdfOptions options{r.page == "a4"       ? PdfPages::A4
                           : r.page == "letter" ? PdfPages::Letter
                                                : PdfPages::Ink,
                           r.paper};
  if (r.out != "-") return ExportNotePdf(note, options, r.out, error);
  try {
    CFile file = StandardOutput();
    // Failure arrives in two ways: a false result, with the reason expected in error, or a
    // CFileException caught below.
    if (!WriteNotePdf(note, options, file, error)) return false;
    file.Close();
    return true;
  } catch (const CFileException& e) {
    error = e.GetErrorMessage();
    return false;
  }
}
#endif

bool Write(Note& note, const ExportRequest& r) {
  std::string error;
  // Stays false if no writer was compiled in for the format; RunExportCommand asks Available
  // first, so that case does not get this far.
  bool written = false;
  if (r.format == "svg") written = WriteSvg(note, r, error);
#ifdef SCRIVLET_WITH_PNG
  if (r.format == "png") {
    // ExportNotePng has no parameter for the ink's edges, so the choice must be set before the
    // call.
    SetSmoothInk(r.smooth);
    written = ExportNotePng(note, r.zoom, r.out, error);
  }
#endif
#ifdef SCRIVLET_WITH_PDF
  if (r.format == "pdf") written = WritePdf(note, r, error);
#endif
  if (!written) {
    const std::string target = r.out == "-" ? std::string("to standard output") : "'" + r.out + "'";
    CliError("cannot write " + target + ": " + error);
  }
  return written;
}

// kFormats lists all three formats in every build, so a format left out of the build is still
// recognised by name and then refused here as not available, rather than as unknown.
bool Available(const std::string& format) {
#ifndef SCRIVLET_WITH_PNG
  if (format == "png") return false;
#endif
#ifndef SCRIVLET_WITH_PDF
  if (format == "pdf") return false;
#endif
  (void)format;
  return true;
}


}  // namespace

int RunExportCommand(int argc, char** argv, int first) {
  auto args = ParseCliArguments("export", CliOptionTable{{"output", "format", "zoom", "page"}, {"paper", "no-paper", "smooth", "aliased"}},
                                argc, argv, first);
  // ParseCliArguments has already printed the reason, so only the status is left to return.
  if (!args) return kCliUsage;
  if (args->help) return PrintCliText(kExportHelp);
  ExportRequest r;
  if (auto f = args->values.find("format"); f != args->values.end()) {
    r.format = f->second;
    if (FormatNamed(r.format) == nullptr)
      return CliUsageError("export: unknown format '" + r.format + "' (" + kFormatList + ")");
  }
  // The format has to be settled in this step, because the checks of --zoom, --page, the paper and
  // the edges below all depend on it. An explicit --format wins over the name: "--format pdf -o
  // a.svg" writes a PDF into a.svg.
  if (auto o = args->values.find("output"); o != args->values.end()) {
    r.out = o->second;
    // Standard output takes SVG unless told otherwise; a file's name says
    // what it holds, so a name the program cannot honour is refused rather
    // than filled with something else.
    if (r.format.empty() && r.out == "-") r.format = "svg";
    if (r.format.empty()) {
      const ExportFormat* byName = FormatOfFile(r.out);
      if (byName == nullptr)
        return CliUsageError("export: cannot tell the format from the name '" + r.out + "' (" + kFormatList +
                             "); give --format or name the file so");
      r.format = byName->name;
    }
  } else {
    // Without a name the note's own, with the extension of the format.
    const ExportFormat* format = r.format.empty() ? &kFormats[0] : FormatNamed(r.format);
    if (format == nullptr) return CliUsageError("export: unknown format '" + r.format + "'");
    r.format = format->name;
    // The output lands beside the note: "dir/a.qin" becomes "dir/a.svg" for SVG.
    r.out = std::filesystem::path(args->note).replace_extension(format->extension).string();
  }
  if (auto z = args->values.find("zoom"); z != args->values.end()) {
    if (r.format != "png") return CliUsageError("export: --zoom applies to PNG output only");
    char* end = nullptr;
    r.zoom = std::strtod(z->second.c_str(), &end);
    // An end at the start means no number was read, as for "" or "big"; a character left over
    // catches "2x"; isfinite refuses "inf", "nan" and values that overflow, such as "1e999".
    if (end == z->second.c_str() || *end != '\0' || !std::isfinite(r.zoom) || r.zoom <= 0)
      return CliUsageError("export: --zoom needs a positive number, not '" + z->second + "'");
  }
  if (auto p = args->values.find("page"); p != args->values.end()) {
    if (r.format != "pdf") return CliUsageError("export: --page applies to PDF output only");
    r.page = p->second;
    // Page sizes are accepted in either case, so "A4" works; the error below quotes the value as
    // it was typed.
    for (char& c : r.page) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (r.page != "a4" && r.page != "letter")
      return CliUsageError("export: unknown page size '" + p->second + "' (a4 or letter)");
  }
  const bool paper = args->flags.count("paper") != 0, noPaper = args->flags.count("no-paper") != 0;
  if (paper && noPaper) return CliUsageError("export: --paper and --no-paper exclude each other");
  if (noPaper && r.format == "png") return CliUsageError("export: PNG images always show the paper");
  // With neither flag, SVG gives false || (true && false), so no paper, while PDF and PNG give
  // false || (true && true), so paper. --paper turns it on for SVG too.
  r.paper = paper || (!noPaper && r.format != "svg");
  const bool aliased = args->flags.count("aliased") != 0, smooth = args->flags.count("smooth") != 0;
  if (aliased && smooth) return CliUsageError("export: --smooth and --aliased exclude each other");
  if ((aliased || smooth) && r.format != "png")
    return CliUsageError("export: --smooth and --aliased apply to PNG output only");
  // Smooth is the default, so --smooth only confirms it; both flags were still looked up to refuse
  // the pair and their use with other formats.
  r.smooth = !aliased;
  if (r.format == "png" && r.out == "-") return CliUsageError("export: PNG output cannot go to standard output");
  // Comes after the usage checks, so a wrong command line returns kCliUsage whether or not the
  // build has the format. SVG is available in every build, which leaves only PNG and PDF to name.
  if (!Available(r.format)) {
    CliError(std::string(r.format == "png" ? "PNG" : "PDF") + " export not available");
    return kCliFailed;
  }
  // Any name of the note (a link, a hard link, another spelling) is the note.
  if (r.out != "-" && NamesSameFile(r.out, args->note))
    return CliUsageError("export: the image would replace the note '" + args->note + "'");

  // Nothing is read until all the arguments have passed, so a usage error leaves both the note and
  // the output untouched.
  Note note;
  const CliLoadResult loaded = LoadNoteForCli(args->note, note);
  // Returning before Write keeps an existing output file when the note could not be loaded.
  if (!loaded.opened || loaded.cantLoad) return kCliFailed;
  if (!Write(note, r)) return kCliFailed;
  // A damaged note is still exported, and the status tells the caller so; a failed write takes
  // precedence and has already returned kCliFailed.
  return loaded.damaged ? kCliDamaged : kCliOk;
}
