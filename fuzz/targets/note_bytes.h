// Notes to bytes and back in memory, for the targets that take a note file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/note.h"

// Loads the bytes into an empty note; returns the number of problems the
// reader reported (they are counted, not shown).
int LoadNoteBytes(Note& note, const void* data, std::size_t size);

std::vector<std::uint8_t> StoreNoteBytes(const Note& note);

// The first difference between two notes that a stored file must keep
// (strokes with their pens, times and points, paper, view, metadata), or ""
// when there is none. `reversedMetadata`: b was loaded from a's file, which
// reverses the order of the entries.
std::string NoteDifference(const Note& a, const Note& b, bool reversedMetadata);
