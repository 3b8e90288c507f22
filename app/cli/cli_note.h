// Reading a note for the command line: its reports go to stderr and are
// counted, so the subcommand can tell a clean note from a damaged one.
#pragma once

#include <string>

#include "model/note.h"

struct CliLoadResult {
  bool opened = false;   // the file could be opened and read
  bool cantLoad = false; // a "Can't load file" report: nothing usable
  bool damaged = false;  // an "Error" report: part of the note was lost
  bool outOfMemory = false;  // memory ran out; the note was emptied
  int version = 0;       // the version byte of the file, 0 when unknown
  bool Clean() const { return opened && !cantLoad && !damaged; }
};

// Prints problems itself ("scrivlet: CAPTION: TEXT", each distinct report
// once with "(N times)" when it repeats, or the system's reason when the file
// cannot be read). A version-1 note that ends inside its records counts as
// damaged here, although the window does not report it.
CliLoadResult LoadNoteForCli(const std::string& path, Note& note);

// Writes the note as a version-3 file, replacing path as a whole; false
// (after printing the reason) when it cannot.
bool StoreNoteForCli(const Note& note, const std::string& path);
