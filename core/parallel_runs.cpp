#include "core/parallel_runs.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace quel {

namespace {

// The process' helper threads: each waits for an offered task, runs it and
// waits again. Made once and never destroyed (its threads may still wait
// while the process ends).
class HelperThreads {
 public:
  void Offer(std::size_t count, std::shared_ptr<const std::function<void()>> task) {
    if (count == 0 || task == nullptr) return;
    std::size_t toStart = 0;
    std::size_t toWake = 0;
    {
      const std::scoped_lock lock(mutex_);
      offers_.push_back({std::move(task), count});
      queued_ += count;
      // As many threads as one offer asks for, up to the most kept; while
      // they are busy with others' tasks, the callers do the work.
      const std::size_t wanted = std::min(count, MostThreads());
      toStart = wanted > threads_ ? wanted - threads_ : 0;
      threads_ += toStart;
      toWake = std::min(count, idle_);
    }
    // Only as many waiting threads as there are tasks: waking them all
    // would have every one of them take the lock in turn, and the caller's
    // next offer wait behind them.
    for (std::size_t w = 0; w < toWake; ++w) available_.notify_one();
    for (std::size_t t = 0; t < toStart; ++t) {
      try {
        std::thread([this] { Serve(); }).detach();
      } catch (const std::system_error&) {
        // No thread to spare: those kept take the tasks, or none does.
        const std::scoped_lock lock(mutex_);
        threads_ -= toStart - t;
        break;
      }
    }
  }

 private:
  struct Offered {
    std::shared_ptr<const std::function<void()>> task;
    std::size_t left;
  };

  static std::size_t MostThreads() {
    static const std::size_t most = std::max<std::size_t>(std::thread::hardware_concurrency(), 2) - 1;
    return most;
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      available_.wait(lock, [this] { return queued_ > 0; });
      --idle_;
      Offered& front = offers_.front();
      std::shared_ptr<const std::function<void()>> task = front.task;
      if (--front.left == 0) offers_.pop_front();
      --queued_;
      lock.unlock();
      try {
        (*task)();
      } catch (...) {
        // A task keeps its failures to itself; none may end the thread.
      }
      task.reset();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable available_;
  std::deque<Offered> offers_;
  // Tasks offered and not yet taken, and the threads kept.
  std::size_t queued_ = 0;
  std::size_t threads_ = 0;
  // Threads waiting for a task.
  std::size_t idle_ = 0;
};

std::atomic<HelperThreads*> helperThreads{nullptr};

// This thread's runs stay on it (RunsStayOnThisThread).
thread_local bool runsStayHere = false;

// A child process forked from this one has none of its threads: it starts
// its own helpers if it needs any.
void ForgetHelpersInChild() { helperThreads.store(new HelperThreads(), std::memory_order_relaxed); }

HelperThreads& Helpers() {
  static const bool made = [] {
    helperThreads.store(new HelperThreads(), std::memory_order_relaxed);
    pthread_atfork(nullptr, nullptr, ForgetHelpersInChild);
    return true;
  }();
  static_cast<void>(made);
  return *helperThreads.load(std::memory_order_relaxed);
}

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

void OfferToHelperThreads(std::size_t count, std::shared_ptr<const std::function<void()>> task) {
  Helpers().Offer(count, std::move(task));
}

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
  if (runsStayHere) {
    for (std::size_t first = 0; first < count; first += itemsPerRun) work(first, std::min(count, first + itemsPerRun));
    return;
  }
  const auto share = std::make_shared<RunShare>();
  share->count = count;
  share->itemsPerRun = itemsPerRun;
  share->runs = runs;
  share->work = &work;
  // Helpers that find no thread to run on leave the runs to the caller.
  OfferToHelperThreads(helpers, std::make_shared<const std::function<void()>>([share] { TakeRuns(*share); }));
  TakeRuns(*share);
  std::unique_lock lock(share->mutex);
  share->finished.wait(lock, [&] { return share->ended == share->runs; });
  if (share->failure) std::rethrow_exception(share->failure);
}

RunsStayOnThisThread::RunsStayOnThisThread() : outer_(std::exchange(runsStayHere, true)) {}

RunsStayOnThisThread::~RunsStayOnThisThread() { runsStayHere = outer_; }

}  // namespace quel
