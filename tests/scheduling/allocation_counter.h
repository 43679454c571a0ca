#pragma once
// Counts the heap allocations made through operator new in this test
// program, so that tests can check that a calculation allocates nothing.

namespace quel {

// Allocations so far (every form of operator new).
long AllocationCount();

}  // namespace quel
