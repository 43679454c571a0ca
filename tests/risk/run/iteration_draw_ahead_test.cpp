// Draws made ahead on a thread of their own: each iteration is taken once,
// in order, with the numbers a sequential draw gives; the drawer never runs
// further ahead than its buffer; a draw's failure reaches the taker; a run
// that stops early, or a system without a thread to spare, loses nothing.
#include "risk/run/iteration_draw_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "risk/run/risk_thread_start.h"
#include "risk/sampling/risk_random.h"

namespace quel {
namespace {

// Draws three numbers an iteration from one generator, as a run does, and
// notes how far ahead of the taker it got.
class SequenceDrawer final : public IIterationDrawer {
 public:
  explicit SequenceDrawer(std::int64_t seed) : generator_(seed) {}
  void DrawIteration(int iteration, IterationSamples& out) override {
    if (iteration == failAt) throw std::runtime_error("draw failed");
    const int ahead = iteration - taken.load();
    if (ahead > furthestAhead) furthestAhead = ahead;
    out.iteration = iteration;
    out.values.assign(3, 0.0);
    for (double& value : out.values) value = generator_.NextRandom();
    out.after = generator_;
  }

  std::atomic<int> taken{0};
  int furthestAhead = 0;
  int failAt = -1;

 private:
  RiskRandomGenerator generator_;
};

// The numbers of iterations 0 .. count - 1 drawn one after the other.
std::vector<std::vector<double>> SequentialDrawAheadNumbers(std::int64_t seed, int count) {
  RiskRandomGenerator generator(seed);
  std::vector<std::vector<double>> numbers(static_cast<std::size_t>(count));
  for (auto& iteration : numbers) {
    for (int d = 0; d < 3; ++d) iteration.push_back(generator.NextRandom());
  }
  return numbers;
}

struct DrawAheadCase {
  int first;
  int count;
  int depth;
};

class IterationDrawAheadTest : public ::testing::TestWithParam<DrawAheadCase> {};

TEST_P(IterationDrawAheadTest, EachIterationComesOnceInOrderWithTheSequentialNumbers) {
  const DrawAheadCase c = GetParam();
  SequenceDrawer drawer(17);
  drawer.taken = c.first;
  IterationDrawAhead ahead;
  ASSERT_TRUE(ahead.Start(drawer, c.first, c.count, c.depth));
  // The drawer starts from iteration `first` with the generator as it
  // stands: the numbers are the sequence's from its beginning.
  const std::vector<std::vector<double>> expected = SequentialDrawAheadNumbers(17, c.count - c.first);
  IterationSamples taken;
  for (int i = c.first; i < c.count; ++i) {
    ahead.Take(i, taken);
    drawer.taken = i + 1;
    ASSERT_EQ(taken.iteration, i);
    ASSERT_EQ(taken.values, expected[static_cast<std::size_t>(i - c.first)]) << "iteration " << i;
  }
  ahead.Stop();
  EXPECT_LE(drawer.furthestAhead, c.depth);
}

INSTANTIATE_TEST_SUITE_P(Depths, IterationDrawAheadTest,
                         ::testing::Values(DrawAheadCase{0, 1, 1}, DrawAheadCase{0, 50, 1}, DrawAheadCase{0, 50, 3},
                                           DrawAheadCase{5, 200, 7}, DrawAheadCase{0, 100, 100},
                                           DrawAheadCase{0, 10, 1000}),
                         [](const ::testing::TestParamInfo<DrawAheadCase>& param) {
                           return "first" + std::to_string(param.param.first) + "_count" +
                                  std::to_string(param.param.count) + "_depth" + std::to_string(param.param.depth);
                         });

TEST(IterationDrawAheadFailureTest, ADrawsFailureReachesTheTakerAfterTheIterationsBeforeIt) {
  SequenceDrawer drawer(3);
  drawer.failAt = 4;
  IterationDrawAhead ahead;
  ASSERT_TRUE(ahead.Start(drawer, 0, 10, 2));
  IterationSamples taken;
  for (int i = 0; i < 4; ++i) {
    ahead.Take(i, taken);
    drawer.taken = i + 1;
    EXPECT_EQ(taken.iteration, i);
  }
  EXPECT_THROW(ahead.Take(4, taken), std::runtime_error);
  EXPECT_EQ(taken.iteration, 3);
}

TEST(IterationDrawAheadFailureTest, AnIterationTakenOutOfOrderIsRefused) {
  SequenceDrawer drawer(3);
  IterationDrawAhead ahead;
  ASSERT_TRUE(ahead.Start(drawer, 0, 10, 4));
  IterationSamples taken;
  EXPECT_THROW(ahead.Take(1, taken), std::logic_error);
  ahead.Take(0, taken);
  EXPECT_EQ(taken.iteration, 0);
  EXPECT_THROW(ahead.Take(0, taken), std::logic_error);
}

TEST(IterationDrawAheadStopTest, ARunEndingEarlyStopsTheDrawerWaitingForRoom) {
  SequenceDrawer drawer(9);
  IterationDrawAhead ahead;
  ASSERT_TRUE(ahead.Start(drawer, 0, 1000, 2));
  IterationSamples taken;
  ahead.Take(0, taken);
  // The drawer waits for room; stopping it must not wait for the rest.
  ahead.Stop();
  EXPECT_FALSE(ahead.Running());
  // Started again, it draws from the start.
  SequenceDrawer again(9);
  ASSERT_TRUE(ahead.Start(again, 0, 2, 2));
  ahead.Take(0, taken);
  EXPECT_EQ(taken.values, SequentialDrawAheadNumbers(9, 1).front());
}

TEST(IterationDrawAheadStopTest, WithoutAThreadToSpareNothingIsDrawn) {
  SequenceDrawer drawer(9);
  IterationDrawAhead ahead;
  {
    const RiskThreadStartLimit none(0);
    EXPECT_FALSE(ahead.Start(drawer, 0, 10, 4));
  }
  EXPECT_FALSE(ahead.Running());
  EXPECT_FALSE(ahead.Start(drawer, 10, 10, 4));
}

}  // namespace
}  // namespace quel
