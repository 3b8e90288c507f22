#include "model/edit_record.h"

ModifyRecord::~ModifyRecord() {
  RecordEntry* entry = m_pFirstEntry;
  while (entry != nullptr) {
    RecordEntry* next = entry->m_pNext;
    delete entry->m_pObject;
    delete entry;
    entry = next;
  }
}

void ModifyRecord::AppendEntry(std::int32_t index, DrawObject* object) {
  auto* entry = new RecordEntry{index, object, nullptr};
  if (m_pLastEntry == nullptr) {
    m_pFirstEntry = entry;
  } else {
    m_pLastEntry->m_pNext = entry;
  }
  m_pLastEntry = entry;
}

namespace {

// A position in a list being edited: obj stands at pos, and pos -1 (obj null)
// is the place before the first object. Entries come in increasing position,
// so the cursor only walks forward except where a position goes back.
struct Cursor {
  DrawObject* obj = nullptr;
  int pos = -1;
};

// Moves c to position target; stops at the last object and returns false when
// the list is shorter than that.
bool Seek(const ObjectList& list, Cursor& c, int target) {
  if (target < c.pos) c = Cursor{};
  while (c.pos < target) {
    DrawObject* next = c.obj != nullptr ? c.obj->m_pNext : list.m_pFirst;
    if (next == nullptr) return false;
    c.obj = next;
    ++c.pos;
  }
  return true;
}

}  // namespace

// The selection belongs to the lasso of the moment, not to the history: a
// stroke keeps the flag it has now when its earlier shape comes back, and a
// stroke that comes back into the list comes back unselected, so no undo or
// redo adds ink to a lasso that does not hold it. Edit records always keep
// their flag set.
void ModifyRecord::ApplyEdit(ObjectList list) {
  Cursor c;
  for (RecordEntry* e = m_pFirstEntry; e != nullptr; e = e->m_pNext) {
    if (e->m_nIndex < 0 || e->m_pObject == nullptr) continue;
    if (!Seek(list, c, e->m_nIndex)) continue;  // beyond the end of the list
    const bool bLive = c.obj->m_bSelected;
    const bool bCopy = e->m_pObject->m_bSelected;
    e->m_pObject->SwapContents(*c.obj);
    c.obj->m_bSelected = bLive;
    e->m_pObject->m_bSelected = bCopy;
  }
}

void ReturnUnselected(DrawObject& object) {
  if (dynamic_cast<EditRecord*>(&object) == nullptr) object.m_bSelected = false;
}

void EraseRecord::ApplyEdit(ObjectList list) {
  Cursor c;
  int taken = 0;
  for (RecordEntry* e = m_pFirstEntry; e != nullptr; e = e->m_pNext) {
    if (e->m_pObject != nullptr) {
      // Put back after the object at m_nIndex - 1; a list that has become
      // shorter gets it at its end.
      Seek(list, c, e->m_nIndex - 1);
      DrawObject* object = e->m_pObject;
      ReturnUnselected(*object);
      object->m_pNext = c.obj != nullptr ? c.obj->m_pNext : list.m_pFirst;
      if (c.obj != nullptr) {
        c.obj->m_pNext = object;
      } else {
        list.m_pFirst = object;
      }
      if (object->m_pNext == nullptr) list.m_pLast = object;
      e->m_pObject = nullptr;
      continue;
    }
    // Take out what stood at m_nIndex when the pass began.
    const int at = e->m_nIndex - taken;
    if (at < 0 || !Seek(list, c, at - 1)) continue;
    DrawObject* victim = c.obj != nullptr ? c.obj->m_pNext : list.m_pFirst;
    if (victim == nullptr) continue;
    if (c.obj != nullptr) {
      c.obj->m_pNext = victim->m_pNext;
    } else {
      list.m_pFirst = victim->m_pNext;
    }
    if (list.m_pLast == victim) list.m_pLast = c.obj;
    victim->m_pNext = nullptr;
    e->m_pObject = victim;
    ++taken;
  }
}

void TurnRecord::ApplyEdit(ObjectList list) {
  m_bTurned = !m_bTurned;
  for (DrawObject* o = list.m_pFirst; o != nullptr; o = o->m_pNext) TurnAsTheList(*o);
}

void TurnRecord::TurnAsTheList(DrawObject& o) const {
  // Left about E maps (x, y) to (E.cy - y, x); right about (E.cy, any) maps
  // that back to (x, y), bounds included, and the other way round.
  if (m_bTurned) {
    m_bLeft ? o.RotateLeft(m_extent) : o.RotateRight(m_extent);
  } else {
    m_bLeft ? o.RotateRight(Size{m_extent.cy, 0}) : o.RotateLeft(Size{0, m_extent.cx});
  }
}
