#include "platform/allocator_tuning.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quel {

#if defined(__GLIBC__)
namespace {
// The room a thread's new heap takes beyond its first request (in one step,
// not a page at a time), and the free room a heap keeps when it gives
// memory back. A thread heap hands back its free room only beyond this,
// even when trimmed, so a reserve as large as the heap itself stayed with
// every thread that once used it: a run's copy loaders each kept the 6 MB
// their loads had freed. A run on many threads leaves two dozen heaps that
// each keep this much resident once trimmed (at 1 MB, some 8-10 MB of a
// large run's growth): a quarter of a megabyte still grows a heap in few
// steps.
constexpr int kHeapReserveBytes = 256 << 10;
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
