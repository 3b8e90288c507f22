#include "model/point_block.h"

#include <algorithm>
#include <new>

namespace {

// What a stroke of 64 points or more may hold per stored point, blocks and
// their headers together.
constexpr int kBudgetBytesPerPoint = 9;
constexpr int kFullBlockBytes = int(sizeof(PointBlock)) + PointBlock::kCapacity * int(sizeof(Point));
// Beyond this many full blocks the budget leaves room for a full block at once.
constexpr int kIndexLimit = 1000;

}  // namespace

PointBlock* PointBlock::Create(int capacity, int index) noexcept {
  void* memory = ::operator new(sizeof(PointBlock) + std::size_t(capacity) * sizeof(Point), std::nothrow);
  if (memory == nullptr) return nullptr;
  auto* block = new (memory) PointBlock;
  block->m_points = reinterpret_cast<Point*>(block + 1);
  block->m_nCapacity = std::int16_t(capacity);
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
  const long long points = 1LL * kCapacity * index + count + 1;
  const long long room = kBudgetBytesPerPoint * points - 1LL * kFullBlockBytes * index -
                         static_cast<long long>(sizeof(PointBlock));
  return int(std::clamp<long long>(room / static_cast<long long>(sizeof(Point)), count + 1, kCapacity));
}
