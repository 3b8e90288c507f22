// Fixed-size storage of a stroke's points. Blocks never move once made, so
// pointers into them stay valid while the stroke grows.
#pragma once

#include <cstdint>

#include "model/geometry.h"

struct PointBlock {
  static constexpr int kCapacity = 64;

  Point m_points[kCapacity];
  std::int32_t m_nCount = 0;        // slots used, 0..64
  PointBlock* m_pNext = nullptr;    // owned by the stroke, not by the block
};
