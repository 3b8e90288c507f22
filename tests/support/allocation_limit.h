// A limit on the memory a test program may hold, for the paths that must
// survive running out of it. Linking this library replaces the program's
// operator new and delete: they count the bytes alive, and while a limit is
// set an allocation that would pass it fails as a full memory would
// (std::bad_alloc, or null for the non-throwing forms).
#pragma once

#include <cstddef>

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
