// The arguments of one subcommand: a note and options, in any order.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct CliArguments {
  std::string note;
  std::map<std::string, std::string> values;  // by long name, e.g. "output"
  std::set<std::string> flags;                // e.g. "json"
  bool help = false;
};

struct CliOptionTable {
  std::vector<std::string> valued;  // long names taking a value; "output" is also -o
  std::vector<std::string> flags;
};

// Parses argv[first..]; on a usage error prints it and returns nullopt.
std::optional<CliArguments> ParseCliArguments(const char* command, const CliOptionTable& table, int argc,
                                              char** argv, int first);
