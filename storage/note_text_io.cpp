#include "storage/note_text_io.h"

#include <algorithm>
#include <cstdint>

#include "storage/archive_io.h"

void WriteText(CArchive& ar, const std::u16string& text) {
  PutU32(ar, std::uint32_t(text.size()));
  BYTE chunk[1024];
  std::size_t done = 0;
  while (done < text.size()) {
    std::size_t n = std::min(text.size() - done, sizeof chunk);
    for (std::size_t i = 0; i < n; ++i) chunk[i] = BYTE(text[done + i]);
    ar.Write(chunk, UINT(n));
    done += n;
  }
}

bool ReadText(CArchive& ar, std::u16string& text) {
  text.clear();
  std::uint32_t count = 0;
  if (!GetU32(ar, count)) return false;
  // The count is only a claim: memory grows with the bytes that really
  // arrive, so a damaged count cannot make us allocate gigabytes.
  BYTE chunk[4096];
  std::uint32_t left = count;
  while (left != 0) {
    UINT want = UINT(std::min<std::uint32_t>(left, sizeof chunk));
    UINT got = ar.Read(chunk, want);
    text.append(chunk, chunk + got);
    left -= got;
    if (got < want) return false;
  }
  return true;
}
