/*
 * Adds strokes, metadata and quarter turns to a note and frees its lists when it is destroyed. New
 * strokes and turns go to the end of the object list, so the last object is both the one that
 * receives further points and the step Undo takes first. BeginStroke and Turn drop the redo list,
 * while the AppendStroke pair leaves it alone.
 */
#include "model/note.h"

#include <algorithm>
#include <memory>

#include "model/edit_record.h"
#include "model/stroke.h"

Note::Note() {
  AddMetadata(u"application", u"Brindlewick Scrivlet 0.4");
}

Note::~Note() {
  Clear();
  ClearMetadata();
}

void Note::BeginStroke(Point first, const PenStyle& pen) {
  auto stroke = std::make_unique<Stroke>(first, pen);
  ClearRedo();
  Objects().Append(stroke.release());
}

void Note::AddPointToLast(Point p) {
  if (m_pLast != nullptr) m_pLast->AddPoint(p);
}

void Note::AppendStroke(const PenStyle& pen) {
  Objects().Append(new Stroke(pen));
}

void Note::AppendStroke(const PenStyle& pen, const ObjectTime& when) {
  Objects().Append(new Stroke(pen, when));
}

void Note::SetLastTimestamp(int year, int month, int day, int hour, int minute) {
  if (m_pLast != nullptr) m_pLast->SetTimestamp(year, month, day, hour, minute);
}

void Note::GetExtent(Size& out) const {
  out = Size{};
  bool any = false;
  for (const DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) {
    if (o->m_bHasBounds != 1) continue;
    // The first object with bounds replaces the zeros instead of competing with them, so a single
    // object ending at x = -5 gives cx = -5, not 0.
    out.cx = any ? std::max(out.cx, o->OuterRight()) : o->OuterRight();
    out.cy = any ? std::max(out.cy, o->OuterBottom()) : o->OuterBottom();
    any = true;
  }
}

void Note::Clear() {
  Objects().DestroyAll();
  ClearRedo();
}

void Note::ClearRedo() {
  RedoObjects().DestroyAll();
}

// A repeated key gets a second entry; nothing is replaced.
void Note::AddMetadata(const std::u16string& key, const std::u16string& value) {
  m_pMetadata = new MetadataEntry{key, value, m_pMetadata};
}

void Note::ClearMetadata() {
  MetadataEntry* entry = m_pMetadata;
  m_pMetadata = nullptr;
  while (entry != nullptr) {
    MetadataEntry* next = entry->m_pNext;
    delete entry;
    entry = next;
  }
}

Size Note::RotateLeft() {
  return Turn(true);
}

Size Note::RotateRight() {
  return Turn(false);
}

Size Note::Turn(bool bLeft) {
  Size e;
  GetExtent(e);
  // Made before anything turns, so that running out of memory changes nothing.
  auto record = std::make_unique<TurnRecord>(bLeft, e);
  ClearRedo();
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) record->TurnAsTheList(*o);
  // Linked only after the loop, so the record is never handed to itself.
  Objects().Append(record.release());
  return e;
}
