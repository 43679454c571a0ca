// Task sums added beside the consumer: bit for bit the sums of adding each
// iteration in order on the calling thread, whatever the pool's size; each
// buffer goes back to the pool; drained or stopped, the sums are complete
// and the caller may add on; stopped, they start again for a later run; a
// system without a thread to spare is told so.
#include "risk/run/background_accumulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "risk/run/risk_thread_start.h"
#include "risk/sampling/risk_random.h"

namespace quel {
namespace {

// Iteration `iteration`'s values for `tasks` tasks: some absent, costs with
// fractions whose sums depend on their order.
std::vector<TaskIterationValue> BackgroundSumsValues(int iteration, std::size_t tasks) {
  RiskRandomGenerator generator(1000 + iteration);
  std::vector<TaskIterationValue> values(tasks);
  for (TaskIterationValue& v : values) {
    v.exists = generator.NextRandom() > 0.2;
    v.critical = generator.NextRandom() > 0.5;
    v.start = static_cast<std::int32_t>(generator.NextRandom() * 1000);
    v.finish = v.start + static_cast<std::int32_t>(generator.NextRandom() * 500);
    v.duration = static_cast<std::int32_t>(generator.NextRandom() * 1e6);
    v.cost = generator.NextRandom() * 1e-3 + generator.NextRandom() * 1e9;
  }
  return values;
}

bool SameSums(const std::vector<TaskRiskAccumulator>& a, const std::vector<TaskRiskAccumulator>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t t = 0; t < a.size(); ++t) {
    const double sums[] = {a[t].durationSum, a[t].durationSquareSum, a[t].elapsedSum,
                           a[t].elapsedSquareSum, a[t].costSum, a[t].costSquareSum};
    const double others[] = {b[t].durationSum, b[t].durationSquareSum, b[t].elapsedSum,
                             b[t].elapsedSquareSum, b[t].costSum, b[t].costSquareSum};
    if (std::memcmp(sums, others, sizeof(sums)) != 0) return false;
    if (a[t].existCount != b[t].existCount || a[t].criticalCount != b[t].criticalCount ||
        a[t].startSum != b[t].startSum || a[t].finishSum != b[t].finishSum) {
      return false;
    }
  }
  return true;
}

// Hands iteration `iteration`'s values over in a buffer of `pool`, taken as
// a worker takes it.
void HandOverIteration(BackgroundRiskAccumulation& sums, IterationValuePool& pool, int iteration, std::size_t tasks) {
  const int buffer = pool.Take(iteration);
  ASSERT_GE(buffer, 0);
  IterationTaskValues& values = pool.Buffer(buffer);
  values.Begin();
  const std::vector<TaskIterationValue> read = BackgroundSumsValues(iteration, tasks);
  for (std::size_t t = 0; t < tasks; ++t) {
    if (read[t].exists) {
      values.Set(t, read[t]);
    } else {
      values.SetAbsent(t);
    }
  }
  sums.Add(buffer);
}

class BackgroundAccumulationTest : public ::testing::TestWithParam<int> {};

TEST_P(BackgroundAccumulationTest, TheSumsAreThoseOfAddingInOrder) {
  constexpr std::size_t kTasks = 300;
  constexpr int kIterations = 60;
  std::vector<TaskRiskAccumulator> inOrder(kTasks);
  for (int i = 0; i < kIterations; ++i) AddRiskIteration(inOrder, BackgroundSumsValues(i, kTasks));

  std::vector<TaskRiskAccumulator> beside(kTasks);
  IterationValuePool pool;
  pool.Prepare(GetParam(), kTasks, {}, 0);
  BackgroundRiskAccumulation sums;
  ASSERT_TRUE(sums.Start(beside, pool));
  // The first half handed over (each a buffer the sums gave back, or a
  // take would wait for ever), the rest added here after a drain.
  for (int i = 0; i < kIterations / 2; ++i) HandOverIteration(sums, pool, i, kTasks);
  sums.Drain();
  for (int i = kIterations / 2; i < kIterations; ++i) AddRiskIteration(beside, BackgroundSumsValues(i, kTasks));
  sums.Stop();
  EXPECT_TRUE(SameSums(beside, inOrder));
}

TEST_P(BackgroundAccumulationTest, StoppingAddsEverythingHandedOver) {
  constexpr std::size_t kTasks = 50;
  std::vector<TaskRiskAccumulator> inOrder(kTasks);
  std::vector<TaskRiskAccumulator> beside(kTasks);
  IterationValuePool pool;
  pool.Prepare(GetParam(), kTasks, {}, 0);
  BackgroundRiskAccumulation sums;
  ASSERT_TRUE(sums.Start(beside, pool));
  for (int i = 0; i < 25; ++i) {
    AddRiskIteration(inOrder, BackgroundSumsValues(i, kTasks));
    HandOverIteration(sums, pool, i, kTasks);
  }
  sums.Stop();
  EXPECT_FALSE(sums.Running());
  EXPECT_TRUE(SameSums(beside, inOrder));
  // The same sums start again for a later run, the first thread ended.
  std::vector<TaskRiskAccumulator> again(kTasks);
  IterationValuePool later;
  later.Prepare(GetParam(), kTasks, {}, 0);
  ASSERT_TRUE(sums.Start(again, later));
  EXPECT_TRUE(sums.Running());
  for (int i = 0; i < 25; ++i) HandOverIteration(sums, later, i, kTasks);
  sums.Stop();
  EXPECT_FALSE(sums.Running());
  EXPECT_TRUE(SameSums(again, inOrder));
}

// A worker that waits for a buffer the sums hold back to add a batch at a
// time gets it with the next hand-over, not a whole batch later: the
// iteration the consumer takes after it may be the waiting one.
TEST(BackgroundAccumulationPoolTest, AWaitingWorkerGetsItsBufferWithoutAWholeBatch) {
  constexpr std::size_t kTasks = 20;
  // The sums hold back a few of 64 buffers.
  constexpr int kBuffers = 64;
  std::vector<TaskRiskAccumulator> inOrder(kTasks);
  std::vector<TaskRiskAccumulator> beside(kTasks);
  IterationValuePool pool;
  pool.Prepare(kBuffers, kTasks, {}, 0);
  BackgroundRiskAccumulation sums;
  ASSERT_TRUE(sums.Start(beside, pool));
  for (int i = 0; i < 3; ++i) {
    AddRiskIteration(inOrder, BackgroundSumsValues(i, kTasks));
    HandOverIteration(sums, pool, i, kTasks);
  }
  // Added: the sums sleep until a batch comes.
  sums.Drain();
  // Iteration 67 needs iteration 3's buffer back.
  std::atomic<int> taken{-2};
  std::thread worker([&] { taken = pool.Take(kBuffers + 3); });
  while (!pool.Wanted()) std::this_thread::yield();
  AddRiskIteration(inOrder, BackgroundSumsValues(3, kTasks));
  HandOverIteration(sums, pool, 3, kTasks);
  worker.join();
  EXPECT_GE(taken.load(), 0);
  sums.Stop();
  EXPECT_TRUE(SameSums(beside, inOrder));
}

// Workers fill buffers for iterations in any order, the consumer hands
// them over in order, and workers that find their buffer not yet back add
// what the sums hold back themselves: the sums are still those of adding
// every iteration in order, and no buffer is written while it is added.
TEST(BackgroundAccumulationPoolTest, WorkersThatAddForTheSumsKeepTheSumsOfAddingInOrder) {
  constexpr std::size_t kTasks = 40;
  constexpr int kIterations = 300;
  constexpr int kWorkers = 4;
  std::vector<TaskRiskAccumulator> inOrder(kTasks);
  for (int i = 0; i < kIterations; ++i) AddRiskIteration(inOrder, BackgroundSumsValues(i, kTasks));
  std::vector<TaskRiskAccumulator> beside(kTasks);
  IterationValuePool pool;
  pool.Prepare(kWorkers + 1, kTasks, {}, 0);
  BackgroundRiskAccumulation sums;
  ASSERT_TRUE(sums.Start(beside, pool));
  std::atomic<int> next{0};
  std::vector<std::atomic<int>> finished(kIterations);
  for (std::atomic<int>& buffer : finished) buffer = -1;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (int i = next++; i < kIterations; i = next++) {
        const int buffer = pool.Take(i);
        IterationTaskValues& values = pool.Buffer(buffer);
        values.Begin();
        const std::vector<TaskIterationValue> read = BackgroundSumsValues(i, kTasks);
        for (std::size_t t = 0; t < kTasks; ++t) {
          if (read[t].exists) {
            values.Set(t, read[t]);
          } else {
            values.SetAbsent(t);
          }
        }
        finished[static_cast<std::size_t>(i)] = buffer;
      }
    });
  }
  for (int i = 0; i < kIterations; ++i) {
    std::atomic<int>& buffer = finished[static_cast<std::size_t>(i)];
    while (buffer.load() < 0) std::this_thread::yield();
    sums.Add(buffer.load());
  }
  for (std::thread& worker : workers) worker.join();
  sums.Stop();
  EXPECT_TRUE(SameSums(beside, inOrder));
}

INSTANTIATE_TEST_SUITE_P(PoolSizes, BackgroundAccumulationTest, ::testing::Values(1, 2, 8, 100),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "buffers" + std::to_string(param.param);
                         });

TEST(BackgroundAccumulationStartTest, WithoutAThreadToSpareItSaysSo) {
  std::vector<TaskRiskAccumulator> accumulators(4);
  IterationValuePool pool;
  pool.Prepare(4, accumulators.size(), {}, 0);
  BackgroundRiskAccumulation sums;
  const RiskThreadStartLimit none(0);
  EXPECT_FALSE(sums.Start(accumulators, pool));
  EXPECT_FALSE(sums.Running());
  // Draining a run that never started waits for nothing.
  sums.Drain();
}

}  // namespace
}  // namespace quel
