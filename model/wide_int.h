// Integer helpers for geometry on the whole 32-bit range: products of
// coordinate differences need more than 64 bits, and sums that leave the
// range wrap instead of being undefined. Private to the model.
#pragma once

#include <cstdint>

__extension__ typedef __int128 WideInt;

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
