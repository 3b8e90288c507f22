// A limit on the memory a test program may hold, for the paths that must
// survive running out of it. Linking this library replaces the program's
// operator new and delete: they count the bytes alive, and while a limit is
// set an allocation that would pass it fails as a full memory would
// (std::bad_alloc, or null for the non-throwing forms).
#pragma once

#include <cstddef>
#include <string>

// Sets the limit for one scope: at most allowance bytes more than are alive
// when it starts. Memory freed in the scope makes room again.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t allowance);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

  // How many allocations were refused in this scope.
  static std::size_t Refusals();
};

// The bytes of a version 3 note of eight strokes of 65535 points each: half
// a megabyte on disk and several megabytes once loaded, so a smaller limit
// runs out while it is read.
inline std::string NoteBiggerInMemoryThanOnDisk() {
  std::string bytes("QIN\3\x0f", 5);
  for (int s = 0; s < 8; ++s) {
    bytes += std::string("\xff\xff", 2);
    for (int i = 0; i < 65535; ++i) {
      bytes += char(i % 200);
      bytes += char(i % 2 == 0 ? 10 : 100);
    }
  }
  bytes += std::string("\0\0\0", 3);
  return bytes;
}
