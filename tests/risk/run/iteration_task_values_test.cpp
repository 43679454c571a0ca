// The task values a run holds in flight: read back bit for bit, costs held
// only where an iteration's differ from the usual ones, several added at
// once as in turn; the pool gives each iteration a buffer freed only by
// earlier ones and lets every waiter go when the run ends.
#include "risk/run/iteration_task_values.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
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

// Several iterations added in one walk: the sums of adding them one after
// the other, bit for bit, with usual and own costs mixed, absent tasks, and
// more iterations than one walk takes at once.
TEST(IterationTaskValuesTest, IterationsAddedTogetherGiveTheSumsOfAddingThemInTurn) {
  constexpr std::size_t kTasks = 37;
  constexpr std::size_t kIterations = 21;
  std::vector<double> usual(kTasks);
  for (std::size_t t = 0; t < kTasks; ++t) usual[t] = 0.1 * static_cast<double>(t) + 1e7;
  std::vector<IterationTaskValues> buffers(kIterations);
  std::vector<std::vector<TaskIterationValue>> read(kIterations, std::vector<TaskIterationValue>(kTasks));
  for (std::size_t i = 0; i < kIterations; ++i) {
    buffers[i].Prepare(kTasks, usual);
    buffers[i].Begin();
    for (std::size_t t = 0; t < kTasks; ++t) {
      const auto mix = static_cast<std::int32_t>((i * 31 + t * 17) % 23);
      TaskIterationValue& v = read[i][t];
      if (mix == 5) {
        buffers[i].SetAbsent(t);
        continue;
      }
      // Every third iteration gives one task a cost of its own, part way.
      const bool ownCost = i % 3 == 1 && t == 11;
      v = Present(1000 * mix - 7, ownCost ? 0.3 : usual[t], mix % 4 == 0);
      v.finish = v.start + mix * 91;
      v.duration = mix * 1237 + 1;
      buffers[i].Set(t, v);
    }
  }
  std::vector<TaskRiskAccumulator> inTurn(kTasks);
  for (const std::vector<TaskIterationValue>& values : read) AddRiskIteration(inTurn, values);
  std::vector<TaskRiskAccumulator> together(kTasks);
  std::vector<const IterationTaskValues*> all;
  for (const IterationTaskValues& buffer : buffers) all.push_back(&buffer);
  // One alone, then the rest in one call.
  AddRiskIterations(together, std::span(all).first(1));
  AddRiskIterations(together, std::span(all).subspan(1));
  for (std::size_t t = 0; t < kTasks; ++t) {
    const TaskRiskAccumulator& a = inTurn[t];
    const TaskRiskAccumulator& b = together[t];
    EXPECT_EQ(a.existCount, b.existCount) << t;
    EXPECT_EQ(a.criticalCount, b.criticalCount) << t;
    EXPECT_EQ(a.startSum, b.startSum) << t;
    EXPECT_EQ(a.finishSum, b.finishSum) << t;
    const double sums[] = {a.durationSum, a.durationSquareSum, a.elapsedSum,
                           a.elapsedSquareSum, a.costSum, a.costSquareSum};
    const double others[] = {b.durationSum, b.durationSquareSum, b.elapsedSum,
                             b.elapsedSquareSum, b.costSum, b.costSquareSum};
    for (std::size_t k = 0; k < std::size(sums); ++k) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(sums[k]), std::bit_cast<std::uint64_t>(others[k])) << t << " " << k;
    }
  }
}

// Iteration i has buffer i % size, free once the iteration a pool before it
// was given back: an iteration waits only for earlier ones, so the one the
// consumer takes next never waits for a later one.
TEST(IterationValuePoolTest, AnIterationWaitsOnlyForTheOneAPoolBeforeIt) {
  IterationValuePool pool;
  pool.Prepare(2, 4, {}, 10);
  EXPECT_EQ(pool.Take(11), 1);
  EXPECT_EQ(pool.Take(10), 0);
  // Readied for its taker.
  EXPECT_EQ(pool.Buffer(1).size(), 4u);
  std::atomic<int> twelve{-2};
  std::atomic<int> thirteen{-2};
  std::thread a([&] { twelve = pool.Take(12); });
  std::thread b([&] { thirteen = pool.Take(13); });
  while (!pool.Wanted()) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(twelve.load(), -2);
  EXPECT_EQ(thirteen.load(), -2);
  // 10 was added: 12 gets its buffer, 13 still waits for 11.
  pool.Give(0);
  a.join();
  EXPECT_EQ(twelve.load(), 0);
  EXPECT_EQ(thirteen.load(), -2);
  pool.Give(1);
  b.join();
  EXPECT_EQ(thirteen.load(), 1);
  EXPECT_FALSE(pool.Wanted());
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
