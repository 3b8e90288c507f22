/*
 * Appends to the chain and frees it through end pointers held elsewhere.
 */
#include "model/object_list.h"

#include "model/draw_object.h"

void ObjectList::Append(DrawObject* object) {
  // Cuts any link left over from a former chain.
  object->m_pNext = nullptr;
  if (m_pFirst == nullptr) {
    m_pFirst = object;
  } else {
    m_pLast->m_pNext = object;
  }
  m_pLast = object;
}

void ObjectList::DestroyAll() {
  DrawObject* object = m_pFirst;
  m_pFirst = nullptr;
  m_pLast = nullptr;
  while (object != nullptr) {
    DrawObject* next = object->m_pNext;
    delete object;
    object = next;
  }
}
