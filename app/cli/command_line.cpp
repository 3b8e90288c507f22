#include "app/cli/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_output.h"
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
    "Without a command, opens the note in the window program: a note that does\n"
    "not exist yet opens empty and is saved under that name; without a note the\n"
    "document list comes first.\n"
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

const char kVersion[] = "scrivlet 0.4\n";

struct Subcommand {
  const char* name;
  int (*run)(int argc, char** argv, int first);
};

constexpr Subcommand kSubcommands[] = {
    {"export", &RunExportCommand},
    {"info", &RunInfoCommand},
    {"upgrade", &RunUpgradeCommand},
};

// The edits (insert, delete, change, swap of neighbours) that turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Exists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A word followed by further arguments that is no command and no file: a
// command typed wrong, not a note to open. A name ending in .qin is a new
// note (the toolkit's own options may follow it).
bool IsMistypedCommand(int argc, char** argv) {
  const std::string word = argv[1];
  return argc > 2 && !word.empty() && word[0] != '-' && !Exists(argv[1]) && !EndsWith(Lower(word), ".qin");
}

int UnknownCommand(const std::string& word) {
  const Subcommand* nearest = nullptr;
  std::size_t best = 0;
  for (const Subcommand& c : kSubcommands) {
    const std::size_t distance = EditDistance(Lower(word), c.name);
    if (nearest == nullptr || distance < best) {
      nearest = &c;
      best = distance;
    }
  }
  std::string message = "'" + word + "' is not a command";
  if (best <= std::max<std::size_t>(2, word.size() / 3)) {
    message += "; did you mean '" + std::string(nearest->name) + "'?";
  } else {
    message += " (commands: export, info, upgrade)";
  }
  return CliUsageError(message);
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string command = argv[1];
  for (const Subcommand& c : kSubcommands) {
    if (command != c.name) continue;
    if (command == "export" || command == "upgrade") {
      // Interrupted, the command leaves no half-written file behind and ends
      // by the signal, as a shell expects.
      RemoveTemporaryFilesOnSignals();
      TreatFileSizeLimitAsWriteError();
    }
    return c.run(argc, argv, 2);
  }
  if (command == "--help" || command == "-h" || command == "help") return PrintCliText(kHelp);
  if (command == "--version") return PrintCliText(kVersion);
  // Double-dash words are ours; anything else (a note, or an option of the
  // window toolkit) belongs to the window program.
  if (command.rfind("--", 0) == 0 && command.size() > 2) return CliUsageError("unknown option '" + command + "'");
  if (IsMistypedCommand(argc, argv)) return UnknownCommand(command);
  return std::nullopt;
}
