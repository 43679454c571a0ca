#pragma once
// Bytes taken from the heap by this program so far: the benchmark program
// replaces the global operator new to count them, so a benchmark can report
// what one pass allocates.
#include <cstddef>

namespace quel::bench {

std::size_t AllocatedBytes();

}  // namespace quel::bench
