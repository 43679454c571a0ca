#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each thread counts into a counter of its own (threads past the count
// share them), on a cache line of its own: threads that allocate side by
// side would otherwise take turns with one counter, which the program
// measured does not.
constexpr std::size_t kCounters = 64;
struct alignas(64) ThreadCounter {
  std::atomic<std::size_t> bytes{0};
};
ThreadCounter counters[kCounters];
std::atomic<std::size_t> nextCounter{0};

std::atomic<std::size_t>& CounterOfThread() {
  thread_local std::size_t slot = kCounters;
  if (slot == kCounters) slot = nextCounter.fetch_add(1, std::memory_order_relaxed) % kCounters;
  return counters[slot].bytes;
}

void* Allocate(std::size_t size) {
  CounterOfThread().fetch_add(size, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;
  CounterOfThread().fetch_add(size, std::memory_order_relaxed);
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace quel::bench {

std::size_t AllocatedBytes() {
  std::size_t total = 0;
  for (const ThreadCounter& counter : counters) total += counter.bytes.load(std::memory_order_relaxed);
  return total;
}

}  // namespace quel::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t /*alignment*/) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
  std::free(memory);
}
