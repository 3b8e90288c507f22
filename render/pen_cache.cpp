/*
 * Keeps pens in a doubly linked list that is searched from the front, where each found or new
 * entry is put, so the pens in current use are met first. SelectStrokePen goes through LookupPen
 * on the process-wide cache, and entries stay until DestroyPenCache empties the list. Nothing here
 * locks, so a cache must be used by one thread at a time.
 */
#include "render/pen_cache.h"

#include <new>

namespace {

// Constant-initialised, so it exists before any static constructor could
// draw, and is destroyed after main returns.
PenCache g_penCache;

void MoveToFront(PenCache& cache, PenCacheEntry* e) {
  // Without this return the first entry would become its own next, and a search would never end.
  if (e == cache.m_pFirst) return;
  if (e->prev != nullptr) e->prev->next = e->next;
  if (e->next != nullptr) e->next->prev = e->prev;
  e->prev = nullptr;
  e->next = cache.m_pFirst;
  if (cache.m_pFirst != nullptr) cache.m_pFirst->prev = e;
  cache.m_pFirst = e;
}

}  // namespace

PenCache::~PenCache() { DestroyPenCache(*this); }

PenCache& GetPenCache() { return g_penCache; }

HPEN LookupPen(PenCache& cache, const PenStyle& style, double zoom) {
  // The key is the rounded device width, so a style of width 3 shares one pen at zoom 1.0 and 1.1.
  const int pixelWidth = RoundToInt(static_cast<double>(style.width) * zoom);
  for (PenCacheEntry* e = cache.m_pFirst; e != nullptr; e = e->next) {
    if (e->pixelWidth == pixelWidth && e->color == style.colour) {
      MoveToFront(cache, e);
      return e->pen;
    }
  }
  auto* e = new (std::nothrow) PenCacheEntry();
  if (e == nullptr) return nullptr;
  e->pixelWidth = pixelWidth;
  e->color = style.colour;
  e->marker = style.marker;
  // A null pen is stored too, so later lookups of the same key return null without trying again.
  e->pen = CreatePen(PS_SOLID, pixelWidth, style.colour);
  e->next = cache.m_pFirst;
  if (cache.m_pFirst != nullptr) cache.m_pFirst->prev = e;
  cache.m_pFirst = e;
  return e->pen;
}

void SelectStrokePen(const PenStyle& style, CDC& dc, double zoom) {
  HPEN pen = LookupPen(g_penCache, style, zoom);
  if (pen != nullptr) ::SelectObject(dc.GetSafeHdc(), pen);
}

bool SamePen(const PenStyle& a, const PenStyle& b) { return a.width == b.width && a.colour == b.colour; }

void DestroyPenCache(PenCache& cache) {
  // Iterative, so a very long cache cannot exhaust the stack.
  PenCacheEntry* e = cache.m_pFirst;
  // The cache is empty before anything is deleted, so the destructor finds nothing left to do
  // after an earlier explicit call.
  cache.m_pFirst = nullptr;
  while (e != nullptr) {
    PenCacheEntry* next = e->next;
    if (e->pen != nullptr) DeleteObject(e->pen);
    delete e;
    e = next;
  }
}

void DestroyPenCache() { DestroyPenCache(g_penCache); }

int PenCacheSize(const PenCache& cache) {
  int n = 0;
  for (const PenCacheEntry* e = cache.m_pFirst; e != nullptr; e = e->next) ++n;
  return n;
}
