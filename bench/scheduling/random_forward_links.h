#pragma once
// The benches' random network: each link joins a task to one of the twenty
// after it (so no loops), drawn from a fixed xorshift sequence, so that every
// run builds the same plan. Links are staged as imported halves and placed at
// the end.
#include <algorithm>
#include <cstdint>

#include "model/records/link_record.h"

namespace quel {

template <typename Network>
void AddRandomForwardLinks(Network& network, int tasks, int links) {
  std::uint64_t state = 88172645463325252ULL;
  for (int l = 0; l < links; ++l) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const int from = static_cast<int>(state % static_cast<std::uint64_t>(tasks - 1));
    const int to = std::min(tasks - 1, from + 1 + static_cast<int>((state >> 20) % 20));
    network.AddImportedLinkHalf(from, to, 0, kLinkFinishToStart, true, 0.0);
    network.AddImportedLinkHalf(to, from, 0, kLinkFinishToStart, false, 0.0);
  }
  network.FinishImportedLinks(true);
}

}  // namespace quel
