// The command-line face of the program: export, info and upgrade of notes
// without a window.
#pragma once

#include <optional>

// Runs a subcommand and returns its exit status, or nullopt when the
// arguments name none (no arguments, or a note to open): the window program
// starts then. Exit status: 0 done, 1 nothing could be done, 2 usage error,
// 3 the note was damaged and what could be read was used.
std::optional<int> RunCommandLine(int argc, char** argv);
