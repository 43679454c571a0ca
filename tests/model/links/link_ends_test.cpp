// Link-end flags of a task from its entries, progress and stretch setting.
#include "model/links/link_ends.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

// One row describes a task T between a possible predecessor P and successor S, the state T is in,
// and the exact LinkEnds value it must end with.
struct LinkEndCase {
  const char* name;
  int type;
  int predecessorKind;  // -1 none
  int successorKind;    // -1 none
  bool ignorePredecessor;
  // 0 stands for not started; the rows with 5 show what a start changes.
  int actualStart;
  // -1 leaves the choice to the plan's default, which the test sets to 2.
  int canStretch;
  bool retainedLogic;
  int expected;
};

class LinkEndsTest : public ::testing::TestWithParam<LinkEndCase> {};

TEST_P(LinkEndsTest, FlagsFollowTheEntries) {
  const LinkEndCase& c = GetParam();
  NetworkTestPlan plan;
  plan.AddTask("P");
  const int t = plan.AddTask("T", c.type);
  plan.AddTask("S");
  if (c.predecessorKind >= 0) {
    // The ignore mark travels in LinkValues, so this link is added through the network with its
    // values.
    LinkValues values = NetworkTestPlan::Values(c.predecessorKind);
    values.ignore = c.ignorePredecessor ? 1 : 0;
    ASSERT_TRUE(plan.network.AddLink(plan.Index("P"), t, values, false));
  }
  if (c.successorKind >= 0) {
    ASSERT_TRUE(plan.Link("T", "S", c.successorKind));
  }
  CTask& task = *plan.store.GetTask(t);
  task.ActualStart = c.actualStart;
  task.CanStretch = c.canStretch;
  task.LinkEnds = 0x40;  // replaced, not added to
  LinkEndOptions options;
  options.retainedLogic = c.retainedLogic;
  // Only the row with CanStretch -1 depends on this: it ends with 0x23 like the row that holds 2
  // itself, while the same links with CanStretch 0 give 0x21.
  options.canStretchDefault = 2;
  UpdateTaskLinkEnds(plan.store, t, options);
  EXPECT_EQ(task.LinkEnds, c.expected);
}

// Rows are best read in pairs that differ in one setting. A finish milestone has 0x23 before it
// starts, 0x21 once started, and 0x23 again when started under retained logic. The row names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkEndsTest,
    ::testing::Values(
        LinkEndCase{"NoLinks", kTaskNormal, -1, -1, false, 0, 0, false, 0x21},
        LinkEndCase{"FinishMilestoneNotStarted", kTaskFinishMilestone, -1, -1, false, 0, 0, false, 0x23},
        LinkEndCase{"FinishMilestoneStarted", kTaskFinishMilestone, -1, -1, false, 5, 0, false, 0x21},
        LinkEndCase{"FinishMilestoneRetainedLogic", kTaskFinishMilestone, -1, -1, false, 5, 0, true, 0x23},
        LinkEndCase{"FinishToStartOnly", kTaskNormal, kLinkFinishToStart, kLinkFinishToStart, false, 0, 0, false, 0},
        LinkEndCase{"FinishToFinishIn", kTaskNormal, kLinkFinishToFinish, -1, false, 0, 0, false, 0x23},
        LinkEndCase{"FinishToFinishInStartToStartOut", kTaskNormal, kLinkFinishToFinish, kLinkStartToStart, false,
                    0, 0, false, 0x21},
        // Never stretching: driven at the finish whatever leaves the start.
        LinkEndCase{"NeverStretch", kTaskNormal, kLinkFinishToFinish, kLinkStartToStart, false, 0, 2, false, 0x23},
        LinkEndCase{"PlanSaysNeverStretch", kTaskNormal, kLinkFinishToFinish, kLinkStartToStart, false, 0, -1,
                    false, 0x23},
        LinkEndCase{"SummaryNeverStretches", kTaskSummary, kLinkFinishToFinish, kLinkStartToStart, false, 0, 2,
                    false, 0x21},
        LinkEndCase{"StartedNotDriven", kTaskNormal, kLinkFinishToFinish, -1, false, 5, 0, false, 0x21},
        // An ignored entry does not count.
        LinkEndCase{"IgnoredPredecessor", kTaskNormal, kLinkFinishToFinish, -1, true, 0, 0, false, 0x01},
        LinkEndCase{"StartToFinishIn", kTaskNormal, kLinkStartToFinish, kLinkFinishToFinish, false, 0, 0, false,
                    0x22}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LinkEnds, AllTasksAtOnceAndBadIndexes) {
  NetworkTestPlan plan;
  plan.AddTask("A");
  plan.AddTask("B");
  ASSERT_TRUE(plan.Link("A", "B"));
  // Index 7 is past the two tasks and must write nothing. This has to run before the call with -1,
  // while the flags are still 0.
  UpdateTaskLinkEnds(plan.store, 7, {});
  EXPECT_EQ(plan.Task("A").LinkEnds, 0);
  // -1 updates every task. A has only a successor and gets 0x20, B has only a predecessor and gets
  // 0x01; a normal task with neither has both bits, 0x21.
  UpdateTaskLinkEnds(plan.store, -1, {});
  EXPECT_EQ(plan.Task("A").LinkEnds, 0x20);
  EXPECT_EQ(plan.Task("B").LinkEnds, 0x01);
}

}  // namespace

}  // namespace quel
