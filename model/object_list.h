// A singly linked chain of drawable objects through DrawObject::m_pNext,
// given by its two ends. The note keeps the ends as its own fields, so an
// ObjectList is a handle on a pair of end pointers that live elsewhere.
#pragma once

#include <cstdint>

class DrawObject;

struct ObjectList {
  DrawObject*& m_pFirst;
  DrawObject*& m_pLast;

  bool IsEmpty() const { return m_pFirst == nullptr; }
  void Append(DrawObject* object);
  // Destroys every object, front to back without recursion; both ends end null.
  void DestroyAll();
};
