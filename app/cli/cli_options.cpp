/*
 * Sorts the arguments of a subcommand into a note, flags and valued options in one pass over argv.
 * The caller's table decides which long names exist and which take a value. The first mistake is
 * printed and ends the parse with nullopt, so callers only return the usage status.
 */
#include "app/cli/cli_options.h"

#include <algorithm>

#include "app/cli/cli_status.h"

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<CliArguments> ParseCliArguments(const char* command, const CliOptionTable& table, int argc,
                                              char** argv, int first) {
  CliArguments args;
  bool haveNote = false;
  bool optionsEnd = false;
  for (int i = first; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone "-" counts as a note name, and after "--" so does a name such as "-a.qin".
    if (optionsEnd || arg == "-" || arg.empty() || arg[0] != '-') {
      if (haveNote) {
        CliUsageError(std::string(command) + ": more than one note given ('" + args.note + "' and '" + arg + "')");
        return std::nullopt;
      }
      args.note = arg;
      haveNote = true;
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      args.help = true;
      continue;
    }
    std::string name;
    std::optional<std::string> value;
    if (arg == "-o") {
      name = "output";
    } else if (arg.rfind("--", 0) == 0) {
      name = arg.substr(2);
      if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
      }
    } else {
      CliUsageError(std::string(command) + ": unknown option '" + arg + "'");
      return std::nullopt;
    }
    // A flag given a value, as in "--json=1", falls through and is refused as unknown.
    if (Has(table.flags, name) && !value) {
      args.flags.insert(name);
      continue;
    }
    if (!Has(table.valued, name)) {
      CliUsageError(std::string(command) + ": unknown option '" + arg + "'");
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= argc) {
        CliUsageError(std::string(command) + ": option '" + arg + "' needs a value");
        return std::nullopt;
      }
      // Taken as it stands, even with a leading dash, which lets "-o -" work.
      value = argv[++i];
    }
    // A repeated option keeps its last value.
    args.values[name] = *value;
  }
  if (!haveNote && !args.help) {
    CliUsageError(std::string(command) + ": no note given");
    return std::nullopt;
  }
  return args;
}
