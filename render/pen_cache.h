// Ink pens, created once per (pixel width, colour) and kept until exit, so
// that repainting never creates or deletes a pen once the pens in use exist.
#pragma once

#include "model/geometry.h"
#include "platform/gdi/cdc.h"

struct PenCacheEntry {
  int pixelWidth = 0;
  COLORREF color = 0;
  int marker = 0;  // of the style that created the entry; never compared
  HPEN pen = nullptr;
  PenCacheEntry* prev = nullptr;
  PenCacheEntry* next = nullptr;
};

// Most recently used first; owns its entries and their pens.
struct PenCache {
  PenCacheEntry* m_pFirst = nullptr;

  constexpr PenCache() = default;
  ~PenCache();
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;
};

// The process-wide cache the renderer uses.
PenCache& GetPenCache();

// Finds or creates the pen for the style at the zoom and moves it to the
// front. Null when CreatePen failed (the entry stays) or the entry could not
// be allocated (the cache stays as it was).
HPEN LookupPen(PenCache& cache, const PenStyle& style, double zoom);

// Selects the cached pen for the style into the DC; selects nothing when the
// pen is null. The previous pen is not kept: cached pens are never deleted
// while drawing goes on.
void SelectStrokePen(const PenStyle& style, CDC& dc, double zoom);

// Same width and colour; the marker flag does not count.
bool SamePen(const PenStyle& a, const PenStyle& b);

// Deletes every entry and its pen; the cache is empty afterwards. Runs for
// the process-wide cache when the program exits.
void DestroyPenCache(PenCache& cache);
void DestroyPenCache();

int PenCacheSize(const PenCache& cache);
