// A note as the bytes of a note file held in memory, the form in which ink
// travels on the clipboard, and its SVG text the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Note;

std::vector<std::uint8_t> NoteToBytes(const Note& note);

// Reads the bytes into an empty note. Nothing is shown to the user: false
// when they are not a note or hold damage, and the note then keeps whatever
// could be read.
bool NoteFromBytes(const std::uint8_t* data, std::size_t size, Note& note);

std::string NoteToSvg(Note& note);
