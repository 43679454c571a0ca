#pragma once
// How many hand-overs a thread beside a run's consumer lets wait before the
// consumer wakes it, once it has caught up and sleeps. Waking it for each
// iteration costs the consumer a system call, and on a busy machine the
// woken thread may take the consumer's processor; waking it for a few at a
// time keeps it well within the `depth` places it has.
#include <algorithm>
#include <cstddef>

namespace quel {

inline std::size_t HelperWakeBatch(std::size_t depth) { return std::max<std::size_t>(1, depth / 4); }

}  // namespace quel
