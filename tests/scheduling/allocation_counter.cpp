// Replaces the program's operator new and delete by counting forwards to
// malloc and free.
#include "tests/scheduling/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace quel {

namespace {

// Being local to the function, the counter is ready even for allocations made while other files'
// globals are still being constructed.
std::atomic<long>& Counter() {
  static std::atomic<long> counter{0};
  return counter;
}

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a failed allocation counts too. Relaxed order is enough because
  // no other data is published through the counter.
  Counter().fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // takes one byte.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Counter().fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // Rounded up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at 16 become
  // 35 / 16 * 16 = 32. Size 0 stays 0 and takes one full alignment unit below.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return block;
  throw std::bad_alloc();
}

}  // namespace

// Deletes never lower the count, so compare two readings around the measured code.
long AllocationCount() { return Counter().load(std::memory_order_relaxed); }

}  // namespace quel

// The replacements must live in the global namespace.
using quel::Allocate;
using quel::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// An exception leaving a noexcept function would terminate the program, so bad_alloc becomes null
// here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

// free accepts blocks from both malloc and aligned_alloc, so every delete form can ignore its size
// and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
