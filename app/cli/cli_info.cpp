// scrivlet info NOTE.qin [--json]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_json.h"
#include "app/cli/cli_note.h"
#include "app/cli/cli_output.h"
#include "app/cli/cli_options.h"
#include "app/cli/cli_status.h"
#include "model/stroke.h"

namespace {

const char kInfoHelp[] =
    "Usage: scrivlet info NOTE.qin [--json]\n"
    "Prints the file version, the number of strokes and points, the extent,\n"
    "the paper, the kept zoom and scroll position and the metadata.\n";

// The range check keeps a kind outside 0 to 4 from indexing past the table. A new kind needs its
// name added here and the upper bound raised.
const char* PaperName(PaperKind kind) {
  static const char* const kNames[] = {"blank", "lines", "elementary", "chequered", "quadrilled"};
  return kind >= 0 && kind <= 4 ? kNames[kind] : "unknown";
}

// The lowest byte is printed first: 0x0000FF gives "#ff0000" and 0xFF8000 gives "#0080ff". The
// masks hold each part to two digits, so the text and its terminator exactly fill the 8 bytes.
std::string Hex(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                unsigned((c >> 16) & 0xFF));
  return buf;
}

// Seventeen significant digits are enough to read back the same double, at the price of output
// such as 0.10000000000000001 for 0.1; 1.0 prints as "1".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// In the order of the file, which is the reverse of the note's list.
std::vector<const MetadataEntry*> MetadataInFileOrder(const Note& note) {
  // The pointers refer to entries owned by the note, so they hold only while its metadata list is
  // left unchanged.
  std::vector<const MetadataEntry*> entries;
  for (const MetadataEntry* e = note.m_pMetadata; e != nullptr; e = e->m_pNext) entries.push_back(e);
  std::reverse(entries.begin(), entries.end());
  return entries;
}

struct Counts {
  long long strokes = 0;
  long long points = 0;
};

Counts Count(const Note& note) {
  Counts c;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    // The list links DrawObject, so anything in it that is not a Stroke is passed over and adds to
    // neither count.
    if (const auto* s = dynamic_cast<const Stroke*>(o)) {
      ++c.strokes;
      c.points += s->PointCount();
    }
  }
  return c;
}

void PrintText(const Note& note, int version) {
  const Counts counts = Count(note);
  Size extent;
  note.GetExtent(extent);
  std::printf("version: %d\nstrokes: %lld\npoints: %lld\nextent: %d x %d\n", version, counts.strokes, counts.points,
              extent.cx, extent.cy);
  std::printf("paper: %s (%d), colour %s, lines %s, spacing %d, line width %d\n", PaperName(note.m_nPaper),
              note.m_nPaper, Hex(note.m_crPaper).c_str(), Hex(note.m_crLines).c_str(), note.m_nLineSpacing,
              note.m_nLineWidth);
  std::printf("zoom: %s\nscroll: %d, %d\nmetadata:\n", Number(note.m_dViewZoom).c_str(), note.m_ptViewScroll.x,
              note.m_ptViewScroll.y);
  // PrintableText keeps each entry on one line: a value holding a line feed shows \x0a instead of
  // starting a line that looks like another entry.
  for (const MetadataEntry* e : MetadataInFileOrder(note))
    std::printf("  %s: %s\n", PrintableText(e->m_strKey).c_str(), PrintableText(e->m_strValue).c_str());
}

void PrintJson(const Note& note, int version) {
  const Counts counts = Count(note);
  Size extent;
  note.GetExtent(extent);
  // The object is built whole and written by one call at the end. Text from the note goes through
  // JsonString; the other pieces are numbers, colours and fixed names, which need no escaping.
  std::string out;
  auto add = [&out](const std::string& piece) { out += piece; };
  add("{\"version\":");
  add(std::to_string(version));
  add(",\"strokes\":");
  add(std::to_string(counts.strokes));
  add(",\"points\":");
  add(std::to_string(counts.points));
  add(",\"extent\":[");
  add(std::to_string(extent.cx));
  add(",");
  add(std::to_string(extent.cy));
  add("],\"paper\":{\"kind\":");
  add(std::to_string(note.m_nPaper));
  add(",\"name\":\"");
  add(PaperName(note.m_nPaper));
  add("\",\"colour\":\"");
  add(Hex(note.m_crPaper));
  add("\",\"lines\":\"");
  add(Hex(note.m_crLines));
  add("\",\"spacing\":");
  add(std::to_string(note.m_nLineSpacing));
  add(",\"width\":");
  add(std::to_string(note.m_nLineWidth));
  add("},\"metadata\":[");
  // Separates the pairs: the first opens with "[" and later ones with ",[", giving
  // [["a","1"],["b","2"]], or [] without metadata. Pairs in an array keep the file's order and
  // repeated keys, which an object would not reliably do.
  bool first = true;
  for (const MetadataEntry* e : MetadataInFileOrder(note)) {
    add(first ? "[" : ",[");
    first = false;
    add(JsonString(e->m_strKey));
    add(",");
    add(JsonString(e->m_strValue));
    add("]");
  }
  add("],\"zoom\":");
  add(Number(note.m_dViewZoom));
  add(",\"scroll\":[");
  add(std::to_string(note.m_ptViewScroll.x));
  add(",");
  add(std::to_string(note.m_ptViewScroll.y));
  add("]}\n");
  std::fputs(out.c_str(), stdout);
}

}  // namespace

int RunInfoCommand(int argc, char** argv, int first) {
  auto args = ParseCliArguments("info", CliOptionTable{{}, {"json"}}, argc, argv, first);
  if (!args) return kCliUsage;
  if (args->help) return PrintCliText(kInfoHelp);
  Note note;
  const CliLoadResult loaded = LoadNoteForCli(args->note, note);
  // Nothing has gone to standard output yet, so a reader of --json gets no partial object from a
  // note that cannot be loaded.
  if (!loaded.opened || loaded.cantLoad) return kCliFailed;
  if (args->flags.count("json")) {
    PrintJson(note, loaded.version);
  } else {
    PrintText(note, loaded.version);
  }
  // Short output may still sit in the buffer, so a full disk can first show at this flush; without
  // the check the command would report success.
  if (std::fflush(stdout) != 0) {
    CliError("cannot write the output");
    return kCliFailed;
  }
  return loaded.damaged ? kCliDamaged : kCliOk;
}
