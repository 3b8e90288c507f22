// Little-endian integers over a CArchive, the only byte order of the note
// file. The readers report whether every byte was there.
#pragma once

#include <cstdint>

#include "platform/core/archive.h"

inline void PutU8(CArchive& ar, std::uint32_t v) {
  BYTE b = BYTE(v);
  ar.Write(&b, 1);
}

inline void PutU16(CArchive& ar, std::uint32_t v) {
  BYTE b[2] = {BYTE(v), BYTE(v >> 8)};
  ar.Write(b, 2);
}

inline void PutU32(CArchive& ar, std::uint32_t v) {
  BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  ar.Write(b, 4);
}

// The low `size` bytes of v (1, 2 or 4).
inline void PutSized(CArchive& ar, std::uint32_t v, int size) {
  BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  ar.Write(b, UINT(size));
}

// Reads `size` bytes (1..4) as an unsigned little-endian value.
inline bool GetSized(CArchive& ar, int size, std::uint32_t& out) {
  BYTE b[4] = {};
  if (ar.Read(b, UINT(size)) != UINT(size)) return false;
  out = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
  return true;
}

inline bool GetU8(CArchive& ar, std::uint32_t& out) { return GetSized(ar, 1, out); }
inline bool GetU16(CArchive& ar, std::uint32_t& out) { return GetSized(ar, 2, out); }
inline bool GetU32(CArchive& ar, std::uint32_t& out) { return GetSized(ar, 4, out); }
