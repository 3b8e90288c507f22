#include "model/path_eraser.h"

#include <memory>

#include "model/edit_record.h"
#include "model/note.h"
#include "model/path_hit_test.h"
#include "model/stroke.h"

namespace {

// The record's entries stay in increasing position, which putting the strokes
// back relies on; a later move may erase a stroke that stood before those
// erased earlier.
RecordEntry* InsertEntryAfter(ModifyRecord& record, RecordEntry* before, std::int32_t index,
                              DrawObject* object) {
  auto* entry = new RecordEntry{index, object, before != nullptr ? before->m_pNext : record.m_pFirstEntry};
  if (before != nullptr) {
    before->m_pNext = entry;
  } else {
    record.m_pFirstEntry = entry;
  }
  if (entry->m_pNext == nullptr) record.m_pLastEntry = entry;
  return entry;
}

}  // namespace

bool PathEraser::ErasedAny() const {
  return m_pRecord != nullptr && m_note.m_pLast == m_pRecord;
}

int PathEraser::EraseAlong(Point a, Point b, double radius, std::vector<Rect>& erased) {
  if (m_pRecord != nullptr && m_note.m_pLast != m_pRecord) m_pRecord = nullptr;

  // Positions are those the objects had before the drag began: an object now
  // at position `pos` stood `shift` places further on, one for each entry at
  // or before its old place.
  RecordEntry* before = nullptr;
  RecordEntry* next = m_pRecord != nullptr ? m_pRecord->m_pFirstEntry : nullptr;
  std::int32_t pos = 0;
  std::int32_t shift = 0;
  int count = 0;
  DrawObject* prev = nullptr;
  DrawObject* o = m_note.m_pFirst;
  while (o != nullptr && o != m_pRecord) {
    while (next != nullptr && next->m_nIndex <= pos + shift) {
      before = next;
      next = next->m_pNext;
      ++shift;
    }
    const auto* stroke = dynamic_cast<const Stroke*>(o);
    if (stroke == nullptr || !StrokeNearSegment(*stroke, a, b, radius)) {
      prev = o;
      o = o->m_pNext;
      ++pos;
      continue;
    }
    if (m_pRecord == nullptr) {
      // Appended first, so the stroke is never the last object when it goes.
      auto record = std::make_unique<EraseRecord>();
      m_note.ClearRedo();
      m_note.Objects().Append(record.get());
      m_pRecord = record.release();
    }
    DrawObject* const following = o->m_pNext;
    // Everything that can run out of memory comes before the stroke leaves
    // the list, so a failure leaves it in place and owned once.
    erased.push_back(Rect{o->OuterLeft(), o->OuterTop(), o->OuterRight(), o->OuterBottom()});
    before = InsertEntryAfter(*m_pRecord, before, pos + shift, o);
    ++shift;
    if (prev != nullptr) {
      prev->m_pNext = following;
    } else {
      m_note.m_pFirst = following;
    }
    o->m_pNext = nullptr;
    ++count;
    o = following;
  }
  return count;
}
