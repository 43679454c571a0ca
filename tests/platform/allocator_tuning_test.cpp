#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/allocator_tuning.h"
#include "platform/memory_status.h"
#include "tests/support/heap_in_use.h"

namespace quel {
namespace {

#if defined(__GLIBC__)
// A value the allocator refuses (a threshold above its largest) would leave
// it growing thread heaps a page at a time without a word.
TEST(AllocatorTuningTest, TheCLibraryTakesEverySetting) {
  if (SanitizerAllocatorRuns())
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's and refuses its settings";
  EXPECT_TRUE(TuneAllocatorForThreads());
}

// The process' resident bytes.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A thread that built and dropped a large job (a run's copy loader) must not
// keep its pages once it hands them back: its heap is not used again for the
// rest of the run.
TEST(AllocatorTuningTest, AThreadHandsBackTheHeapItFreed) {
  if (SanitizerAllocatorRuns()) GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks on purpose";
  ASSERT_TRUE(TuneAllocatorForThreads());
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  constexpr std::size_t kBlocks = 384;  // 24 MB, every block from the thread's heap
  double before = 0.0;
  double built = 0.0;
  double freed = 0.0;
  std::thread([&] {
    before = ResidentBytes();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      void* block = std::malloc(kBlock);
      ASSERT_NE(block, nullptr);
      std::memset(block, static_cast<int>(i), kBlock);
      blocks.push_back(block);
    }
    built = ResidentBytes();
    for (void* block : blocks) std::free(block);
    ReturnFreedMemoryToSystem();
    freed = ResidentBytes();
  }).join();
  constexpr double kMegabyte = 1 << 20;
  EXPECT_GE(built - before, 20 * kMegabyte);
  EXPECT_LT(freed - before, 4 * kMegabyte);
}
#else
TEST(AllocatorTuningTest, DoesNothingWithoutTheSettings) { EXPECT_FALSE(TuneAllocatorForThreads()); }
#endif

}  // namespace
}  // namespace quel
