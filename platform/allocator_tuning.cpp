#include "platform/allocator_tuning.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quel {

#if defined(__GLIBC__)
namespace {
// A thread heap's whole reserve: a new heap is made writable at once
// instead of a page at each growth, and a heap keeps this much free room
// before it gives memory back.
constexpr int kHeapReserveBytes = 64 << 20;
// Setting the reserve stops the allocator moving its threshold for blocks
// of their own mapping; this is where that threshold would end (its
// largest), so blocks up to it still come from the heaps, not from a
// mapping made and unmade each time.
constexpr int kOwnMappingBytes = 32 << 20;
}  // namespace

bool TuneAllocatorForThreads() {
  const bool reserveTaken = mallopt(M_TOP_PAD, kHeapReserveBytes) == 1;
  const bool thresholdTaken = mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes) == 1;
  return reserveTaken && thresholdTaken;
}
#else
bool TuneAllocatorForThreads() { return false; }
#endif

}  // namespace quel
