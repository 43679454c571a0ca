// Iterations side by side: whatever the number of workers and slots, the
// consumer sees every iteration in order with the draws made for it and the
// outcome one thread gives, a run ended by the consumer or the drawing ends
// as a sequential run ends, the draws run on one thread of their own no
// further ahead than the ring allows, a system that cannot start every
// thread gets the same outcome from the threads it started, and a worker's
// or the sampler's failure reaches the caller.
#include "risk/run/ordered_iterations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "risk/run/risk_thread_count.h"
#include "risk/run/risk_thread_start.h"
#include "risk/sampling/risk_random.h"

namespace quel {
namespace {

// Each iteration draws a few numbers in order, works them over with a
// scratch buffer of its worker and gives one figure; the consumer logs the
// figures and checks each slot still holds the draws of its iteration.
class CountingRun final : public IOrderedIterations {
 public:
  CountingRun(int workers, int slots)
      : slots_(static_cast<std::size_t>(slots)), workers_(static_cast<std::size_t>(workers)) {}

  bool Draw(int iteration, int slot) override {
    drawThreads.push_back(std::this_thread::get_id());
    // A slot is drawn into only once the iteration it held was taken.
    if (iteration - consumed_.load() >= static_cast<int>(slots_.size())) drewOverUnconsumed = true;
    if (iteration == drawFailsAt) throw std::runtime_error("draw failed");
    if (iteration == stopDrawingAt) return false;
    if (slotByIteration && static_cast<std::size_t>(slot) != static_cast<std::size_t>(iteration) % slots_.size()) {
      mixedUp = true;
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.iteration = iteration;
    s.draws.clear();
    for (int d = 0; d < 4; ++d) s.draws.push_back(generator_.NextRandom());
    return true;
  }

  void Run(int worker, int slot) override {
    Worker& w = workers_[static_cast<std::size_t>(worker)];
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.iteration == failAt) throw std::runtime_error("worker failed");
    w.threads.push_back(std::this_thread::get_id());
    w.scratch.assign(2000, 0.0);
    double value = 0.0;
    for (std::size_t k = 0; k < w.scratch.size(); ++k) {
      w.scratch[k] = s.draws[k % s.draws.size()] * static_cast<double>(k + 1);
      value += w.scratch[k] / static_cast<double>(k + 3);
    }
    s.output = value;
    s.ranFor = s.iteration;
    w.lastRun = s.iteration;
    if (s.iteration == slowAt) std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

  // Counts the calls; the one after `afterRunWaitsFor` waits (a few seconds
  // at most) until the consumer has taken that iteration.
  void AfterRun(int worker) override {
    Worker& w = workers_[static_cast<std::size_t>(worker)];
    ++w.afterRuns;
    if (w.lastRun != afterRunWaitsFor) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (consumed_.load() <= afterRunWaitsFor) {
      if (std::chrono::steady_clock::now() > until) {
        afterRunHeldTheConsumer = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Workers from `neverReady` on never get their state; worker 1 waits
  // for the consumer to have taken `worker1ReadyAfter` iterations.
  bool StartWorker(int worker) override {
    if (worker >= neverReady) return false;
    if (worker == 1)
      for (int seen = consumed_.load(); seen < worker1ReadyAfter; seen = consumed_.load()) consumed_.wait(seen);
    return true;
  }

  bool Consume(int iteration, int slot) override {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.iteration != iteration || s.ranFor != iteration) mixedUp = true;
    log.push_back(std::to_string(iteration) + ":" + std::to_string(s.output));
    if (iteration == stopConsumingAt) return false;
    consumed_.store(iteration + 1);
    consumed_.notify_all();
    return true;
  }

  // The iteration whose draws the slot holds.
  int SlotIteration(int slot) const { return slots_[static_cast<std::size_t>(slot)].iteration; }

  // AfterRun's calls, all workers together.
  int AfterRuns() const {
    int calls = 0;
    for (const Worker& w : workers_) calls += w.afterRuns;
    return calls;
  }

  // The workers that ran an iteration.
  int WorkersUsed() const {
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.threads.empty(); }));
  }

  // Every worker's iterations ran on one thread.
  bool EachWorkerKeptToOneThread() const {
    for (const Worker& w : workers_)
      for (const std::thread::id id : w.threads)
        if (id != w.threads.front()) return false;
    return true;
  }

  std::vector<std::string> log;
  // Written by the sampler thread and the consumer.
  std::atomic<bool> mixedUp{false};
  int stopDrawingAt = -1;
  int stopConsumingAt = -1;
  int failAt = -1;
  int drawFailsAt = -1;
  std::vector<std::thread::id> drawThreads;
  bool drewOverUnconsumed = false;
  // Iteration i must be drawn into slot i % slots.
  bool slotByIteration = false;
  int neverReady = 1 << 30;
  int worker1ReadyAfter = 0;
  // This iteration takes a long time.
  int slowAt = -1;
  int afterRunWaitsFor = -1;
  std::atomic<bool> afterRunHeldTheConsumer{false};

 private:
  struct Slot {
    int iteration = -1;
    int ranFor = -1;
    std::vector<double> draws;
    double output = 0.0;
  };
  struct Worker {
    std::vector<double> scratch;
    std::vector<std::thread::id> threads;
    int lastRun = -1;
    int afterRuns = 0;
  };
  RiskRandomGenerator generator_{7};
  std::atomic<int> consumed_{0};
  std::vector<Slot> slots_;
  std::vector<Worker> workers_;
};

struct Shape {
  int workers;
  int slots;
};
const std::vector<Shape> kShapes{{1, 1}, {2, 2}, {2, 5}, {4, 8}, {8, 8}, {8, 16}, {3, 64}};

std::vector<std::string> SequentialLog(int count, int stopDrawingAt, int stopConsumingAt) {
  CountingRun run(1, 1);
  run.stopDrawingAt = stopDrawingAt;
  run.stopConsumingAt = stopConsumingAt;
  RunOrderedIterations(run, count, 1, 1);
  return run.log;
}

TEST(OrderedIterationsTest, EveryShapeConsumesInOrderWithTheOutcomeOfOneThread) {
  const std::vector<std::string> expected = SequentialLog(300, -1, -1);
  ASSERT_EQ(expected.size(), 300u);
  for (const Shape& shape : kShapes) {
    CountingRun run(shape.workers, shape.slots);
    EXPECT_EQ(RunOrderedIterations(run, 300, shape.workers, shape.slots), 300);
    EXPECT_FALSE(run.mixedUp) << shape.workers << " workers, " << shape.slots << " slots";
    EXPECT_TRUE(run.EachWorkerKeptToOneThread());
    EXPECT_EQ(run.log, expected) << shape.workers << " workers, " << shape.slots << " slots";
  }
}

// Workers whose state comes late begin then, and those whose state never
// comes take nothing: the outcome is still that of one thread.
TEST(OrderedIterationsTest, WorkersReadyLateOrNeverLeaveTheOutcomeOfOneThread) {
  const std::vector<std::string> expected = SequentialLog(300, -1, -1);
  CountingRun late(4, 8);
  late.worker1ReadyAfter = 100;
  late.neverReady = 3;
  EXPECT_EQ(RunOrderedIterations(late, 300, 4, 8), 300);
  EXPECT_FALSE(late.mixedUp);
  EXPECT_EQ(late.log, expected);
  EXPECT_LE(late.WorkersUsed(), 3);
  CountingRun alone(4, 8);
  alone.neverReady = 1;
  EXPECT_EQ(RunOrderedIterations(alone, 300, 4, 8), 300);
  EXPECT_EQ(alone.log, expected);
  EXPECT_EQ(alone.WorkersUsed(), 1);
}

TEST(OrderedIterationsTest, AConsumerThatStopsEndsTheRunWhereOneThreadEndsIt) {
  for (const int stop : {0, 1, 17, 299}) {
    const std::vector<std::string> expected = SequentialLog(300, -1, stop);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(stop + 1));
    for (const Shape& shape : kShapes) {
      CountingRun run(shape.workers, shape.slots);
      run.stopConsumingAt = stop;
      EXPECT_EQ(RunOrderedIterations(run, 300, shape.workers, shape.slots), stop + 1);
      EXPECT_EQ(run.log, expected) << "stop " << stop << ", " << shape.workers << " workers";
    }
  }
}

TEST(OrderedIterationsTest, DrawingThatStopsEndsTheRunBeforeThatIteration) {
  for (const int stop : {0, 5, 63}) {
    const std::vector<std::string> expected = SequentialLog(100, stop, -1);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(stop));
    for (const Shape& shape : kShapes) {
      CountingRun run(shape.workers, shape.slots);
      run.stopDrawingAt = stop;
      EXPECT_EQ(RunOrderedIterations(run, 100, shape.workers, shape.slots), stop);
      EXPECT_EQ(run.log, expected) << "stop " << stop << ", " << shape.workers << " workers";
    }
  }
}

TEST(OrderedIterationsTest, FewerIterationsThanWorkersAndNoneAtAll) {
  for (const int count : {0, 1, 3}) {
    CountingRun run(8, 8);
    EXPECT_EQ(RunOrderedIterations(run, count, 8, 8), count);
    EXPECT_EQ(run.log, SequentialLog(count, -1, -1));
  }
}

// The calling thread runs the first iterations itself and hands the rest
// over to workers part way: the consumer sees what one thread gives.
TEST(OrderedIterationsTest, IterationsHandedOverPartWayGiveTheOutcomeOfOneThread) {
  const std::vector<std::string> expected = SequentialLog(300, -1, -1);
  for (const int handOverAfter : {1, 2, 17, 299, 300}) {
    for (const Shape& shape : kShapes) {
      CountingRun run(shape.workers, shape.slots);
      int ran = 0;
      const IterationsStop stop =
          RunIterationsOnCallingThread(run, 0, 300, [&ran, handOverAfter] { return ++ran == handOverAfter; });
      EXPECT_FALSE(stop.ended);
      ASSERT_EQ(stop.next, handOverAfter);
      run.slotByIteration = true;
      EXPECT_EQ(RunOrderedIterations(run, 300, shape.workers, shape.slots, stop.next), 300);
      EXPECT_FALSE(run.mixedUp);
      EXPECT_EQ(run.log, expected) << "handed over after " << handOverAfter << ", " << shape.workers << " workers";
    }
  }
}

// A run that ends before or after the hand-over ends where one thread ends
// it, and the index returned is the iteration after the last one consumed.
TEST(OrderedIterationsTest, ARunEndedAroundTheHandOverEndsWhereOneThreadEndsIt) {
  for (const int stopAt : {3, 10, 40}) {
    const std::vector<std::string> expected = SequentialLog(100, -1, stopAt);
    for (const Shape& shape : kShapes) {
      CountingRun run(shape.workers, shape.slots);
      run.stopConsumingAt = stopAt;
      int ran = 0;
      const IterationsStop stop = RunIterationsOnCallingThread(run, 0, 100, [&ran] { return ++ran == 10; });
      int next = stop.next;
      if (!stop.ended) next = RunOrderedIterations(run, 100, shape.workers, shape.slots, stop.next);
      EXPECT_EQ(stop.ended, stopAt < 10);
      EXPECT_EQ(next, stopAt + 1);
      EXPECT_EQ(run.log, expected) << "stop " << stopAt << ", " << shape.workers << " workers";
    }
  }
  CountingRun drawn(1, 1);
  drawn.stopDrawingAt = 4;
  const IterationsStop stop = RunIterationsOnCallingThread(drawn, 0, 100, [] { return false; });
  EXPECT_TRUE(stop.ended);
  EXPECT_EQ(stop.next, 4);
  // Nothing is left to run from the end on.
  CountingRun none(4, 4);
  EXPECT_EQ(RunOrderedIterations(none, 100, 4, 4, 100), 100);
  EXPECT_TRUE(none.log.empty());
}

TEST(OrderedIterationsTest, AWorkersFailureReachesTheCaller) {
  for (const Shape& shape : kShapes) {
    CountingRun run(shape.workers, shape.slots);
    run.failAt = 40;
    EXPECT_THROW(RunOrderedIterations(run, 300, shape.workers, shape.slots), std::runtime_error) << shape.workers;
    // Nothing at or after the failed iteration was taken.
    EXPECT_LE(run.log.size(), 40u);
  }
}

// With several workers the draws run on one thread that is not the
// consumer's, never into a slot whose iteration was not yet taken; with one
// they run on the calling thread.
TEST(OrderedIterationsTest, TheDrawsRunOnOneThreadOfTheirOwnWithinTheRing) {
  for (const Shape& shape : kShapes) {
    CountingRun run(shape.workers, shape.slots);
    EXPECT_EQ(RunOrderedIterations(run, 300, shape.workers, shape.slots), 300);
    ASSERT_EQ(run.drawThreads.size(), 300u);
    const std::thread::id sampler = run.drawThreads.front();
    EXPECT_EQ(std::count(run.drawThreads.begin(), run.drawThreads.end(), sampler), 300);
    EXPECT_EQ(sampler == std::this_thread::get_id(), shape.workers == 1) << shape.workers << " workers";
    EXPECT_FALSE(run.drewOverUnconsumed) << shape.workers << " workers, " << shape.slots << " slots";
  }
}

// Asked to, the consumer draws, never into a slot whose iteration was not
// yet taken, and the outcome is still one thread's.
TEST(OrderedIterationsTest, DrawsOnTheConsumerKeepTheOutcomeOfOneThread) {
  const std::vector<std::string> expected = SequentialLog(300, -1, -1);
  for (const Shape& shape : kShapes) {
    CountingRun run(shape.workers, shape.slots);
    EXPECT_EQ(RunOrderedIterations(run, 300, shape.workers, shape.slots, 0, nullptr, IterationDraws::kOnConsumer), 300);
    ASSERT_EQ(run.drawThreads.size(), 300u);
    EXPECT_EQ(std::count(run.drawThreads.begin(), run.drawThreads.end(), std::this_thread::get_id()), 300)
        << shape.workers << " workers";
    EXPECT_FALSE(run.drewOverUnconsumed) << shape.workers << " workers, " << shape.slots << " slots";
    EXPECT_FALSE(run.mixedUp);
    EXPECT_EQ(run.log, expected) << shape.workers << " workers, " << shape.slots << " slots";
  }
  // A consumer that stops part way, or a draw that fails, ends the run as
  // with a sampler thread.
  CountingRun stopped(4, 8);
  stopped.stopConsumingAt = 17;
  EXPECT_EQ(RunOrderedIterations(stopped, 300, 4, 8, 0, nullptr, IterationDraws::kOnConsumer), 18);
  EXPECT_EQ(stopped.log, SequentialLog(300, -1, 17));
  CountingRun failing(4, 8);
  failing.drawFailsAt = 30;
  EXPECT_THROW(RunOrderedIterations(failing, 300, 4, 8, 0, nullptr, IterationDraws::kOnConsumer), std::runtime_error);
  EXPECT_LE(failing.log.size(), 30u);
}

// Asked to, a worker that finds nothing drawn draws the next iteration
// itself: the draws come one at a time, in order, never on the consumer's
// thread when there are several workers and never into a slot whose
// iteration was not yet taken; the outcome is one thread's however the run
// ends (all iterations, the consumer stopping, the drawing stopping, a draw
// failing), and the slot of the last iteration taken keeps its draws.
struct WorkerDrawsCase {
  const char* name;
  int stopConsumingAt;
  int stopDrawingAt;
  int drawFailsAt;
};

class OrderedIterationsWorkerDrawsTest : public ::testing::TestWithParam<WorkerDrawsCase> {};

TEST_P(OrderedIterationsWorkerDrawsTest, DrawsOnTheWorkersKeepTheOutcomeOfOneThread) {
  const WorkerDrawsCase& c = GetParam();
  constexpr int kCount = 120;
  const std::vector<std::string> expected = SequentialLog(kCount, c.stopDrawingAt, c.stopConsumingAt);
  for (const Shape& shape : kShapes) {
    CountingRun run(shape.workers, shape.slots);
    run.stopConsumingAt = c.stopConsumingAt;
    run.stopDrawingAt = c.stopDrawingAt;
    run.drawFailsAt = c.drawFailsAt;
    run.slotByIteration = true;
    const auto ran = [&] {
      return RunOrderedIterations(run, kCount, shape.workers, shape.slots, 0, nullptr, IterationDraws::kOnWorkers);
    };
    if (c.drawFailsAt >= 0) {
      EXPECT_THROW(ran(), std::runtime_error) << shape.workers << " workers";
      EXPECT_LE(run.log.size(), static_cast<std::size_t>(c.drawFailsAt));
      continue;
    }
    const int next = ran();
    EXPECT_EQ(next, static_cast<int>(expected.size())) << shape.workers << " workers, " << shape.slots << " slots";
    EXPECT_EQ(run.log, expected) << shape.workers << " workers, " << shape.slots << " slots";
    EXPECT_FALSE(run.mixedUp);
    EXPECT_FALSE(run.drewOverUnconsumed) << shape.workers << " workers, " << shape.slots << " slots";
    if (shape.workers > 1) {
      EXPECT_EQ(std::count(run.drawThreads.begin(), run.drawThreads.end(), std::this_thread::get_id()), 0)
          << shape.workers << " workers";
    }
    if (next > 0) {
      EXPECT_EQ(run.SlotIteration((next - 1) % std::max(shape.slots, shape.workers)), next - 1)
          << shape.workers << " workers, " << shape.slots << " slots";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, OrderedIterationsWorkerDrawsTest,
                         ::testing::Values(WorkerDrawsCase{"every", -1, -1, -1}, WorkerDrawsCase{"consumerAtFirst", 0, -1, -1},
                                           WorkerDrawsCase{"consumerPartWay", 17, -1, -1},
                                           WorkerDrawsCase{"drawingAtFirst", -1, 0, -1},
                                           WorkerDrawsCase{"drawingPartWay", -1, 63, -1},
                                           WorkerDrawsCase{"drawFails", -1, -1, 30}),
                         [](const ::testing::TestParamInfo<WorkerDrawsCase>& param) {
                           return std::string(param.param.name);
                         });

// A consumer that stops at any iteration ends the run there, and the slot of
// the last iteration taken still holds its draws (the run puts its generator
// back from them).
TEST(OrderedIterationsTest, AConsumerStoppingAtEveryPositionKeepsTheLastSlotTaken) {
  constexpr int kCount = 40;
  for (const Shape& shape : kShapes) {
    for (int stop = 0; stop < kCount; ++stop) {
      CountingRun run(shape.workers, shape.slots);
      run.stopConsumingAt = stop;
      ASSERT_EQ(RunOrderedIterations(run, kCount, shape.workers, shape.slots), stop + 1);
      EXPECT_EQ(run.log, SequentialLog(kCount, -1, stop));
      EXPECT_EQ(run.SlotIteration(stop % std::max(shape.slots, shape.workers)), stop)
          << "stop " << stop << ", " << shape.workers << " workers, " << shape.slots << " slots";
      EXPECT_FALSE(run.drewOverUnconsumed);
    }
  }
}

// Handed over part way, the run ends where one thread ends it whether the
// consumer stops before the hand-over, just after it or anywhere later.
TEST(OrderedIterationsTest, AStopAtEveryPositionAroundTheHandOverEndsWhereOneThreadEndsIt) {
  constexpr int kCount = 30;
  constexpr int kHandOver = 7;
  for (const Shape& shape : {Shape{2, 6}, Shape{4, 12}, Shape{3, 4}}) {
    for (int stop = 0; stop < kCount; ++stop) {
      CountingRun run(shape.workers, shape.slots);
      run.stopConsumingAt = stop;
      int ran = 0;
      const IterationsStop early = RunIterationsOnCallingThread(run, 0, kCount, [&ran] { return ++ran == kHandOver; });
      const int next = early.ended ? early.next : RunOrderedIterations(run, kCount, shape.workers, shape.slots, early.next);
      EXPECT_EQ(next, stop + 1);
      EXPECT_EQ(run.log, SequentialLog(kCount, -1, stop)) << "stop " << stop << ", " << shape.workers << " workers";
    }
  }
}

TEST(OrderedIterationsTest, ASamplersFailureReachesTheCaller) {
  for (const Shape& shape : kShapes) {
    CountingRun run(shape.workers, shape.slots);
    run.drawFailsAt = 25;
    EXPECT_THROW(RunOrderedIterations(run, 300, shape.workers, shape.slots), std::runtime_error) << shape.workers;
    // Only iterations drawn before the failure were taken, in order.
    ASSERT_LE(run.log.size(), 25u);
    const std::vector<std::string> expected = SequentialLog(25, -1, -1);
    EXPECT_TRUE(std::equal(run.log.begin(), run.log.end(), expected.begin()));
  }
}

// A system that cannot start every thread the run asks for: the run goes on
// with fewer workers, with the draws on the calling thread when the sampler
// gets no thread of its own, or alone when no worker gets one. Every way,
// the consumer sees what one thread gives, and a consumer that stops ends
// the run where one thread ends it, its last slot still holding its draws.
TEST(OrderedIterationsTest, ARunWithoutEveryThreadItAsksForGivesTheOutcomeOfOneThread) {
  const auto calling = std::this_thread::get_id();
  for (const Shape& shape : kShapes) {
    if (shape.workers < 2) continue;
    for (int starts = 0; starts <= shape.workers + 1; ++starts) {
      for (const int stop : {-1, 0, 17}) {
        const std::string what = std::to_string(shape.workers) + " workers, " + std::to_string(shape.slots) +
                                 " slots, " + std::to_string(starts) + " starts, stop " + std::to_string(stop);
        CountingRun run(shape.workers, shape.slots);
        run.stopConsumingAt = stop;
        int next = 0;
        {
          const RiskThreadStartLimit limit(starts);
          next = RunOrderedIterations(run, 300, shape.workers, shape.slots);
        }
        EXPECT_EQ(next, stop < 0 ? 300 : stop + 1) << what;
        EXPECT_EQ(run.log, SequentialLog(300, -1, stop)) << what;
        EXPECT_FALSE(run.mixedUp) << what;
        EXPECT_FALSE(run.drewOverUnconsumed) << what;
        EXPECT_TRUE(run.EachWorkerKeptToOneThread()) << what;
        EXPECT_LE(run.WorkersUsed(), std::max(1, std::min(starts, shape.workers))) << what;
        // The draws stay on one thread: the sampler's own only when it got one.
        ASSERT_FALSE(run.drawThreads.empty()) << what;
        const auto onCalling = std::count(run.drawThreads.begin(), run.drawThreads.end(), calling);
        EXPECT_EQ(onCalling, starts > shape.workers ? 0 : static_cast<std::ptrdiff_t>(run.drawThreads.size()))
            << what;
        if (stop >= 0) {
          EXPECT_EQ(run.SlotIteration(stop % shape.slots), stop) << what;
        }
      }
    }
  }
}

// Drawn on the calling thread for want of a sampler thread, a failed draw
// still reaches the caller, after only the iterations drawn before it.
TEST(OrderedIterationsTest, AFailedDrawOnTheCallingThreadReachesTheCaller) {
  const std::vector<std::string> expected = SequentialLog(25, -1, -1);
  for (const Shape& shape : kShapes) {
    if (shape.workers < 2) continue;
    CountingRun run(shape.workers, shape.slots);
    run.drawFailsAt = 25;
    {
      const RiskThreadStartLimit limit(shape.workers);
      EXPECT_THROW(RunOrderedIterations(run, 300, shape.workers, shape.slots), std::runtime_error) << shape.workers;
    }
    ASSERT_LE(run.log.size(), 25u);
    EXPECT_TRUE(std::equal(run.log.begin(), run.log.end(), expected.begin()));
  }
}

// Workers that wait inside Run for what only later iterations would free
// (a buffer kept for the consumer's next, say) are let go when the run
// ends: it returns where the consumer stopped rather than hang. A run that
// could start no thread goes on alone with its waits intact.
class WaitingRun final : public IOrderedIterations {
 public:
  bool Draw(int /*iteration*/, int /*slot*/) override { return true; }
  void Run(int /*worker*/, int slot) override {
    if (slot == 0) return;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return ended_; });
  }
  bool Consume(int /*iteration*/, int /*slot*/) override { return false; }
  void EndWaits() override {
    {
      const std::scoped_lock lock(mutex_);
      ended_ = true;
    }
    released_.notify_all();
    ++endings;
  }
  std::atomic<int> endings{0};

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool ended_ = false;
};

TEST(OrderedIterationsTest, WorkersWaitingInsideRunAreLetGoWhenTheRunEnds) {
  WaitingRun run;
  EXPECT_EQ(RunOrderedIterations(run, 50, 4, 8), 1);
  EXPECT_EQ(run.endings.load(), 1);
  WaitingRun alone;
  {
    const RiskThreadStartLimit none(0);
    EXPECT_EQ(RunOrderedIterations(alone, 50, 4, 8), 1);
  }
  EXPECT_EQ(alone.endings.load(), 0);
}

// Threads already running that take up the workers: thread w is free
// once the consumer took `freeAfter[w]` iterations (-1: never, so its
// worker is dropped at the end), and the thread for a worker past
// `threads` does not exist.
class GivenThreads final : public IIterationWorkerThreads {
 public:
  GivenThreads(int threads, std::vector<int> freeAfter, const std::atomic<int>& consumed)
      : freeAfter_(std::move(freeAfter)), consumed_(consumed), bodies_(static_cast<std::size_t>(threads)) {
    for (int w = 0; w < threads; ++w) threads_.emplace_back([this, w] { Serve(static_cast<std::size_t>(w)); });
  }
  ~GivenThreads() override {
    {
      const std::scoped_lock lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
  }
  bool Take(int worker, std::function<void()> body) override {
    const std::scoped_lock lock(mutex_);
    if (static_cast<std::size_t>(worker) >= bodies_.size()) return false;
    bodies_[static_cast<std::size_t>(worker)] = std::move(body);
    changed_.notify_all();
    return true;
  }
  void Finish() override {
    std::unique_lock lock(mutex_);
    finished_ = true;
    for (std::function<void()>& body : bodies_) {
      if (body) ++dropped;
      body = nullptr;
    }
    changed_.notify_all();
    changed_.wait(lock, [this] { return running_ == 0; });
  }
  // Waits until no body runs (every one begun has returned); false when
  // that takes longer than a run that hangs would.
  bool WaitUntilNoneRuns() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return running_ == 0; });
  }
  // The threads that ran a body, by worker.
  std::vector<std::thread::id> ranOn() {
    const std::scoped_lock lock(mutex_);
    return ranOn_;
  }
  int dropped = 0;

 private:
  void Serve(std::size_t w) {
    const int after = w < freeAfter_.size() ? freeAfter_[w] : 0;
    std::unique_lock lock(mutex_);
    // The thread is busy with what it did before, then looks for its body.
    while (!ending_ && !finished_ && (after < 0 || consumed_.load() < after)) {
      changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
    changed_.wait(lock, [&] { return ending_ || finished_ || bodies_[w]; });
    if (ending_ || finished_) return;
    std::function<void()> body = std::move(bodies_[w]);
    bodies_[w] = nullptr;
    ++running_;
    if (ranOn_.size() <= w) ranOn_.resize(w + 1);
    ranOn_[w] = std::this_thread::get_id();
    lock.unlock();
    body();
    lock.lock();
    --running_;
    changed_.notify_all();
  }

  std::vector<int> freeAfter_;
  const std::atomic<int>& consumed_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> bodies_;
  std::vector<std::thread::id> ranOn_;
  int running_ = 0;
  bool finished_ = false;
  bool ending_ = false;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// Workers on threads that were already running, free early, late or never,
// and fewer threads than workers: the consumer sees what one thread gives,
// each worker's iterations run on its given thread, the calling thread runs
// none, and a worker whose thread never came free is dropped at the end
// (the run returns rather than wait for it).
TEST(OrderedIterationsTest, WorkersOnGivenThreadsGiveTheOutcomeOfOneThread) {
  struct Case {
    int workers;
    int threads;
    std::vector<int> freeAfter;
    int stop;
  };
  const std::vector<Case> cases{
      {4, 4, {0, 0, 0, 0}, -1}, {4, 4, {0, 100, 250, -1}, -1}, {4, 2, {0, 0}, -1},
      {8, 8, {0, 0, 5, 5, 5, 5, -1, -1}, 17}, {3, 3, {0, -1, -1}, -1}, {3, 3, {0, 40, -1}, 0},
  };
  const auto calling = std::this_thread::get_id();
  for (const Case& c : cases) {
    for (const IterationDraws draws : {IterationDraws::kOwnThread, IterationDraws::kOnWorkers}) {
      const std::string what = std::to_string(c.workers) + " workers on " + std::to_string(c.threads) +
                               " threads, stop " + std::to_string(c.stop);
      CountingRun run(c.workers, 8);
      run.stopConsumingAt = c.stop;
      std::atomic<int> consumed{0};
      struct Counting final : IOrderedIterations {
        CountingRun& run;
        std::atomic<int>& consumed;
        Counting(CountingRun& r, std::atomic<int>& c) : run(r), consumed(c) {}
        bool Draw(int iteration, int slot) override { return run.Draw(iteration, slot); }
        void Run(int worker, int slot) override { run.Run(worker, slot); }
        bool Consume(int iteration, int slot) override {
          consumed.store(iteration + 1);
          return run.Consume(iteration, slot);
        }
      } counting(run, consumed);
      GivenThreads given(c.threads, c.freeAfter, consumed);
      const int next = RunOrderedIterations(counting, 300, c.workers, 8, 0, nullptr, draws, &given);
      EXPECT_EQ(next, c.stop < 0 ? 300 : c.stop + 1) << what;
      EXPECT_EQ(run.log, SequentialLog(300, -1, c.stop)) << what;
      EXPECT_FALSE(run.mixedUp) << what;
      EXPECT_TRUE(run.EachWorkerKeptToOneThread()) << what;
      const std::vector<std::thread::id> ranOn = given.ranOn();
      EXPECT_LE(run.WorkersUsed(), static_cast<int>(std::count_if(ranOn.begin(), ranOn.end(),
                                                                  [](std::thread::id id) { return id != std::thread::id(); })))
          << what;
      EXPECT_EQ(std::count(ranOn.begin(), ranOn.end(), calling), 0) << what;
      // Those free later may or may not have begun before the end.
      const auto never = std::count(c.freeAfter.begin(), c.freeAfter.end(), -1);
      EXPECT_GE(given.dropped, static_cast<int>(never)) << what;
    }
  }
}

// What an iteration leaves for after it (AfterRun) runs once per
// iteration on the thread that ran it, once the consumer may take the
// iteration: an AfterRun that waits until the consumer took its iteration
// holds nothing up. A slow iteration that fills the ring puts every other
// worker to sleep; they all go on once it is taken, with one thread's
// outcome.
TEST(OrderedIterationsTest, WorkAfterAnIterationAndASlowOneHoldBackNoOther) {
  constexpr int kCount = 300;
  for (const Shape& shape : std::vector<Shape>{{1, 1}, {4, 8}, {8, 8}, {8, 16}, {15, 120}}) {
    for (const IterationDraws draws : {IterationDraws::kOwnThread, IterationDraws::kOnWorkers}) {
      SCOPED_TRACE(std::to_string(shape.workers) + " workers, " + std::to_string(shape.slots) + " slots" +
                   (draws == IterationDraws::kOnWorkers ? ", draws on the workers" : ""));
      CountingRun run(shape.workers, shape.slots);
      run.afterRunWaitsFor = 40;
      run.slowAt = 100;
      EXPECT_EQ(RunOrderedIterations(run, kCount, shape.workers, shape.slots, 0, nullptr, draws), kCount);
      EXPECT_FALSE(run.afterRunHeldTheConsumer.load());
      EXPECT_EQ(run.AfterRuns(), kCount);
      EXPECT_EQ(run.log, SequentialLog(kCount, -1, -1));
      EXPECT_FALSE(run.mixedUp);
    }
  }
}

// Once every iteration is taken the workers end by themselves, before the
// consumer takes the last one and the run ends: what they hold goes beside
// the last iterations, and the end of the run wakes no one.
TEST(OrderedIterationsTest, WorkersEndOnceEveryIterationIsTaken) {
  for (const IterationDraws draws : {IterationDraws::kOwnThread, IterationDraws::kOnWorkers}) {
    CountingRun run(4, 8);
    std::atomic<int> consumed{0};
    GivenThreads* threads = nullptr;
    bool endedBeforeTheLast = false;
    struct LastWaits final : IOrderedIterations {
      CountingRun& run;
      std::atomic<int>& consumed;
      GivenThreads*& threads;
      bool& endedBeforeTheLast;
      LastWaits(CountingRun& r, std::atomic<int>& c, GivenThreads*& t, bool& e)
          : run(r), consumed(c), threads(t), endedBeforeTheLast(e) {}
      bool Draw(int iteration, int slot) override { return run.Draw(iteration, slot); }
      void Run(int worker, int slot) override { run.Run(worker, slot); }
      bool Consume(int iteration, int slot) override {
        consumed.store(iteration + 1);
        if (iteration == 199) endedBeforeTheLast = threads->WaitUntilNoneRuns();
        return run.Consume(iteration, slot);
      }
    } lastWaits(run, consumed, threads, endedBeforeTheLast);
    GivenThreads given(4, {0, 0, 0, 0}, consumed);
    threads = &given;
    EXPECT_EQ(RunOrderedIterations(lastWaits, 200, 4, 8, 0, nullptr, draws, &given), 200);
    EXPECT_TRUE(endedBeforeTheLast);
    EXPECT_EQ(run.log, SequentialLog(200, -1, -1));
  }
}

TEST(RiskThreadCountTest, TheEnvironmentAndTheProfileOnlyLowerTheHardwareCount) {
  struct Case {
    unsigned hardware;
    const char* environment;  // null: not set
    int profile;
    int expected;
  };
  const std::vector<Case> cases{
      {8, nullptr, 0, 8}, {8, "1", 0, 1},     {8, "4", 0, 4}, {8, "16", 0, 8},
      {8, nullptr, 2, 2}, {8, "3", 2, 2},     {8, "2", 6, 2}, {8, "0", 0, 8},
      {8, "-3", 0, 8},    {8, "4x", 0, 8},    {8, "", 0, 8},  {8, " 4", 0, 8},
      {8, "4", -1, 4},    {0, nullptr, 0, 1}, {0, "6", 0, 1}, {64, "99999999999", 0, 64},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> environment =
        c.environment != nullptr ? std::optional<std::string_view>(c.environment) : std::nullopt;
    EXPECT_EQ(RiskThreadCount(c.hardware, environment, c.profile), c.expected)
        << c.hardware << " / " << (c.environment != nullptr ? c.environment : "unset") << " / " << c.profile;
  }
}

// The copies take at most half of the memory available; with no figure
// from the system every copy wanted is made.
TEST(RiskThreadCountTest, TheCopiesTakeAtMostHalfTheAvailableMemory) {
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  struct Case {
    int wanted;
    std::uint64_t copyBytes;
    std::optional<std::uint64_t> available;
    int expected;
  };
  const std::vector<Case> cases{
      {8, 200 * kMegabyte, 16000 * kMegabyte, 8},  {64, 200 * kMegabyte, 16000 * kMegabyte, 40},
      {8, 200 * kMegabyte, 1000 * kMegabyte, 2},   {8, 200 * kMegabyte, 799 * kMegabyte, 1},
      {8, 200 * kMegabyte, 100 * kMegabyte, 0},    {8, 200 * kMegabyte, std::nullopt, 8},
      {8, 0, 100 * kMegabyte, 8},                  {8, 1, UINT64_MAX, 8},
      {0, 200 * kMegabyte, 16000 * kMegabyte, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkerCopiesMemoryAllows(c.wanted, c.copyBytes, c.available), c.expected)
        << c.wanted << " copies of " << c.copyBytes << " bytes";
  }
}

}  // namespace
}  // namespace quel
