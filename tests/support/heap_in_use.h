#pragma once
// The heap a test measures, in the allocator that runs: the C library's own
// count in a normal build; under AddressSanitizer (whose allocator stands in
// for the C library's and answers neither its counts nor its settings) a
// count of the blocks it hands out, each as the C library would take it.
#include <cstddef>

namespace quel {

// True when the sanitizer's allocator replaces the C library's.
bool SanitizerAllocatorRuns();

// Bytes of heap blocks in use, each block counted with its size word and
// rounding as the C library's allocator takes it.
std::size_t HeapBytesInUse();

}  // namespace quel
