/*
 * Keeps a running total of the bytes alive by sending the listed forms of operator new through
 * Allocate and those of delete through Release, both backed by malloc and free. An AllocationLimit
 * object only writes the shared atomic limit, which Allocate reads on each request. There is one
 * limit and one refusal count for the whole program, so scopes do not nest: the end of an inner
 * one lifts the outer one's limit too.
 */
#include "allocation_limit.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_alive{0};
std::atomic<std::size_t> g_limit{0};  // 0: no limit
std::atomic<std::size_t> g_refusals{0};

void* Allocate(std::size_t size) noexcept {
  const std::size_t limit = g_limit.load();
  // Reaching the limit exactly is allowed: with 900 bytes alive and a limit of 1000, a request for
  // 100 passes and one for 101 is refused.
  if (limit != 0 && g_alive.load() + size > limit) {
    g_refusals.fetch_add(1);
    return nullptr;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  // The usable size can exceed the request. Release asks for the same figure, so a block's two
  // entries cancel out.
  if (p != nullptr) g_alive.fetch_add(malloc_usable_size(p));
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  g_alive.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

AllocationLimit::AllocationLimit(std::size_t allowance) {
  g_refusals.store(0);
  g_limit.store(g_alive.load() + allowance);
}

AllocationLimit::~AllocationLimit() { g_limit.store(0); }

std::size_t AllocationLimit::Refusals() { return g_refusals.load(); }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
