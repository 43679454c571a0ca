#pragma once
// How many iterations a run on several workers keeps in flight. The
// consumer takes the iterations back in order, so while one worker is on a
// slow iteration the others go on with later ones, each holding its slot
// until the slow one is taken: a ring too small for that leaves them idle
// behind it. The ring is sized by the spread of the iteration times the run
// measured (the longest against the mean), within the memory the run may
// use for it.
#include <cstdint>
#include <optional>
#include <span>

namespace quel {

// Slots for `workers` workers, given measured iteration times in seconds
// (none: every iteration alike), the bytes one slot takes and the memory
// available (none: unknown). At least three a worker (eight where those
// take no more than 8 MB), as many as keep every worker busy through the
// longest measured iteration, at most 64 a worker and an eighth of the
// available memory, never fewer than one a worker.
int IterationRingSlots(int workers, std::span<const double> iterationSeconds, std::uint64_t slotBytes,
                       std::optional<std::uint64_t> availableBytes);

}  // namespace quel
