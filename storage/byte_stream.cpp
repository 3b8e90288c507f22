#include "storage/byte_stream.h"

#include <memory>
#include <new>

#include "platform/core/file.h"

int FileByteStream::Write(const char* buffer, unsigned length) {
  m_file.Write(buffer, length);
  return int(length);
}

int WriteString(ByteStream& stream, std::u16string_view text) {
  const std::size_t n = text.size();
  if (n == 0) return 0;
  // Short fragments, which are nearly all of them, need no allocation.
  char local[64];
  if (n <= sizeof local) {
    for (std::size_t i = 0; i < n; ++i) local[i] = char(text[i]);
    return stream.Write(local, unsigned(n));
  }
  std::unique_ptr<char[]> heap(new (std::nothrow) char[n]);
  if (!heap) return 0;
  for (std::size_t i = 0; i < n; ++i) heap[i] = char(text[i]);
  return stream.Write(heap.get(), unsigned(n));
}

// The digits go to the stream in one Write, exactly as WriteString would
// pass them, without a round trip through a wide text.
int WriteInt(ByteStream& stream, int value) {
  char digits[12];
  char* end = digits + sizeof digits;
  char* p = end;
  // Work in unsigned so that the most negative value has a magnitude too.
  unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return stream.Write(p, unsigned(end - p));
}
