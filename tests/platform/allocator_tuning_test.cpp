#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/allocator_tuning.h"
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
#else
TEST(AllocatorTuningTest, DoesNothingWithoutTheSettings) { EXPECT_FALSE(TuneAllocatorForThreads()); }
#endif

}  // namespace
}  // namespace quel
