// Integer helpers for geometry on the whole 32-bit range: products of
// coordinate differences need more than 64 bits; sums that leave the range
// either wrap (for the hit tests' rays) or stop at its edge (for the
// transforms, so that a stroke's bounds go on holding all its points and
// its offsets still fit the file's coordinate sizes). Private to the model.
#pragma once

#include <cstdint>

__extension__ typedef __int128 WideInt;

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t Saturate(std::int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(v);
}

inline std::int32_t SatAdd(std::int32_t a, std::int32_t b) { return Saturate(std::int64_t(a) + b); }
inline std::int32_t SatSub(std::int32_t a, std::int32_t b) { return Saturate(std::int64_t(a) - b); }

inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
