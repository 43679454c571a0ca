#include "risk/run/ordered_iterations.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/prompt_wakeups.h"
#include "risk/run/iteration_thread_times.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

namespace {

// The hand-over between the sampler, the workers and the consumer. Each
// side touches it a few times per iteration; the iterations themselves
// take no lock. The ring has `slots` places: the sampler draws iteration i
// only once iteration i - slots was consumed, so a slot is never drawn into
// while the consumer may still read it.
class IterationPipeline {
 public:
  IterationPipeline(IOrderedIterations& run, int count, int slots, int first, OrderedIterationsTimes* times,
                    bool drawOnWorkers)
      : run_(run),
        count_(count),
        slots_(slots),
        drawOnWorkers_(drawOnWorkers),
        times_(times),
        finished_(static_cast<std::size_t>(slots), -1),
        drawn_(first),
        taken_(first),
        consumed_(first) {}

  void Sample() {
    OrderedIterationsTimes::Thread* account = times_ != nullptr ? &times_->sampler : nullptr;
    const ThreadSpanTimer span(account);
    for (;;) {
      int iteration = 0;
      {
        const ThreadWaitTimer waiting(account);
        std::unique_lock lock(mutex_);
        roomSignal_.wait(lock, [this] { return closing_ || drawn_ - consumed_ < slots_; });
        if (closing_) return;
        iteration = drawn_;
      }
      bool drawn = false;
      try {
        drawn = run_.Draw(iteration, iteration % slots_);
      } catch (...) {
        const std::scoped_lock lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
      bool ended = false;
      {
        const std::scoped_lock lock(mutex_);
        if (drawn) drawn_ = iteration + 1;
        drawingEnded_ = !drawn || drawn_ == count_;
        ended = drawingEnded_;
      }
      // With the drawing ended the workers asleep end (one takes the last).
      if (ended) {
        readySignal_.notify_all();
      } else {
        readySignal_.notify_one();
      }
      // The consumer may be waiting for an iteration that will never come.
      if (!drawn) finishedSignal_.notify_all();
      if (!drawn || iteration + 1 == count_) return;
    }
  }

  void Work(int worker) {
    OrderedIterationsTimes::Thread* account =
        times_ != nullptr ? &times_->workers[static_cast<std::size_t>(worker)] : nullptr;
    const ThreadSpanTimer span(account);
    bool ready = false;
    try {
      const ThreadWaitTimer waiting(account);
      ready = run_.StartWorker(worker);
    } catch (...) {
      const std::scoped_lock lock(mutex_);
      if (!error_) error_ = std::current_exception();
      finishedSignal_.notify_all();
    }
    if (!ready) return;
    {
      const std::scoped_lock lock(mutex_);
      ++runningWorkers_;
    }
    // Whether this worker woke a sleeping one since it last took an
    // iteration or slept.
    bool wokeAnother = false;
    for (;;) {
      int iteration = 0;
      {
        const ThreadWaitTimer waiting(account);
        std::unique_lock lock(mutex_);
        const auto hasWork = [this] { return closing_ || taken_ < drawn_ || CanDrawHere() || NothingLeft(); };
        if (!hasWork()) {
          ++sleepingWorkers_;
          --runningWorkers_;
          readySignal_.wait(lock, hasWork);
          --sleepingWorkers_;
          ++runningWorkers_;
          // Woken, it passes the wake on as any worker about to take one
          // does, even if it woke another before it slept.
          wokeAnother = false;
        }
        // With every iteration taken, a worker ends at once rather than
        // sleep until the run ends: whatever it holds goes beside the last
        // iterations, and the end of the run wakes no one.
        if (closing_ || NothingLeft()) {
          --runningWorkers_;
          return;
        }
        // With the draws on the workers, a worker that finds more than its
        // own next iteration to take wakes a sleeping one, which does the
        // same: the consumer need not. It wakes that one before it takes
        // its own: the woken thread may take the waker's processor, and an
        // iteration held by a thread that lost its processor would hold
        // back the consumer and, once the ring is full, every worker.
        if (!wokeAnother && drawOnWorkers_ && sleepingWorkers_ > 0 && MoreThanOneToTake()) {
          lock.unlock();
          readySignal_.notify_one();
          wokeAnother = true;
          continue;
        }
        if (taken_ == drawn_ && !DrawHere()) continue;
        iteration = taken_++;
      }
      wokeAnother = false;
      try {
        run_.Run(worker, iteration % slots_);
      } catch (...) {
        const std::scoped_lock lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
      bool wake = false;
      {
        const std::scoped_lock lock(mutex_);
        finished_[static_cast<std::size_t>(iteration % slots_)] = iteration;
        // Only the iteration the consumer sleeps on wakes it: a woken thread
        // costs the waker a system call, and the consumer finds the later
        // ones finished when it looks.
        wake = iteration == consumerWaitsFor_ || error_;
      }
      if (wake) finishedSignal_.notify_one();
      try {
        run_.AfterRun(worker);
      } catch (...) {
        bool first = false;
        {
          const std::scoped_lock lock(mutex_);
          first = !error_;
          if (first) error_ = std::current_exception();
        }
        if (first) finishedSignal_.notify_all();
      }
    }
  }

  // Takes the iterations back in order; returns the iteration after the
  // last one consumed. `drawHere`: the run has no sampler thread, so this
  // thread draws, as far ahead as the ring has room, before each wait.
  int Consume(int first, bool drawHere) {
    OrderedIterationsTimes::Thread* account = times_ != nullptr ? &times_->consumer : nullptr;
    const ThreadSpanTimer span(account);
    int next = first;
    while (next < count_) {
      if (drawHere) DrawWhileRoom();
      const auto slot = static_cast<std::size_t>(next % slots_);
      {
        const ThreadWaitTimer waiting(account);
        std::unique_lock lock(mutex_);
        const auto done = [&] { return error_ || finished_[slot] == next || (drawingEnded_ && next >= drawn_); };
        if (!done()) {
          consumerWaitsFor_ = next;
          finishedSignal_.wait(lock, done);
          consumerWaitsFor_ = -1;
        }
        if (error_ || finished_[slot] != next) break;
      }
      const int iteration = next++;
      if (!run_.Consume(iteration, static_cast<int>(slot))) break;
      bool wakeWorkers = false;
      {
        const std::scoped_lock lock(mutex_);
        consumed_ = next;
        wakeWorkers = drawOnWorkers_ && WorkersToWake();
      }
      // A slot came free: for the sampler, or for the workers that wait to
      // draw (none waits unless the ring was full).
      if (wakeWorkers) {
        readySignal_.notify_one();
      } else if (!drawOnWorkers_) {
        roomSignal_.notify_one();
      }
    }
    return next;
  }

  // With the draws on the workers, under the lock: every worker sleeps on a
  // full ring, which now has room. While one still runs, it wakes the
  // sleepers as it takes its next iteration: waking a thread costs the
  // waker a system call, and on a busy machine the woken worker may take
  // the waker's processor, so the consumer, which every iteration passes,
  // would otherwise run at the pace of those wakes.
  bool WorkersToWake() const { return runningWorkers_ == 0 && sleepingWorkers_ > 0 && CanDrawHere(); }

  // Draws on the calling thread until the ring is full or the drawing
  // ends, without waiting. A failed draw is thrown to the caller at once.
  void DrawWhileRoom() {
    for (;;) {
      int iteration = 0;
      {
        const std::scoped_lock lock(mutex_);
        if (drawingEnded_ || drawn_ - consumed_ >= slots_) return;
        iteration = drawn_;
      }
      const bool drawn = run_.Draw(iteration, iteration % slots_);
      bool ended = false;
      {
        const std::scoped_lock lock(mutex_);
        if (drawn) drawn_ = iteration + 1;
        drawingEnded_ = !drawn || drawn_ == count_;
        ended = drawingEnded_;
      }
      if (ended) {
        readySignal_.notify_all();
        return;
      }
      readySignal_.notify_one();
    }
  }

  // With the draws on the workers: a worker could take two iterations now,
  // drawn or to be drawn. Under the lock.
  bool MoreThanOneToTake() const {
    const int drawnLeft = drawn_ - taken_;
    if (drawnLeft >= 2) return true;
    if (!CanDrawHere()) return false;
    return drawnLeft + std::min(slots_ - (drawn_ - consumed_), count_ - drawn_) >= 2;
  }

  // Every iteration there will be was taken (the drawing ended with the
  // last one, or stopped). Under the lock.
  bool NothingLeft() const { return drawingEnded_ && taken_ >= drawn_; }

  // With the draws on the workers: the ring has room for the next draw.
  // Under the lock.
  bool CanDrawHere() const { return drawOnWorkers_ && !drawingEnded_ && !error_ && drawn_ - consumed_ < slots_; }

  // A worker draws the next iteration under the lock, so the draws come one
  // at a time and in order. False when it drew none (the drawing ended or
  // failed).
  bool DrawHere() {
    const int iteration = drawn_;
    bool drawn = false;
    try {
      drawn = run_.Draw(iteration, iteration % slots_);
    } catch (...) {
      if (!error_) error_ = std::current_exception();
    }
    if (drawn) drawn_ = iteration + 1;
    drawingEnded_ = !drawn || drawn_ == count_;
    // The consumer may be waiting for an iteration that will never come.
    if (!drawn) finishedSignal_.notify_all();
    // The workers asleep have nothing left to take: they end.
    if (drawingEnded_ && sleepingWorkers_ > 0) readySignal_.notify_all();
    return drawn;
  }

  // Nothing further is drawn or taken; running iterations finish theirs.
  // `ran`: some thread took part (a run that started none goes on alone,
  // and its waits stay).
  void Close(bool ran) {
    {
      const std::scoped_lock lock(mutex_);
      closing_ = true;
    }
    if (ran) run_.EndWaits();
    roomSignal_.notify_all();
    readySignal_.notify_all();
  }

  std::exception_ptr Error() {
    const std::scoped_lock lock(mutex_);
    return error_;
  }

 private:
  IOrderedIterations& run_;
  const int count_;
  const int slots_;
  const bool drawOnWorkers_;
  OrderedIterationsTimes* times_;
  std::mutex mutex_;
  std::condition_variable roomSignal_;      // the sampler: a slot came free
  std::condition_variable readySignal_;     // the workers: an iteration is drawn
  std::condition_variable finishedSignal_;  // the consumer: an iteration is done
  std::vector<int> finished_;               // per slot, the last iteration finished in it
  int drawn_;
  int taken_;
  int consumed_;
  // The workers asleep for want of an iteration and those in their loop
  // awake, and the iteration the consumer sleeps on (-1: it does not sleep).
  int sleepingWorkers_ = 0;
  int runningWorkers_ = 0;
  int consumerWaitsFor_ = -1;
  bool drawingEnded_ = false;
  bool closing_ = false;
  std::exception_ptr error_;
};

// Iteration i in slot i % slots, one after the other on the calling thread:
// a caller that hands over part way finds each iteration where it put its
// draws.
int RunOneAfterTheOther(IOrderedIterations& run, int first, int count, int slots) {
  for (int i = first; i < count; ++i) {
    const int slot = i % slots;
    if (!run.Draw(i, slot)) return i;
    run.Run(0, slot);
    const bool goOn = run.Consume(i, slot);
    run.AfterRun(0);
    if (!goOn) return i + 1;
  }
  return count;
}

// Starts one of the run's threads; false when the system has none to spare.
bool TryStartThread(std::vector<std::jthread>& threads, std::function<void()> body) {
  try {
    threads.push_back(StartRiskThread(std::move(body)));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace

int RunOrderedIterations(IOrderedIterations& run, int count, int workers, int slots, int first,
                         OrderedIterationsTimes* times, IterationDraws draws, IIterationWorkerThreads* workerThreads) {
  first = std::max(first, 0);
  if (first >= count) return first;
  workers = std::min(workers, count - first);
  slots = std::max({slots, workers, 1});
  if (workers <= 1) return RunOneAfterTheOther(run, first, count, slots);

  if (times != nullptr) times->workers.resize(static_cast<std::size_t>(workers));
  IterationPipeline pipeline(run, count, slots, first, times, draws == IterationDraws::kOnWorkers);
  int next = first;
  bool alone = false;
  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers) + 1);
    int given = 0;
    // Declared after the threads, so it closes the pipeline and sees the
    // workers given out return before the threads are joined, however this
    // block is left.
    struct Closer {
      IterationPipeline& pipeline;
      const std::vector<std::jthread>& threads;
      IIterationWorkerThreads* given;
      ~Closer() {
        pipeline.Close(!threads.empty() || given != nullptr);
        if (given != nullptr) given->Finish();
      }
    } closer{pipeline, threads, nullptr};
    // The workers the system lets start (or the threads given take up),
    // before anything is drawn: a run that gets none goes on alone from
    // where it stands. Without a sampler thread the consumer draws.
    if (workerThreads != nullptr) {
      for (int w = 0; w < workers; ++w) {
        if (workerThreads->Take(w, [&pipeline, w] { pipeline.Work(w); })) {
          ++given;
          closer.given = workerThreads;
        }
      }
    } else {
      for (int w = 0; w < workers && TryStartThread(threads, [&pipeline, w] { pipeline.Work(w); }); ++w) {
      }
    }
    if (threads.empty() && given == 0) {
      alone = true;
    } else {
      const bool sampler = draws == IterationDraws::kOwnThread &&
                           TryStartThread(threads, [&pipeline] { pipeline.Sample(); });
      // The consumer is the stage every iteration passes, and it sleeps
      // whenever the next iteration is not finished: it asks to run as
      // soon as that one is.
      const PromptWakeupsScope prompt;
      next = pipeline.Consume(first, !sampler && draws != IterationDraws::kOnWorkers);
    }
  }
  if (const std::exception_ptr error = pipeline.Error()) std::rethrow_exception(error);
  if (alone) return RunOneAfterTheOther(run, first, count, slots);
  return next;
}

}  // namespace quel
