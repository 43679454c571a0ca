// Levelling ends on every plan: generated plans whose selection order
// placed tasks before their predecessors over and over (seeds 11 and 46
// ran for ever), and a sweep of random plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/scheduling/levelling/levelling_generated_plan.h"

namespace quel {
namespace {

// Cancels a run that goes on for far more cycles than the plan could need,
// so a run that would not end fails instead of hanging the suite.
class WatchdogWindow final : public ILevellingProgress {
 public:
  explicit WatchdogWindow(int limit) : limit_(limit) {}
  void Open(const std::string& /*caption*/, bool /*stepButtons*/) override {}
  void SetRange(int /*lower*/, int /*upper*/) override {}
  void SetPosition(int /*position*/, const std::string& /*text*/) override {}
  int PumpMessages() override { return ++pumps_ > limit_ ? kLevellingButtonCancel : kLevellingButtonNone; }
  void ResetButtonResult() override {}
  void Close() override {}

 private:
  int limit_;
  int pumps_ = 0;
};

struct Outcome {
  bool cancelled = false;
  bool stalled = false;
  bool restarted = false;
  int cycles = 0;
  int lastFinish = 0;  // periods after the data date
  int longestChain = 0;
};

Outcome Level(const GeneratedPlanShape& shape) {
  const LongestFirstPriority priority;
  LevellingTestPlan p;
  GeneratePlan(shape, p);
  p.Build();
  ConfigureLevelling(shape, p, &priority);
  WatchdogWindow window(20 * shape.taskCount);
  p.Level(&window);
  Outcome outcome;
  outcome.cancelled = p.leveller.WasCancelled();
  outcome.stalled = p.leveller.WasStalled();
  outcome.restarted = p.leveller.WasRestarted();
  outcome.cycles = p.leveller.GetCycleCount();
  for (int t = 0; t < p.plan.records.GetTaskCount(); ++t)
    outcome.lastFinish = std::max(outcome.lastFinish, p.Result(t).Finish - p.DataDate());
  return outcome;
}

// A levelled plan needs at most every task one after another: with at most
// 9 working days a task on calendars of at least 5 working days a week,
// and constraints within 40 days, that is far below the end of the axis,
// where a run that placed tasks before their predecessors drove them.
int LatestSensibleFinish(const GeneratedPlanShape& shape) { return 60 + 9 * 7 * shape.taskCount / 5 + 40; }

void ExpectLevelledToTheEnd(const GeneratedPlanShape& shape) {
  const Outcome outcome = Level(shape);
  EXPECT_FALSE(outcome.cancelled) << "still running after " << outcome.cycles << " cycles";
  EXPECT_FALSE(outcome.stalled) << "ended by the repeat guard after " << outcome.cycles << " cycles";
  EXPECT_LE(outcome.lastFinish, LatestSensibleFinish(shape));
}

TEST(LevellingTermination, PlainChainsOfSeed11End) {
  const GeneratedPlanShape shape{11, 300, false, false, false, false, false};
  ExpectLevelledToTheEnd(shape);
  EXPECT_TRUE(Level(shape).restarted);
}

TEST(LevellingTermination, HierarchyWithOwnPriorityOfSeed46Ends) {
  const GeneratedPlanShape shape{46, 360, false, true, false, true, false};
  ExpectLevelledToTheEnd(shape);
  EXPECT_TRUE(Level(shape).restarted);
}

// Small plans of every shape from seeds drawn anew each run (the failure
// names the seed to reproduce), after a fixed set that always runs.
TEST(LevellingTermination, RandomPlansEnd) {
  std::vector<unsigned> seeds;
  for (unsigned seed = 1; seed <= 24; ++seed) seeds.push_back(seed);
  std::random_device device;
  for (int i = 0; i < 8; ++i) seeds.push_back(device());
  for (const unsigned seed : seeds) {
    std::mt19937 random(seed);
    const auto flag = [&] { return random() % 2 == 0; };
    const GeneratedPlanShape shape{seed, 40 + static_cast<int>(random() % 120), flag(), flag(), flag(), flag(), flag()};
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectLevelledToTheEnd(shape);
  }
}

}  // namespace
}  // namespace quel
