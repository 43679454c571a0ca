// The task values a run holds in flight: read back bit for bit, in steps
// where they fit and whole where they do not, costs held only where an
// iteration's differ from the usual ones, several added at once as in turn;
// the pool gives each iteration a buffer freed only by earlier ones, readies
// no more buffers than are in use at once, and lets every waiter go when
// the run ends.
#include "risk/run/iteration_task_values.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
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

// Adding `buffers` through the batch path (the first alone when asked, then
// the rest in one call) gives bit for bit the sums of adding `read` in turn.
void ExpectTheSumsOfAddingInTurn(const std::vector<std::vector<TaskIterationValue>>& read,
                                 const std::vector<IterationTaskValues>& buffers, std::size_t tasks,
                                 bool firstAlone) {
  std::vector<TaskRiskAccumulator> inTurn(tasks);
  for (const std::vector<TaskIterationValue>& values : read) AddRiskIteration(inTurn, values);
  std::vector<TaskRiskAccumulator> together(tasks);
  std::vector<const IterationTaskValues*> all;
  for (const IterationTaskValues& buffer : buffers) all.push_back(&buffer);
  if (firstAlone) {
    AddRiskIterations(together, std::span(all).first(1));
    AddRiskIterations(together, std::span(all).subspan(1));
  } else {
    AddRiskIterations(together, all);
  }
  for (std::size_t t = 0; t < tasks; ++t) {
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
  ExpectTheSumsOfAddingInTurn(read, buffers, kTasks, true);
}

// Each value is held as a step from its neighbour where the step fits (in
// 16 bits, or in 8 for a run held in bytes), else whole: every value comes
// back bit for bit and adds the same sums, at the edges of both widths and
// of the 32-bit range too, with absent tasks between present ones (which
// the steps skip).
struct StepCase {
  std::string name;
  std::vector<TaskIterationValue> values;  // absent ones have exists false
  std::size_t whole;                       // values that did not fit a 16-bit step
  std::size_t byteWhole;                   // values that did not fit an 8-bit one
};

TaskIterationValue Dated(std::int32_t start, std::int32_t finish, std::int32_t duration) {
  TaskIterationValue value = Present(start, 2.5);
  value.finish = finish;
  value.duration = duration;
  return value;
}

class IterationTaskValuesStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(IterationTaskValuesStepTest, EveryValueComesBackAndAddsTheSameSums) {
  const StepCase& c = GetParam();
  const std::vector<double> usual(c.values.size(), 2.5);
  for (const bool bytes : {false, true}) {
    IterationTaskValues columns;
    columns.Prepare(c.values.size(), usual, bytes);
    EXPECT_EQ(columns.HoldsByteSteps(), bytes);
    // The buffer held another iteration's whole values before.
    columns.Begin();
    for (std::size_t t = 0; t < c.values.size(); ++t) columns.Set(t, Dated(-2000000000, 2000000000, 7));
    columns.Begin();
    for (std::size_t t = 0; t < c.values.size(); ++t) {
      if (c.values[t].exists) {
        columns.Set(t, c.values[t]);
      } else {
        columns.SetAbsent(t);
      }
    }
    EXPECT_EQ(columns.WholeCount(), bytes ? c.byteWhole : c.whole) << bytes;
    std::vector<TaskIterationValue> read(c.values.size());
    columns.Read(read);
    for (std::size_t t = 0; t < c.values.size(); ++t) {
      EXPECT_TRUE(SameValue(read[t], c.values[t])) << t << " " << bytes;
      EXPECT_TRUE(SameValue(columns.Get(t), c.values[t])) << t << " " << bytes;
    }
    std::vector<TaskRiskAccumulator> fromSpan(c.values.size());
    std::vector<TaskRiskAccumulator> fromColumns(c.values.size());
    const IterationTaskValues* const twice[] = {&columns, &columns};
    AddRiskIteration(fromSpan, c.values);
    AddRiskIteration(fromSpan, c.values);
    AddRiskIterations(fromColumns, twice);
    for (std::size_t t = 0; t < c.values.size(); ++t) {
      EXPECT_EQ(fromSpan[t].existCount, fromColumns[t].existCount) << t;
      EXPECT_EQ(fromSpan[t].startSum, fromColumns[t].startSum) << t;
      EXPECT_EQ(fromSpan[t].finishSum, fromColumns[t].finishSum) << t;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(fromSpan[t].durationSum),
                std::bit_cast<std::uint64_t>(fromColumns[t].durationSum)) << t;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(fromSpan[t].elapsedSquareSum),
                std::bit_cast<std::uint64_t>(fromColumns[t].elapsedSquareSum)) << t;
    }
  }
}

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, IterationTaskValuesStepTest,
    ::testing::Values(
        // Neighbours start close together and last a little: all in steps
        // but the first start, which steps from 0.
        StepCase{"close_neighbours", {Dated(40000, 40004, 5), Dated(40005, 40012, 8), Dated(39990, 39990, 1)}, 1, 1},
        // The widest steps that fit, both ways, and the first that do not.
        StepCase{"byte_steps_at_the_edges", {Dated(127, 254, 127), Dated(0, -127, -127)}, 0, 0},
        StepCase{"byte_steps_just_past_the_edges", {Dated(128, 256, 128), Dated(0, -128, -128)}, 0, 6},
        StepCase{"steps_at_the_edges", {Dated(32767, 65534, 32767), Dated(1, -32766, -32767)}, 0, 6},
        StepCase{"steps_just_past_the_edges", {Dated(32768, 65536, 32768), Dated(0, -32768, -32768)}, 6, 6},
        // A step from an absent task's start would be wrong: it steps from
        // the last present one.
        StepCase{"absent_between", {Dated(100, 110, 10), kAbsent, Dated(200, 205, 5), kAbsent, kAbsent, Dated(150, 150, 0)}, 0, 0},
        StepCase{"absent_first", {kAbsent, Dated(-5, 3, 8)}, 0, 0},
        StepCase{"range_ends", {Dated(kLowest, kHighest, kHighest), Dated(kHighest, kLowest, kLowest), Dated(kHighest - 3, kHighest, 0)}, 6, 6},
        StepCase{"all_absent", {kAbsent, kAbsent}, 0, 0}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return param.param.name; });

// Iterations held in bytes and in 16-bit steps added in one call, mixed:
// the sums of adding them one after the other, bit for bit.
TEST(IterationTaskValuesTest, IterationsOfBothWidthsAddedTogetherGiveTheSumsInTurn) {
  constexpr std::size_t kTasks = 29;
  std::vector<IterationTaskValues> buffers(7);
  std::vector<std::vector<TaskIterationValue>> read(buffers.size(), std::vector<TaskIterationValue>(kTasks));
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    buffers[i].Prepare(kTasks, {}, i % 3 != 1);
    buffers[i].Begin();
    for (std::size_t t = 0; t < kTasks; ++t) {
      // Steps of every size: most fit a byte, some only 16 bits, some none.
      const auto spread = static_cast<std::int32_t>((t * 37 + i * 11) % 19);
      TaskIterationValue& v = read[i][t];
      v = Dated(1000 + static_cast<std::int32_t>(t) * 5 * spread, 0, spread * spread * spread * 9);
      v.finish = v.start + spread * 400;
      buffers[i].Set(t, v);
    }
  }
  ExpectTheSumsOfAddingInTurn(read, buffers, kTasks, false);
}

// A run holds its values in bytes only when nearly every task's steps fit.
TEST(IterationTaskValuesTest, ByteStepsOnlyWhereNearlyEveryStepFits) {
  struct FitCase {
    const char* name;
    int tasks;
    int wideEvery;  // every wideEvery-th task has a duration past a byte (0: none)
    bool bytes;
  };
  for (const FitCase c : {FitCase{"all_fit", 40, 0, true}, FitCase{"one_in_ten", 40, 10, true},
                          FitCase{"one_in_five", 40, 5, false}, FitCase{"none_present", 0, 0, false}}) {
    std::vector<TaskIterationValue> values;
    for (int t = 0; t < c.tasks; ++t) {
      const bool wide = c.wideEvery > 0 && t % c.wideEvery == 0;
      values.push_back(Dated(10 * t, 10 * t + 4, wide ? 300 : 5));
    }
    values.push_back(kAbsent);
    EXPECT_EQ(StepsFitInBytes(values), c.bytes) << c.name;
  }
}

// Iteration i may take a buffer once the iteration a pool before it was
// given back: an iteration waits only for earlier ones, so the one the
// consumer takes next never waits for a later one.
TEST(IterationValuePoolTest, AnIterationWaitsOnlyForTheOneAPoolBeforeIt) {
  IterationValuePool pool;
  pool.Prepare(2, 4, {}, 10);
  const int eleven = pool.Take(11);
  const int ten = pool.Take(10);
  ASSERT_GE(eleven, 0);
  ASSERT_GE(ten, 0);
  EXPECT_NE(eleven, ten);
  // Readied for its taker.
  EXPECT_EQ(pool.Buffer(eleven).size(), 4u);
  std::atomic<int> twelve{-2};
  std::atomic<int> thirteen{-2};
  std::thread a([&] { twelve = pool.Take(12); });
  std::thread b([&] { thirteen = pool.Take(13); });
  while (!pool.Wanted()) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(twelve.load(), -2);
  EXPECT_EQ(thirteen.load(), -2);
  // 10 was added: 12 gets its buffer, 13 still waits for 11.
  pool.Give(ten);
  a.join();
  EXPECT_EQ(twelve.load(), ten);
  EXPECT_EQ(thirteen.load(), -2);
  pool.Give(eleven);
  b.join();
  EXPECT_EQ(thirteen.load(), eleven);
  EXPECT_FALSE(pool.Wanted());
}

// A buffer is readied (its memory touched) at its first take, and a taker
// gets the first free one: sums that keep up leave the rest untouched,
// however large the pool; sums that lag use more, up to the pool.
TEST(IterationValuePoolTest, ReadiesOnlyAsManyBuffersAsAreHeldAtOnce) {
  struct LagCase {
    int held;  // iterations taken and not yet added at once
    int readied;
  };
  for (const LagCase c : {LagCase{1, 1}, LagCase{3, 3}, LagCase{70, 70}, LagCase{100, 100}}) {
    IterationValuePool pool;
    pool.Prepare(100, 4, {}, 0);
    std::vector<int> holding;
    for (int i = 0; i < 300; ++i) {
      holding.push_back(pool.Take(i));
      ASSERT_GE(holding.back(), 0);
      if (static_cast<int>(holding.size()) == c.held) {
        pool.Give(holding.front());
        holding.erase(holding.begin());
      }
    }
    EXPECT_EQ(pool.Readied(), c.readied) << c.held;
  }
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
