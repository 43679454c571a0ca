// The task values a run holds in flight: read back bit for bit, costs held
// only where an iteration's differ from the usual ones; the pool keeps its
// last free buffer for the iteration the consumer takes next and lets every
// waiter go when the run ends.
#include "risk/run/iteration_task_values.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "risk/run/iteration_value_pool.h"

namespace quel {
namespace {

TaskIterationValue Present(std::int32_t start, double cost, bool critical = false) {
  TaskIterationValue value;
  value.exists = true;
  value.critical = critical;
  value.start = start;
  value.finish = start + 7;
  value.duration = -3 + start;
  value.cost = cost;
  return value;
}

bool SameValue(const TaskIterationValue& a, const TaskIterationValue& b) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  return a.critical == b.critical && a.start == b.start && a.finish == b.finish && a.duration == b.duration &&
         std::bit_cast<std::uint64_t>(a.cost) == std::bit_cast<std::uint64_t>(b.cost);
}

struct ColumnCase {
  std::string name;
  std::vector<double> usual;
  std::vector<TaskIterationValue> values;  // absent ones have exists false
  bool ownCosts;
};

class IterationTaskValuesTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(IterationTaskValuesTest, ReadsBackWhatWasSetAndAddsTheSameSums) {
  const ColumnCase& c = GetParam();
  IterationTaskValues columns;
  columns.Prepare(c.values.size(), c.usual);
  // A buffer used before for another iteration with costs of its own.
  columns.Begin();
  for (std::size_t t = 0; t < c.values.size(); ++t) columns.Set(t, Present(99, 1.0e9 + static_cast<double>(t)));
  columns.Begin();
  for (std::size_t t = 0; t < c.values.size(); ++t) {
    if (c.values[t].exists) {
      columns.Set(t, c.values[t]);
    } else {
      columns.SetAbsent(t);
    }
  }
  EXPECT_EQ(columns.HoldsOwnCosts(), c.ownCosts);
  for (std::size_t t = 0; t < c.values.size(); ++t) EXPECT_TRUE(SameValue(columns.Get(t), c.values[t])) << t;

  std::vector<TaskRiskAccumulator> fromSpan(c.values.size());
  std::vector<TaskRiskAccumulator> fromColumns(c.values.size());
  for (int i = 0; i < 3; ++i) {
    AddRiskIteration(fromSpan, c.values);
    AddRiskIteration(fromColumns, columns);
  }
  for (std::size_t t = 0; t < c.values.size(); ++t) {
    EXPECT_EQ(fromSpan[t].existCount, fromColumns[t].existCount);
    EXPECT_EQ(fromSpan[t].criticalCount, fromColumns[t].criticalCount);
    EXPECT_EQ(fromSpan[t].startSum, fromColumns[t].startSum);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fromSpan[t].costSquareSum),
              std::bit_cast<std::uint64_t>(fromColumns[t].costSquareSum));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fromSpan[t].durationSquareSum),
              std::bit_cast<std::uint64_t>(fromColumns[t].durationSquareSum));
  }
}

const TaskIterationValue kAbsent{};

INSTANTIATE_TEST_SUITE_P(
    Cases, IterationTaskValuesTest,
    ::testing::Values(
        ColumnCase{"usual_costs", {10.5, 0.0, 3.25}, {Present(1, 10.5, true), Present(2, 0.0), Present(3, 3.25)}, false},
        ColumnCase{"absent_task_with_another_cost", {10.5, 7.0, 3.25}, {Present(1, 10.5), kAbsent, Present(3, 3.25)}, false},
        ColumnCase{"first_cost_differs", {10.5, 0.0, 3.25}, {Present(1, 10.25), Present(2, 0.0), Present(3, 3.25)}, true},
        ColumnCase{"later_cost_differs", {10.5, 0.0, 3.25, 8.0}, {Present(1, 10.5), kAbsent, Present(3, 3.25), Present(4, 8.5)}, true},
        // Negative zero adds as zero but is not zero's bits: held as read.
        ColumnCase{"negative_zero", {0.0, 1.0}, {Present(1, -0.0), Present(2, 1.0)}, true},
        ColumnCase{"no_usual_costs", {}, {Present(1, 0.0), Present(2, 5.0)}, true},
        ColumnCase{"fewer_usual_costs_than_tasks", {4.0}, {Present(1, 4.0), Present(2, 4.0)}, true}),
    [](const ::testing::TestParamInfo<ColumnCase>& param) { return param.param.name; });

TEST(IterationValuePoolTest, TheLastFreeBufferWaitsForTheIterationTheConsumerTakesNext) {
  IterationValuePool pool;
  pool.Prepare(2, 4, {}, 10);
  const int later = pool.Take(12);
  ASSERT_GE(later, 0);
  // Iteration 11 may not take the last one while 10 is taken next.
  std::atomic<int> taken{-2};
  std::thread worker([&] { taken = pool.Take(11); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(taken.load(), -2);
  // Iteration 10 gets it at once.
  const int next = pool.Take(10);
  ASSERT_GE(next, 0);
  EXPECT_NE(next, later);
  // 10 is taken and its buffer added: 11 comes next and gets it.
  pool.Give(next);
  pool.ConsumerAt(11);
  worker.join();
  EXPECT_EQ(taken.load(), next);
}

TEST(IterationValuePoolTest, ClosingLetsEveryWaiterGoWithoutABuffer) {
  IterationValuePool pool;
  pool.Prepare(1, 4, {}, 0);
  ASSERT_GE(pool.Take(0), 0);
  std::vector<int> taken(3, 0);
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w) workers.emplace_back([&, w] { taken[static_cast<std::size_t>(w)] = pool.Take(1 + w); });
  pool.Close();
  for (std::thread& worker : workers) worker.join();
  for (const int buffer : taken) EXPECT_EQ(buffer, -1);
  EXPECT_EQ(pool.Take(5), -1);
}

}  // namespace
}  // namespace quel
