#include "tests/support/heap_in_use.h"

#include <atomic>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUEL_ASAN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUEL_ASAN_ALLOCATOR 1
#endif

#if defined(QUEL_ASAN_ALLOCATOR)
// The sanitizer runtime's allocator interface (GCC ships no header of it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#else
#include <malloc.h>
#endif

namespace quel {

#if defined(QUEL_ASAN_ALLOCATOR)
namespace {

// The C library's block for a request: with its size word, rounded up to
// two words, never below four words.
std::size_t CLibraryBlockBytes(std::size_t requested) {
  constexpr std::size_t kWord = sizeof(std::size_t);
  constexpr std::size_t kAlignment = 2 * kWord;
  const std::size_t block = (requested + kWord + kAlignment - 1) / kAlignment * kAlignment;
  return block < 4 * kWord ? 4 * kWord : block;
}

// Signed: blocks made before the hooks came are freed after them.
std::atomic<long long> heapBlockBytes{0};

void CountMalloc(const volatile void*, std::size_t size) {
  heapBlockBytes.fetch_add(static_cast<long long>(CLibraryBlockBytes(size)), std::memory_order_relaxed);
}

// Called before the block is released, so its size can still be asked.
void CountFree(const volatile void* block) {
  if (block == nullptr) return;
  const std::size_t size = __sanitizer_get_allocated_size(block);
  heapBlockBytes.fetch_sub(static_cast<long long>(CLibraryBlockBytes(size)), std::memory_order_relaxed);
}

}  // namespace

bool SanitizerAllocatorRuns() { return true; }

std::size_t HeapBytesInUse() {
  // Hooks cannot be removed, and only a few may be installed: once.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree) != 0;
  (void)installed;
  return static_cast<std::size_t>(heapBlockBytes.load(std::memory_order_relaxed));
}
#else
bool SanitizerAllocatorRuns() { return false; }

std::size_t HeapBytesInUse() { return mallinfo2().uordblks; }
#endif

}  // namespace quel
