// Branch targets cut out of the plan and links switched off between runs,
// on a real record store with its network.
#include "risk/inputs/plan_branch_cuts.h"

#include <gtest/gtest.h>

#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {
namespace {

// R branches into B, C and D; B leads into B2 and on into E, which C also
// feeds; H is a hammock after B; T is driven by A (FS) or B (SS).
class PlanBranchCutsTest : public ::testing::Test {
 protected:
  // Tasks start with duration 5 and each link is written once, so a test can tell which tasks lose
  // their last live driver. With R-B cut, B2 has no other feed, E still has C, and T still has A.
  void SetUp() override {
    for (const char* id : {"R", "B", "C", "D", "B2", "E", "A", "T"}) plan_.AddTask(id, 5);
    plan_.AddTask("H", 5, kTaskHammock);
    // Differs from the remaining 5, so a restore that mixed up the two kept durations would show.
    plan_.Task("B").OriginalDuration = 7;
    plan_.Link("R", "B");
    plan_.Link("R", "C");
    plan_.Link("R", "D");
    plan_.Link("B", "B2");
    plan_.Link("B2", "E");
    plan_.Link("C", "E");
    plan_.Link("B", "H");
    plan_.Link("A", "T", kLinkFinishToStart);
    plan_.Link("B", "T", kLinkStartToStart);
  }
  int I(const char* id) { return plan_.Index(id); }
  bool Cut(const char* id) { return IsBranchCut(plan_.Task(id)); }
  // A link is stored as two halves, one on each of its tasks. Off wants both halves marked and On
  // wants both unmarked, so a link switched on one side only fails either check.
  bool Off(const char* from, const char* to) {
    return IsLinkSwitchedOff(plan_.LinkHalf(from, to)) && IsLinkSwitchedOff(plan_.SuccessorHalf(from, to));
  }
  bool On(const char* from, const char* to) {
    return !IsLinkSwitchedOff(plan_.LinkHalf(from, to)) && !IsLinkSwitchedOff(plan_.SuccessorHalf(from, to));
  }

  IterationTestPlan plan_;
};

TEST_F(PlanBranchCutsTest, ACutTargetKeepsItsDurationsOnceAndTakesTheChainHangingFromIt) {
  // Set before the cut, to show that neither cutting nor restoring writes the planner's own
  // setting.
  plan_.Task("B").IgnoreTask = true;
  plan_.LinkHalf("R", "B").Ignore = 0;
  std::vector<int> touched;
  ASSERT_TRUE(CutBranchTarget(plan_.records, I("R"), I("B"), &touched));
  EXPECT_TRUE(Cut("B"));
  EXPECT_EQ(plan_.Task("B").RemainingDuration, 0);
  EXPECT_EQ(plan_.Task("B").OriginalDuration, 0);
  EXPECT_TRUE(plan_.Task("B").IgnoreTask) << "the planner's own Ignore Task stays";
  EXPECT_TRUE(Cut("B2")) << "hangs only from B";
  EXPECT_FALSE(Cut("E")) << "C still feeds it";
  EXPECT_FALSE(Cut("H")) << "hammocks are never cut";
  // The start-to-start link from B goes off with the cut, but the finish-to-start link from A
  // stays live.
  EXPECT_FALSE(Cut("T")) << "A still drives it";
  EXPECT_TRUE(Off("R", "B"));
  EXPECT_TRUE(Off("B", "B2"));
  EXPECT_TRUE(Off("B2", "E"));
  EXPECT_TRUE(Off("B", "T"));
  EXPECT_TRUE(On("C", "E"));
  EXPECT_EQ(plan_.LinkHalf("R", "B").Ignore, 0) << "the mark is not the Ignore setting";
  // Two entries for the two tasks cut, B and B2.
  EXPECT_EQ(touched.size(), 2u);

  // A second cut must be refused: B's durations are zero by now, and keeping them again would lose
  // the 5 and 7 checked below.
  EXPECT_FALSE(CutBranchTarget(plan_.records, I("R"), I("B"))) << "cut once";
  // Only the target is named; B2, cut along with it, comes back by the same call.
  RestoreBranchTarget(plan_.records, I("B"));
  EXPECT_FALSE(Cut("B"));
  EXPECT_FALSE(Cut("B2"));
  EXPECT_EQ(plan_.Task("B").RemainingDuration, 5);
  EXPECT_EQ(plan_.Task("B").OriginalDuration, 7);
  EXPECT_EQ(plan_.Task("B2").RemainingDuration, 5);
  for (auto [from, to] : {std::pair{"R", "B"}, {"B", "B2"}, {"B2", "E"}, {"B", "T"}, {"B", "H"}})
    EXPECT_TRUE(On(from, to)) << from << "-" << to;
  EXPECT_TRUE(plan_.Task("B").IgnoreTask);
}

TEST_F(PlanBranchCutsTest, ATargetWithAnotherLivePredecessorIsNotCut) {
  plan_.Link("A", "C");
  EXPECT_FALSE(CutBranchTarget(plan_.records, I("R"), I("C")));
  EXPECT_FALSE(Cut("C"));
  // Ignore is set on both halves, since each task holds its own copy of the link.
  plan_.LinkHalf("A", "C").Ignore = 1;
  plan_.SuccessorHalf("A", "C").Ignore = 1;
  EXPECT_TRUE(CutBranchTarget(plan_.records, I("R"), I("C"))) << "an ignored link drives nothing";
  EXPECT_FALSE(Cut("E")) << "B2 still feeds it";
  // The order matters. Cutting C left E fed through B2; cutting B takes B2 as well, so E loses its
  // last live predecessor and only now follows.
  EXPECT_TRUE(CutBranchTarget(plan_.records, I("R"), I("B")));
  EXPECT_TRUE(Cut("E")) << "all of E's live predecessors are cut now";
}

TEST_F(PlanBranchCutsTest, ASummaryTargetTakesItsSubTasks) {
  plan_.AddTask("S", 1);
  plan_.AddTask("S1", 4);
  plan_.Child("S", "S1");
  plan_.Link("R", "S");
  // No link leads to S1, so the cut reaches it through the summary alone.
  ASSERT_TRUE(CutBranchTarget(plan_.records, I("R"), I("S")));
  EXPECT_TRUE(Cut("S1"));
  EXPECT_EQ(plan_.Task("S1").RemainingDuration, 0);
  RestoreBranchTarget(plan_.records, I("S"));
  EXPECT_FALSE(Cut("S1"));
  EXPECT_EQ(plan_.Task("S1").RemainingDuration, 4);
}

TEST_F(PlanBranchCutsTest, LinkPairsAreFoundBySideAndTypeAndSwitchedTogether) {
  // The successor comes first and the predecessor second, and the type must match: B drives T by
  // start-to-start, so asking for finish-to-start finds nothing.
  EXPECT_TRUE(FindLinkPair(plan_.records, I("T"), I("B"), kLinkStartToStart).Found());
  EXPECT_FALSE(FindLinkPair(plan_.records, I("T"), I("B"), kLinkFinishToStart).Found());
  EXPECT_FALSE(FindLinkPair(plan_.records, I("B"), I("T"), kLinkStartToStart).Found()) << "T is no predecessor of B";
  CRisk& risk = plan_.AddLinksRisk("T", {{"A", 70}});
  risk.m_lstLinkExist.emplace_back(I("B"), kLinkStartToStart, 30.0);
  SwitchLinkPair(plan_.records, FindLinkPair(plan_.records, I("T"), I("A"), kLinkFinishToStart), true);
  EXPECT_TRUE(Off("A", "T"));
  // The risk's entries name the links to switch back on, A-T among them.
  RestoreLinks(plan_.records, I("T"), risk);
  EXPECT_TRUE(On("A", "T"));
}

TEST_F(PlanBranchCutsTest, ARunLiftsTheCutOfSwitchedOnRisksAndPutsItBack) {
  CRisk& on = plan_.AddRisk(kRiskKindBranch);
  on.m_nTaskIndex = I("R");
  on.m_lstTaskExist.emplace_back(I("B"), 60.0);
  on.m_lstTaskExist.emplace_back(I("C"), 40.0);
  // The plan's own choice between the two targets: B is out and C stays.
  ASSERT_TRUE(CutBranchTarget(plan_.records, I("R"), I("B")));
  CRisk& links = plan_.AddLinksRisk("T", {{"A", 70}});
  // With its risk off, the A-T link switched off below must stay off through the lift.
  links.m_bRiskOn = 0;
  SwitchLinkPair(plan_.records, FindLinkPair(plan_.records, I("T"), I("A"), kLinkFinishToStart), true);

  PlanCutLift lift;
  lift.PutBack(plan_.records);  // nothing lifted: nothing happens
  lift.Lift(plan_.records, {plan_.list.begin(), plan_.list.end()});
  EXPECT_FALSE(Cut("B"));
  EXPECT_EQ(plan_.Task("B").RemainingDuration, 5);
  EXPECT_TRUE(On("R", "B"));
  EXPECT_TRUE(Off("A", "T")) << "a switched-off risk keeps the plan's choice";
  plan_.Task("B").RemainingDuration = 9;  // an iteration's sample, which the run puts back itself
  lift.PutBack(plan_.records);
  EXPECT_TRUE(Cut("B"));
  EXPECT_EQ(plan_.Task("B").RemainingDuration, 0);
  EXPECT_TRUE(Off("R", "B"));
  // Gives 5, neither the sampled 9 nor the zero of the cut, so putting the cut back did not take
  // the sample for the plan's duration.
  RestoreBranchTarget(plan_.records, I("B"));
  EXPECT_EQ(plan_.Task("B").RemainingDuration, 5) << "the kept durations survive the run";
}

}  // namespace
}  // namespace quel
