// The task switches of one iteration hold no per-record marks until a
// record is first written (each plan copy of a run would otherwise hold
// them for every record), and once sized they switch, list and clear as
// before; a new run starts with nothing removed.
#include "risk/sampling/iteration_task_switches.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {
namespace {

class IterationTaskSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"A", "B", "C", "D"}) plan.AddTask(id);
    plan.Link("A", "B");
    plan.Link("B", "C");
    plan.Link("C", "D");
    twins.Build(plan.records);
  }

  IterationTestPlan plan;
  LinkTwinTable twins;
  IterationTaskSwitches switches;
};

TEST_F(IterationTaskSwitchesTest, NothingIsHeldUntilARecordIsWritten) {
  switches.Prepare(plan.records, twins);
  EXPECT_EQ(switches.HeldMarkBytes(), 0u);
  EXPECT_FALSE(switches.IsRemoved(plan.Index("B")));
  // Clearing an iteration that switched nothing sizes nothing either.
  switches.ClearRemoved();
  EXPECT_EQ(switches.HeldMarkBytes(), 0u);
  EXPECT_TRUE(switches.WrittenTasks().empty());
}

TEST_F(IterationTaskSwitchesTest, MarksSizedAtTheFirstWriteSwitchListAndClearAsAlways) {
  switches.Prepare(plan.records, twins);
  const int b = plan.Index("B");
  switches.RemoveTask(b, false);
  EXPECT_GT(switches.HeldMarkBytes(), 0u);
  EXPECT_TRUE(switches.IsRemoved(b));
  EXPECT_FALSE(switches.IsRemoved(plan.Index("C")));
  EXPECT_EQ(plan.Task("B").RemainingDuration, 0);
  // The last task and the last link, at the ends of the marks.
  const int d = plan.Index("D");
  switches.SetTaskIgnored(d, true);
  switches.SetTaskIgnored(d, true);
  const std::vector<int> tasks(switches.WrittenTasks().begin(), switches.WrittenTasks().end());
  EXPECT_EQ(tasks, (std::vector<int>{b, d})) << "each written task listed once";
  EXPECT_FALSE(switches.WrittenLinks().empty());
  switches.ClearRemoved();
  EXPECT_FALSE(switches.IsRemoved(b));
  EXPECT_TRUE(switches.WrittenTasks().empty());
  EXPECT_TRUE(switches.WrittenLinks().empty());
  // Listed again in the next iteration: the marks were cleared too.
  switches.SetTaskIgnored(d, false);
  EXPECT_EQ(switches.WrittenTasks().size(), 1u);
}

TEST_F(IterationTaskSwitchesTest, ANewRunStartsWithNothingRemoved) {
  switches.Prepare(plan.records, twins);
  const int b = plan.Index("B");
  switches.RemoveTask(b, false);
  ASSERT_TRUE(switches.IsRemoved(b));
  switches.Release();
  EXPECT_EQ(switches.HeldMarkBytes(), 0u);
  switches.Prepare(plan.records, twins);
  EXPECT_FALSE(switches.IsRemoved(b));
  EXPECT_TRUE(switches.WrittenTasks().empty());
  // Prepared again without a release between runs: still nothing removed.
  switches.RemoveTask(b, false);
  switches.Prepare(plan.records, twins);
  EXPECT_FALSE(switches.IsRemoved(b));
  switches.RemoveTask(plan.Index("C"), false);
  EXPECT_TRUE(switches.IsRemoved(plan.Index("C")));
  EXPECT_FALSE(switches.IsRemoved(b));
}

}  // namespace
}  // namespace quel
