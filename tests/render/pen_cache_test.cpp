/*
 * Checks the pen cache through the handles it returns, the linked list of its entries and the
 * counters from GetGdiCounters. Most tests use a cache of their own, while the last one goes
 * through SelectStrokePen and therefore the shared cache from GetPenCache. The counters are
 * compared as differences from a value read within the test, so pens made earlier do not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/pen_cache.h"
#include "render_test_util.h"

namespace {

TEST(PenCache, KeysOnPixelWidthAndColourOnly) {
  PenCache cache;
  const long created = GetGdiCounters().pensCreated;
  const HPEN marker = LookupPen(cache, PenStyle{2, RGB(255, 255, 0), 1}, 1.0);
  EXPECT_EQ(LookupPen(cache, PenStyle{2, RGB(255, 255, 0), 0}, 1.0), marker) << "the marker flag is not compared";
  EXPECT_EQ(cache.m_pFirst->marker, 1) << "the entry keeps the creating style's flag";
  EXPECT_EQ(LookupPen(cache, PenStyle{4, RGB(255, 255, 0), 0}, 0.5), marker) << "4 x 0.5 = 2 x 1.0";
  const HPEN thin = LookupPen(cache, PenStyle{1, 0, 0}, 0.4);
  ASSERT_NE(thin, nullptr);
  EXPECT_EQ(thin->width, 0) << "1 x 0.4 rounds to 0, drawn one pixel wide";
  EXPECT_EQ(thin->style, PS_SOLID);
  // Four lookups leave two keys: width 2 in yellow and width 0 in black.
  EXPECT_EQ(PenCacheSize(cache), 2);
  EXPECT_EQ(GetGdiCounters().pensCreated - created, 2);
}

TEST(PenCache, LookupMovesTheEntryToTheFrontWithoutCreating) {
  PenCache cache;
  const HPEN a = LookupPen(cache, PenStyle{1, 1, 0}, 1.0);
  const HPEN b = LookupPen(cache, PenStyle{1, 2, 0}, 1.0);
  const HPEN c = LookupPen(cache, PenStyle{1, 3, 0}, 1.0);
  const long created = GetGdiCounters().pensCreated;
  // Walks the next links and checks each prev link on the way, so a move that mends only one
  // direction fails. The cache must not be empty.
  auto order = [&] {
    std::vector<HPEN> v;
    for (PenCacheEntry* e = cache.m_pFirst; e != nullptr; e = e->next) {
      if (e->next != nullptr) {
        EXPECT_EQ(e->next->prev, e);
      }
      v.push_back(e->pen);
    }
    EXPECT_EQ(cache.m_pFirst->prev, nullptr);
    return v;
  };
  EXPECT_EQ(order(), (std::vector<HPEN>{c, b, a}));
  // b sits in the middle here, a is last in the next lookup and already first in the one after, so
  // each relinking case is met.
  EXPECT_EQ(LookupPen(cache, PenStyle{1, 2, 0}, 1.0), b);
  EXPECT_EQ(order(), (std::vector<HPEN>{b, c, a}));
  EXPECT_EQ(LookupPen(cache, PenStyle{1, 1, 0}, 1.0), a);
  EXPECT_EQ(order(), (std::vector<HPEN>{a, b, c}));
  EXPECT_EQ(LookupPen(cache, PenStyle{1, 1, 0}, 1.0), a);
  EXPECT_EQ(order(), (std::vector<HPEN>{a, b, c}));
  EXPECT_EQ(GetGdiCounters().pensCreated, created);
}

TEST(PenCache, ZoomingAddsOneEntryPerNewPixelWidthAndDestroyDeletesAll) {
  PenCache cache;
  const long deleted = GetGdiCounters().pensDeleted;
  // 16 zooms, from 0.25 to about 7.1. The first four give 0.75, 0.94, 1.17 and 1.46 pixels, which
  // all round to 1.
  for (double z = 0.25; z <= 8.0; z *= 1.25) LookupPen(cache, PenStyle{3, 7, 0}, z);
  std::vector<int> widths;
  for (PenCacheEntry* e = cache.m_pFirst; e != nullptr; e = e->next) widths.push_back(e->pixelWidth);
  // Many zooms give the same pixel width; each width is there once.
  std::vector<int> sorted = widths;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(sorted.front(), 1);
  EXPECT_EQ(sorted.back(), RoundToInt(3 * 0.25 * std::pow(1.25, 15)));
  const int n = PenCacheSize(cache);
  DestroyPenCache(cache);
  EXPECT_EQ(cache.m_pFirst, nullptr);
  EXPECT_EQ(GetGdiCounters().pensDeleted - deleted, n);
}

TEST(PenCache, SelectStrokePenSelectsTheCachedPen) {
  RecordingDC dc;
  SelectStrokePen(PenStyle{3, RGB(0, 0, 255), 0}, dc.Dc(), 2.0);
  ASSERT_EQ(dc.calls.size(), 1u);
  // Width 3 at zoom 2.0 is 6 pixels; a COLORREF keeps blue in its high byte.
  EXPECT_EQ(Describe(dc.calls[0]), "SelectPen solid 6 0x00ff0000");
  EXPECT_EQ(dc.CurrentPen(), LookupPen(GetPenCache(), PenStyle{3, RGB(0, 0, 255), 0}, 2.0));
  EXPECT_TRUE(SamePen(PenStyle{3, 5, 0}, PenStyle{3, 5, 1}));
  EXPECT_FALSE(SamePen(PenStyle{3, 5, 0}, PenStyle{2, 5, 0}));
  EXPECT_FALSE(SamePen(PenStyle{3, 5, 0}, PenStyle{3, 6, 0}));
}

}  // namespace
