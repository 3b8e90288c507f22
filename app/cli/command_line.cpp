#include "app/cli/command_line.h"

#include <cstdio>
#include <string>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_status.h"
#include "platform/core/temporary_files.h"

namespace {

const char kHelp[] =
    "Usage: scrivlet [NOTE.qin]\n"
    "       scrivlet export NOTE.qin [-o OUT] [--format svg|png|pdf] [--zoom Z]\n"
    "                       [--page a4|letter] [--paper | --no-paper]\n"
    "       scrivlet info NOTE.qin [--json]\n"
    "       scrivlet upgrade NOTE.qin [-o OUT.qin]\n"
    "\n"
    "Without a command, opens the note (or a new one) in the window program.\n"
    "  export   write the note as an SVG or PNG image or a PDF document\n"
    "           ('-o -' for standard output); 'scrivlet export --help' for more\n"
    "  info     describe the note; --json prints one JSON object\n"
    "  upgrade  rewrite the note as a version-3 file (in place unless -o)\n"
    "\n"
    "Problems found in a note are printed as 'scrivlet: CAPTION: TEXT'.\n"
    "Exit status: 0 done; 1 nothing could be done; 2 usage error;\n"
    "3 the note was damaged and what could be read was used.\n"
    "  -h, --help     show this help\n"
    "      --version  show the version\n";

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string command = argv[1];
  if (command == "export" || command == "upgrade") {
    // Interrupted, the command leaves no half-written file behind and ends
    // by the signal, as a shell expects.
    RemoveTemporaryFilesOnSignals();
    TreatFileSizeLimitAsWriteError();
    return command == "export" ? RunExportCommand(argc, argv, 2) : RunUpgradeCommand(argc, argv, 2);
  }
  if (command == "info") return RunInfoCommand(argc, argv, 2);
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (command == "--version") {
    std::puts("scrivlet 0.4");
    return 0;
  }
  // Double-dash words are ours; anything else (a note, or an option of the
  // window toolkit) belongs to the window program.
  if (command.rfind("--", 0) == 0 && command.size() > 2) return CliUsageError("unknown option '" + command + "'");
  return std::nullopt;
}
