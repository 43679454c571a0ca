#pragma once
// Waiting in a test for something another process does: asks `ready` every
// `step` until it answers true or `limit` has passed; its last answer.
#include <chrono>
#include <functional>
#include <thread>

namespace quel {

inline bool PollUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit,
                      std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(step);
  }
  return ready();
}

}  // namespace quel
