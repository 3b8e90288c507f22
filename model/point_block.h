// Storage of the points of a stroke that has more than one: a chain of
// blocks of up to 64 points. Every block but the last is full, so the chain splits a stroke
// after every 64th stored point, whatever the blocks' sizes in memory. A full
// block never moves; the last block starts small and is moved into a larger
// one as it fills, which only its stroke may do (it updates its links).
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/geometry.h"

struct PointBlock {
  // Points a block holds once full; the point chain breaks after each 64.
  static constexpr int kCapacity = 64;

  // A block with room for at least `points` (1..64) points, empty and the
  // only block of its chain; null when memory ran out. index: the number of blocks before it in its chain.
  static PointBlock* Create(int points, int index) noexcept;
  static void Destroy(PointBlock* block) noexcept;

  // The room to give a block of `index` that is full at `count` points (or,
  // with count 0, a new block): as much as the memory budget of a stroke
  // allows, 64 at most.
  static int NextCapacity(int count, int index);

  // What a block with room for `points` points takes from the heap.
  static std::size_t BytesFor(int points);

  bool IsFull() const { return m_nCount == m_nCapacity; }
  Point* Points() { return reinterpret_cast<Point*>(this + 1); }
  const Point* Points() const { return reinterpret_cast<const Point*>(this + 1); }

  PointBlock* m_pNext = nullptr;  // owned by the stroke, not by the block
  // In the first block of a chain its last block (itself while it is the
  // only one); in every other block the block before it.
  PointBlock* m_pBack = nullptr;
  std::int32_t m_nCount = 0;      // slots used, 0..m_nCapacity
  std::int16_t m_nCapacity = 0;   // 2..64; below 64 only in the last block
  std::int16_t m_nIndex = 0;      // blocks before this one, saturated
  // m_nCapacity slots follow the block in memory.

 private:
  PointBlock() = default;
};
