/*
 * Replaces the global operator new and delete so that, while an AllocationMeasure lives on a
 * thread, each block that thread allocates or frees moves a per-thread running total by the
 * block's usable size, and the highest total is kept. The constructor zeroes both totals before
 * counting starts; the destructor stops counting. A block allocated before the measure but freed
 * during it lowers the total, which can go below zero.
 */
#include "tests/save/memory/CountingAllocator.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// Only the measuring thread counts, so a thread of the game that allocates
// meanwhile neither adds to it nor races with it.
thread_local bool t_counting = false;
thread_local long long t_held = 0;
thread_local long long t_peak = 0;

void* Allocate(std::size_t size) {
  // malloc(0) may return null, so a zero request asks for one byte rather than being taken as
  // failure.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  if (t_counting) {
    // Counting the usable size, not the requested one, makes Release subtract exactly what was
    // added here.
    t_held += static_cast<long long>(malloc_usable_size(block));
    if (t_held > t_peak) t_peak = t_held;
  }
  return block;
}

void Release(void* block) noexcept {
  if (!block) return;
  if (t_counting) t_held -= static_cast<long long>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

AllocationMeasure::AllocationMeasure() {
  t_held = 0;
  t_peak = 0;
  t_counting = true;
}

AllocationMeasure::~AllocationMeasure() { t_counting = false; }

std::size_t AllocationMeasure::PeakBytes() const { return static_cast<std::size_t>(t_peak); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
// The size given is ignored; Release reads the usable size itself.
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
