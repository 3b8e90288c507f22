// One drag of the eraser over a note. Every stroke the path comes near is
// taken out of the object list at once, and all that the drag takes goes into
// a single erase record: one Undo brings every stroke of the drag back, each
// in its place and order.
#pragma once

#include <vector>

#include "model/geometry.h"

class EraseRecord;
class Note;

class PathEraser {
 public:
  explicit PathEraser(Note& note) : m_note(note) {}
  PathEraser(const PathEraser&) = delete;
  PathEraser& operator=(const PathEraser&) = delete;

  // Erases every stroke within radius note units of the segment a-b and
  // appends the outer bounds of each (note units) to `erased`. The first
  // stroke erased makes the drag's undo step and empties the redo list; a
  // drag that erases nothing leaves no step. Returns how many were erased.
  int EraseAlong(Point a, Point b, double radius, std::vector<Rect>& erased);
  // The drag has erased something and its step is still the newest object.
  bool ErasedAny() const;

 private:
  Note& m_note;
  // The drag's step, owned by the note. When anything else has become the
  // newest object since, the next stroke erased starts a step of its own.
  // Only compared, never followed, and only while it cannot have been freed:
  // the owner ends the drag (drops this eraser) before anything else changes
  // the history, since a freed step's address may come back as another.
  EraseRecord* m_pRecord = nullptr;
};
