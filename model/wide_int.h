// Integer helpers for geometry on the whole 32-bit range: products of
// coordinate differences need more than 64 bits; sums that leave the range
// either wrap (for the hit tests' rays) or stop at its edge (for the
// transforms, so that a stroke's bounds go on holding all its points and
// its offsets still fit the file's coordinate sizes). Private to the model.
#pragma once

#include <cstdint>

#include "model/geometry.h"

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

// The sign of the cross product (b - a) x (c - a): 0 when the three points are
// collinear. Exact for any int32 coordinates.
inline int CrossSign(Point a, Point b, Point c) {
  using I = std::int64_t;
  const WideInt v = WideInt(I(b.x) - a.x) * (I(c.y) - a.y) - WideInt(I(b.y) - a.y) * (I(c.x) - a.x);
  return (v > 0) - (v < 0);
}

// t lies in the box spanned by a and b, edges included.
inline bool InSpan(Point t, Point a, Point b) {
  return (a.x <= b.x ? a.x <= t.x && t.x <= b.x : b.x <= t.x && t.x <= a.x) &&
         (a.y <= b.y ? a.y <= t.y && t.y <= b.y : b.y <= t.y && t.y <= a.y);
}
