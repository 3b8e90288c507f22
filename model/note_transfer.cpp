#include <algorithm>
#include <memory>

#include "model/edit_record.h"
#include "model/note.h"
#include "model/stroke.h"

void Note::CopySelectedTo(Note& target) const {
  for (const DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) {
    if (!o->m_bSelected) continue;
    std::unique_ptr<DrawObject> copy(o->Clone());
    if (copy != nullptr) target.Objects().Append(copy.release());
  }
}

// The step is an erase record whose entries hold nothing, as an undone erase
// does: Undo takes the pasted strokes out again and Redo puts them back.
void Note::PasteStrokesFrom(Note& source) {
  auto record = std::make_unique<EraseRecord>();
  std::int32_t count = 0;
  for (const DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) ++count;
  // The entries are made first: running out of memory then moves nothing.
  for (const DrawObject* o = source.m_pFirst; o != nullptr; o = o->m_pNext) {
    if (dynamic_cast<const Stroke*>(o) != nullptr) record->AppendEntry(count++, nullptr);
  }
  ClearRedo();
  SelectByLasso(nullptr);  // every stroke; edit records keep their flag
  DrawObject* o = source.m_pFirst;
  source.m_pFirst = nullptr;
  source.m_pLast = nullptr;
  while (o != nullptr) {
    DrawObject* next = o->m_pNext;
    if (dynamic_cast<Stroke*>(o) != nullptr) {
      o->m_bSelected = true;
      Objects().Append(o);
    } else {
      source.Objects().Append(o);
    }
    o = next;
  }
  Objects().Append(record.release());
}

void Note::SelectAll() {
  for (DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) o->m_bSelected = true;
}

bool Note::GetSelectedBounds(Rect& out) const {
  bool any = false;
  for (const DrawObject* o = m_pFirst; o != nullptr; o = o->m_pNext) {
    if (!o->m_bSelected || o->m_bHasBounds != 1) continue;
    // A mirroring resize may have left a box with its edges swapped.
    const std::int32_t l = o->OuterLeft(), t = o->OuterTop(), r0 = o->OuterRight(), b = o->OuterBottom();
    const Rect r{std::min(l, r0), std::min(t, b), std::max(l, r0), std::max(t, b)};
    out = any ? Rect{std::min(out.left, r.left), std::min(out.top, r.top), std::max(out.right, r.right),
                     std::max(out.bottom, r.bottom)}
              : r;
    any = true;
  }
  return any;
}
