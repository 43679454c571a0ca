/*
 * Starts risk-run threads under a process-wide count of permitted starts. StartRiskThread takes
 * one start from the count before it creates the thread, and throws when none is left.
 * RiskThreadStartLimit sets the count, and its destructor puts back -1 rather than the previous
 * value.
 */
#include "risk/run/risk_thread_start.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

namespace quel {

namespace {

// Starts still allowed; negative: no limit.
std::atomic<int> startsLeft{-1};

bool TakeStart() {
  int left = startsLeft.load(std::memory_order_relaxed);
  while (left > 0) {
    // A failed exchange reloads left, so the loop checks again whether another thread took the
    // last start.
    if (startsLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return true;
  }
  return left < 0;
}

}  // namespace

std::jthread StartRiskThread(std::function<void()> body) {
  if (!TakeStart()) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "no thread left for the risk run");
  }
  return std::jthread(std::move(body));
}

RiskThreadStartLimit::RiskThreadStartLimit(int starts) {
  // A negative count would mean no limit, so it becomes 0.
  startsLeft.store(std::max(starts, 0), std::memory_order_relaxed);
}

RiskThreadStartLimit::~RiskThreadStartLimit() { startsLeft.store(-1, std::memory_order_relaxed); }

}  // namespace quel
