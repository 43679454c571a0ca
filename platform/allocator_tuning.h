#pragma once
// Settings of the C library's allocator for a program whose threads build
// large data at once (a risk run's copies of the plan).

namespace quel {

// Tells the allocator to give each thread's heap room to spare when it is
// made rather than a page at a time (every small growth is a system call
// that holds the process' memory map and stalls the other threads), and to
// keep no more than that room of what a thread frees. Call once at
// the start of main, before any thread allocates; does nothing where the
// C library offers no such setting. Results are unchanged, only where the
// memory comes from. True when the allocator took every setting.
bool TuneAllocatorForThreads();

}  // namespace quel
