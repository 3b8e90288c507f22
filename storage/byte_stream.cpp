#include "storage/byte_stream.h"

#include <memory>
#include <new>

#include "platform/core/file.h"

int FileByteStream::Write(const char* buffer, unsigned length) {
  m_file.Write(buffer, length);
  return int(length);
}

int WriteString(ByteStream& stream, std::u16string_view text) {
  if (text.empty()) return 0;
  // Short fragments, which are nearly all of them, need no allocation.
  char local[64];
  std::unique_ptr<char[]> heap;
  char* bytes = local;
  if (text.size() > sizeof local) {
    heap.reset(new (std::nothrow) char[text.size()]);
    if (!heap) return 0;
    bytes = heap.get();
  }
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = char(text[i] & 0xFF);
  return stream.Write(bytes, unsigned(text.size()));
}

int WriteInt(ByteStream& stream, int value) {
  char16_t digits[12];
  char16_t* end = digits + sizeof digits / sizeof digits[0];
  char16_t* p = end;
  // Work in unsigned so that the most negative value has a magnitude too.
  unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  do {
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = u'-';
  return WriteString(stream, std::u16string_view(p, std::size_t(end - p)));
}
