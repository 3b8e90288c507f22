#include "model/note.h"

#include <memory>

#include "model/edit_record.h"

namespace {

// Unlinks and returns the last object of a non-empty list. The chain is
// singly linked, so the new last object is found by walking from the front.
DrawObject* TakeLast(ObjectList list) {
  DrawObject* last = list.m_pLast;
  DrawObject* before = nullptr;
  if (list.m_pFirst != last) {
    before = list.m_pFirst;
    while (before->m_pNext != last) before = before->m_pNext;
    before->m_pNext = nullptr;
  }
  list.m_pLast = before;
  if (before == nullptr) list.m_pFirst = nullptr;
  last->m_pNext = nullptr;
  return last;
}

}  // namespace

void Note::Undo() {
  if (m_pLast == nullptr) return;
  m_pLast->ApplyEdit(Objects());
  RedoObjects().Append(TakeLast(Objects()));
}

void Note::Redo() {
  if (m_pRedoLast == nullptr) return;
  m_pRedoLast->ApplyEdit(Objects());
  DrawObject* step = TakeLast(RedoObjects());
  ReturnUnselected(*step);
  Objects().Append(step);
}

void Note::RecordModification() {
  ClearRedo();
  // The record is filled before it is linked, so running out of memory while
  // copying leaves the object list untouched. Its own position would be the
  // last, and a record has no copy to keep.
  auto record = std::make_unique<ModifyRecord>();
  std::int32_t pos = 0;
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext, ++pos) {
    if (!o->m_bSelected) continue;
    std::unique_ptr<DrawObject> copy(o->Clone());
    if (copy == nullptr) continue;
    record->AppendEntry(pos, copy.get());
    copy.release();
  }
  Objects().Append(record.release());
}

void Note::EraseSelected() {
  ClearRedo();
  auto record = std::make_unique<EraseRecord>();
  std::int32_t pos = 0;
  DrawObject* before = nullptr;
  DrawObject* o = m_pFirst;
  while (o != nullptr) {
    DrawObject* next = o->m_pNext;
    if (o->m_bSelected) {
      try {
        record->AppendEntry(pos, o);
      } catch (...) {
        // What was taken out so far stays an undoable step.
        Objects().Append(record.release());
        throw;
      }
      if (before != nullptr) {
        before->m_pNext = next;
      } else {
        m_pFirst = next;
      }
      if (m_pLast == o) m_pLast = before;
      o->m_pNext = nullptr;
    } else {
      before = o;
    }
    o = next;
    ++pos;
  }
  Objects().Append(record.release());
}
