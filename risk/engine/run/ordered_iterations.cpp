#include "risk/engine/run/ordered_iterations.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quel {

namespace {

// The hand-over between the calling thread and the workers. It is touched
// once per iteration on each side; the iterations themselves take no lock.
class IterationHandOver {
 public:
  IterationHandOver(IOrderedIterations& run, int slots, int first)
      : run_(run), slots_(slots), finished_(static_cast<std::size_t>(slots), -1), drawn_(first), taken_(first) {}

  void Work(int worker) {
    for (;;) {
      int iteration = 0;
      {
        std::unique_lock lock(mutex_);
        readySignal_.wait(lock, [this] { return closing_ || taken_ < drawn_; });
        if (closing_) return;
        iteration = taken_++;
      }
      try {
        run_.Run(worker, iteration % slots_);
      } catch (...) {
        const std::scoped_lock lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
      {
        const std::scoped_lock lock(mutex_);
        finished_[static_cast<std::size_t>(iteration % slots_)] = iteration;
      }
      finishedSignal_.notify_all();
    }
  }

  // The iteration is drawn: a worker may take it.
  void Release(int drawn) {
    {
      const std::scoped_lock lock(mutex_);
      drawn_ = drawn;
    }
    readySignal_.notify_one();
  }

  // Waits until the iteration is finished; false when a worker failed.
  bool WaitFor(int iteration) {
    std::unique_lock lock(mutex_);
    const auto slot = static_cast<std::size_t>(iteration % slots_);
    finishedSignal_.wait(lock, [&] { return error_ || finished_[slot] == iteration; });
    return !error_;
  }

  // Workers take no further iteration; those running finish theirs.
  void Close() {
    {
      const std::scoped_lock lock(mutex_);
      closing_ = true;
    }
    readySignal_.notify_all();
  }

  std::exception_ptr Error() {
    const std::scoped_lock lock(mutex_);
    return error_;
  }

 private:
  IOrderedIterations& run_;
  const int slots_;
  std::mutex mutex_;
  std::condition_variable readySignal_;
  std::condition_variable finishedSignal_;
  std::vector<int> finished_;  // per slot, the last iteration finished in it
  int drawn_;
  int taken_;
  bool closing_ = false;
  std::exception_ptr error_;
};


}  // namespace

int RunOrderedIterations(IOrderedIterations& run, int count, int workers, int slots, int first) {
  first = std::max(first, 0);
  if (first >= count) return first;
  workers = std::min(workers, count - first);
  slots = std::max({slots, workers, 1});
  if (workers <= 1) {
    // Iteration i goes in slot i % slots here too: a caller that hands
    // over part way finds each iteration where it put its draws.
    for (int i = first; i < count; ++i) {
      const int slot = i % slots;
      if (!run.Draw(i, slot)) return i;
      run.Run(0, slot);
      if (!run.Consume(i, slot)) return i + 1;
    }
    return count;
  }

  IterationHandOver handOver(run, slots, first);
  int consumed = first;
  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    // Declared after the threads, so it closes the hand-over before they
    // are joined, however this block is left.
    struct Closer {
      IterationHandOver& handOver;
      ~Closer() { handOver.Close(); }
    } closer{handOver};
    for (int w = 0; w < workers; ++w) threads.emplace_back([&handOver, w] { handOver.Work(w); });

    int drawn = first;
    bool drawing = true;
    while (consumed < count) {
      // Keep every slot busy: draw ahead as far as the ring allows.
      while (drawing && drawn < count && drawn - consumed < slots) {
        if (!run.Draw(drawn, drawn % slots)) {
          drawing = false;
          break;
        }
        handOver.Release(++drawn);
      }
      if (consumed == drawn) break;  // drawing ended the run
      if (!handOver.WaitFor(consumed)) break;
      const int iteration = consumed++;
      if (!run.Consume(iteration, iteration % slots)) break;
    }
  }
  if (const std::exception_ptr error = handOver.Error()) std::rethrow_exception(error);
  return consumed;
}

}  // namespace quel
