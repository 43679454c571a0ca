// The ring of iterations in flight: as many slots as keep every worker busy
// through the longest measured iteration, three a worker at the least
// (eight where slots cost little), and bounded by a share of the memory and
// a most per worker.
#include "risk/run/iteration_ring_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace quel {
namespace {

struct RingCase {
  const char* what;
  int workers;
  std::vector<double> seconds;
  std::uint64_t slotBytes;
  std::optional<std::uint64_t> available;
  int slots;
};

TEST(IterationRingSlotsTest, FollowsTheSpreadWithinTheBounds) {
  std::vector<double> oneVerySlow(99, 0.001);
  oneVerySlow.push_back(1.0);
  // Slots of a large plan: too dear for more than the spread asks.
  constexpr std::uint64_t kDear = std::uint64_t{4} << 20;
  // Eight a worker of these fill the 8 MB a ring of cheap slots may take.
  constexpr std::uint64_t kJustCheap = (std::uint64_t{8} << 20) / (8 * 15);
  const std::vector<RingCase> cases = {
      {"nothing measured", 4, {}, kDear, std::nullopt, 12},
      {"iterations alike", 15, {0.01, 0.01, 0.01}, kDear, std::nullopt, 45},
      // Mean 0.02, longest 0.05: the 14 others finish 2.5 each meanwhile.
      {"one slow iteration", 15, {0.01, 0.01, 0.01, 0.05}, kDear, std::nullopt, 2 * 15 + 35},
      {"a very slow one stops at the most", 4, oneVerySlow, kDear, std::nullopt, 4 * 64},
      {"times not measured are left out", 2, {0.0, -1.0, 0.02}, kDear, std::nullopt, 6},
      {"memory bounds the ring", 8, {0.01, 0.04}, 1 << 20, std::uint64_t{8} * 20 * (1 << 20), 20},
      {"never fewer than the workers", 8, {0.01}, 1 << 20, std::uint64_t{1} << 20, 8},
      {"one worker", 1, {0.01, 0.5}, kDear, std::nullopt, 3},
      // A small plan's slots: eight a worker, more where the spread asks.
      {"cheap slots: eight a worker", 15, {0.01, 0.01}, 1000, std::nullopt, 8 * 15},
      {"cheap slots at exactly the bound", 15, {0.01}, kJustCheap, std::nullopt, 8 * 15},
      {"slots a byte too dear: three a worker", 15, {0.01}, kJustCheap + 1, std::nullopt, 45},
      {"cheap slots follow a wider spread", 4, oneVerySlow, 1000, std::nullopt, 4 * 64},
      {"cheap slots within the memory", 15, {0.01}, 1000, std::uint64_t{8} * 1000 * 50, 50},
  };
  for (const RingCase& c : cases) {
    EXPECT_EQ(IterationRingSlots(c.workers, c.seconds, c.slotBytes, c.available), c.slots) << c.what;
  }
}

}  // namespace
}  // namespace quel
