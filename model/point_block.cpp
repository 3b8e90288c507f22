#include "model/point_block.h"

#include <algorithm>
#include <new>

namespace {

// What a stroke of 64 points or more may hold per stored point in its
// blocks, headers and the allocator's rounding included.
constexpr int kBudgetBytesPerPoint = 9;
// Beyond this many full blocks the budget leaves room for a full block at once.
constexpr int kIndexLimit = 1000;

// glibc's malloc on 64-bit systems hands out 16k + 8 usable bytes (24 at
// least) for a request; a block takes the slots that fill what it is given,
// which with the 24-byte header makes the room even. Elsewhere the rounding
// differs, and the room is still a fair size.
constexpr int RoomFor(int points) {
  return std::min(PointBlock::kCapacity, std::max(2, (points + 1) & ~1));
}

}  // namespace

static_assert(sizeof(PointBlock) == 24 || sizeof(void*) != 8, "the room of a block assumes a 24-byte header");

std::size_t PointBlock::BytesFor(int points) {
  return sizeof(PointBlock) + std::size_t(RoomFor(points)) * sizeof(Point);
}

PointBlock* PointBlock::Create(int points, int index) noexcept {
  void* memory = ::operator new(BytesFor(points), std::nothrow);
  if (memory == nullptr) return nullptr;
  auto* block = new (memory) PointBlock;
  block->m_pBack = block;
  block->m_nCapacity = std::int16_t(RoomFor(points));
  block->m_nIndex = std::int16_t(std::min(index, kIndexLimit));
  return block;
}

void PointBlock::Destroy(PointBlock* block) noexcept {
  if (block == nullptr) return;
  block->~PointBlock();
  ::operator delete(block);
}

// The first block grows by doubling: short strokes, the usual ones, stay
// small, and nothing is promised about their bytes per point. Behind k full
// blocks, a block holding c points may take as many slots as keep the whole
// chain within the budget at c points: k * full + header + 8 * slots <=
// 9 * (64k + c). The slack of the full blocks grows with k, so the second
// block grows in many small steps and later ones in few.
int PointBlock::NextCapacity(int count, int index) {
  if (index == 0) return std::clamp(2 * count, 2, kCapacity);
  const long long fullBlock = static_cast<long long>(BytesFor(kCapacity));
  const long long points = 1LL * kCapacity * index + count + 1;
  const long long room = kBudgetBytesPerPoint * points - fullBlock * index - static_cast<long long>(sizeof(PointBlock));
  // Rounded down to the room a block really gets, so the budget holds.
  const long long slots = (room / static_cast<long long>(sizeof(Point))) & ~1LL;
  return int(std::clamp<long long>(slots, count + 1, kCapacity));
}
