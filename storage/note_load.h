// Loading a note with what the caller may need to know beyond the reports.
#pragma once

class CArchive;
class Note;

struct NoteLoadDetails {
  // A version-1 file ended inside its stroke records. The window says
  // nothing of it (that layout has no end marker), but what was read is
  // not the whole note.
  bool bVersion1CutShort = false;
};

// Note::Load with details. Throws std::bad_alloc when memory runs out, with
// the note holding what was read so far (the caller empties it).
void LoadNote(CArchive& ar, Note& note, NoteLoadDetails& details);
