#include "core/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quel {

void ForEachRunInParallel(std::size_t count, std::size_t itemsPerRun,
                          const std::function<void(std::size_t first, std::size_t last)>& work) {
  if (count == 0) return;
  itemsPerRun = std::max<std::size_t>(itemsPerRun, 1);
  const std::size_t runs = (count + itemsPerRun - 1) / itemsPerRun;
  constexpr std::size_t kMostThreads = 8;
  const std::size_t hardware = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  const std::size_t helpers = std::min({runs, hardware, kMostThreads}) - 1;
  if (helpers == 0) {
    work(0, count);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto takeRuns = [&] {
    for (std::size_t r = next.fetch_add(1, std::memory_order_relaxed); r < runs;
         r = next.fetch_add(1, std::memory_order_relaxed)) {
      try {
        work(r * itemsPerRun, std::min(count, (r + 1) * itemsPerRun));
      } catch (...) {
        const std::scoped_lock lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next.store(runs, std::memory_order_relaxed);
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    try {
      for (std::size_t h = 0; h < helpers; ++h) threads.emplace_back(takeRuns);
    } catch (const std::system_error&) {
      // No thread to spare: those started and the caller take the runs.
    }
    takeRuns();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace quel
