#include "core/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace quel {

namespace {

// What the caller and its helpers share. The caller waits only for the runs
// taken: a helper that a busy machine starts after every run was taken
// finds none and touches nothing but this, which it holds itself.
struct RunShare {
  std::size_t count = 0;
  std::size_t itemsPerRun = 1;
  std::size_t runs = 0;
  // The caller's work: called only for a run taken, so never after the
  // caller has returned.
  const std::function<void(std::size_t, std::size_t)>* work = nullptr;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  // Under the mutex: runs finished or left out, and the first failure.
  std::size_t ended = 0;
  std::exception_ptr failure;
};

void TakeRuns(RunShare& share) {
  for (std::size_t r = share.next.fetch_add(1, std::memory_order_relaxed); r < share.runs;
       r = share.next.fetch_add(1, std::memory_order_relaxed)) {
    std::exception_ptr failure;
    try {
      (*share.work)(r * share.itemsPerRun, std::min(share.count, (r + 1) * share.itemsPerRun));
    } catch (...) {
      failure = std::current_exception();
    }
    const std::scoped_lock lock(share.mutex);
    std::size_t ended = 1;
    if (failure) {
      if (!share.failure) share.failure = failure;
      // Runs not yet begun are left out: whoever takes one next finds none.
      const std::size_t untaken = share.next.exchange(share.runs, std::memory_order_relaxed);
      if (untaken < share.runs) ended += share.runs - untaken;
    }
    share.ended += ended;
    if (share.ended == share.runs) share.finished.notify_all();
  }
}

}  // namespace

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
  const auto share = std::make_shared<RunShare>();
  share->count = count;
  share->itemsPerRun = itemsPerRun;
  share->runs = runs;
  share->work = &work;
  try {
    for (std::size_t h = 0; h < helpers; ++h) std::thread([share] { TakeRuns(*share); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: those started and the caller take the runs.
  }
  TakeRuns(*share);
  std::unique_lock lock(share->mutex);
  share->finished.wait(lock, [&] { return share->ended == share->runs; });
  if (share->failure) std::rethrow_exception(share->failure);
}

}  // namespace quel
