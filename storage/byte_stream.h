// Output streams for generated text: the SVG writer talks to a ByteStream
// and never to a file, so the same text can go to a file, memory or a test.
#pragma once

#include <string_view>

class CFile;

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Appends length bytes; returns how many the sink accepted.
  virtual int Write(const char* buffer, unsigned length) = 0;
};

// A stream over a file opened elsewhere; whoever opened the file closes it.
// Errors of the file are raised by the file itself.
class FileByteStream : public ByteStream {
 public:
  explicit FileByteStream(CFile& file) : m_file(file) {}
  int Write(const char* buffer, unsigned length) override;

 private:
  CFile& m_file;
};

// Writes the low byte of every code unit, in one Write call; an empty text
// makes no call and returns 0.
int WriteString(ByteStream& stream, std::u16string_view text);
// Decimal, with a minus sign for negative values and nothing else.
int WriteInt(ByteStream& stream, int value);
