// scrivlet upgrade NOTE.qin [-o OUT.qin]
#include <cstdio>
#include <string>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_note.h"
#include "app/cli/cli_output.h"
#include "app/cli/cli_options.h"
#include "app/cli/cli_status.h"
#include "platform/core/file_target.h"

namespace {

const char kUpgradeHelp[] =
    "Usage: scrivlet upgrade NOTE.qin [-o OUT.qin]\n"
    "Rewrites the note as a version-3 file, in place unless -o is given. The\n"
    "file is replaced as a whole. A note that was damaged is never rewritten\n"
    "in place; give -o to keep what could be read.\n";

}  // namespace

int RunUpgradeCommand(int argc, char** argv, int first) {
  auto args = ParseCliArguments("upgrade", CliOptionTable{{"output"}, {}}, argc, argv, first);
  if (!args) return kCliUsage;
  if (args->help) return PrintCliText(kUpgradeHelp);
  auto o = args->values.find("output");
  const std::string out = o == args->values.end() ? args->note : o->second;
  // An output that is the note itself under another name (./NOTE, a link, a
  // hard link) replaces the note just as writing without -o would.
  const bool inPlace = o == args->values.end() || NamesSameFile(out, args->note);
  if (out == "-") return CliUsageError("upgrade: the note cannot go to standard output");

  Note note;
  const CliLoadResult loaded = LoadNoteForCli(args->note, note);
  if (!loaded.opened || loaded.cantLoad) return kCliFailed;
  if (inPlace && loaded.damaged) {
    CliError("'" + args->note + "' is damaged and was left as it is; use -o to write what could be read");
    return kCliFailed;
  }
  if (!StoreNoteForCli(note, out)) return kCliFailed;
  return loaded.damaged ? kCliDamaged : kCliOk;
}
