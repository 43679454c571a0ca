// Probabilistic links and branches, and summaries whose sub-tasks vanish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "risk/sampling/risk_random.h"
#include "risk/string_ids.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

// X (30 %), Y (50 %) and Z (100 %) all precede T.
class LinkRiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"X", "Y", "Z", "T"}) plan.AddTask(id);
    plan.Link("X", "T");
    plan.Link("Y", "T");
    plan.Link("Z", "T");
  }
  IterationTestPlan plan;
};

// The sample times 100 is looked up in bands stacked in entry order, open below and closed above.
// So 0.6 gives 60, which lies in Y's band and switches X off, while 0.3 and 0.8 sit on upper edges
// and still belong to X and Y. A sample of 0.0 lies below the first band and keeps neither. Z at
// 100 % takes no band, so its link stays on for every sample.
TEST_F(LinkRiskTest, TheBandHoldingTheSampleKeepsItsLink) {
  CRisk& risk = plan.AddLinksRisk("T", {{"X", 30.0}, {"Y", 50.0}, {"Z", 100.0}});
  plan.Prepare();
  struct Case {
    double sample;
    int x;
    int y;
  };
  // Bands (0, 30] and (30, 80]; beyond 80 no uncertain link takes part.
  for (const Case& c : {Case{0.6, 1, 0}, Case{0.9, 1, 1}, Case{0.2, 0, 1}, Case{0.3, 0, 1}, Case{0.8, 1, 0},
                        Case{0.0, 1, 1}}) {
    SCOPED_TRACE(c.sample);
    // Starts each case from the prepared plan, so that links switched off for the previous sample
    // do not carry over.
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, c.sample);
    plan.applier.ApplyLinkRisks();
    EXPECT_EQ(plan.LinkIgnored("X", "T"), c.x);
    EXPECT_EQ(plan.LinkIgnored("Y", "T"), c.y);
    EXPECT_EQ(plan.LinkIgnored("Z", "T"), 0);
  }
}

TEST_F(LinkRiskTest, ACertainEntryIsNeverTouched) {
  // A link is stored as two halves, the predecessor half on T and the successor half on Z. Both
  // are marked before Prepare, so the reset with false treats the link as ignored by the plan and
  // leaves it off.
  plan.LinkHalf("Z", "T").Ignore = 1;  // switched off in the plan itself
  plan.SuccessorHalf("Z", "T").Ignore = 1;
  CRisk& risk = plan.AddLinksRisk("T", {{"Z", 100.0}, {"X", 30.0}});
  plan.Prepare();
  // 0.1 falls in X's band (0, 30], while 0.5 and 1.0 lie beyond it. Whether or not the uncertain
  // link is chosen, Z must stay off: being certain does not switch a link on.
  for (const double sample : {0.1, 0.5, 1.0}) {
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, sample);
    plan.applier.ApplyLinkRisks();
    EXPECT_EQ(plan.LinkIgnored("Z", "T"), 1);
  }
}

TEST_F(LinkRiskTest, AnEntryWhoseLinkIsGoneTakesNoBand) {
  plan.AddTask("Gone");
  // "Gone" was a predecessor once; its link no longer exists.
  CRisk& risk = plan.AddLinksRisk("T", {{"Gone", 30.0}, {"Y", 50.0}});
  plan.Prepare();
  ASSERT_EQ(plan.applier.Lists().linkChoices.size(), 1u);
  plan.SetSample(risk, 0.4);
  plan.applier.ApplyLinkRisks();
  EXPECT_EQ(plan.LinkIgnored("Y", "T"), 0);
}

TEST_F(LinkRiskTest, ASwitchedOffRiskChangesNothing) {
  CRisk& risk = plan.AddLinksRisk("T", {{"X", 30.0}, {"Y", 50.0}});
  risk.m_bRiskOn = 0;
  plan.Prepare();
  // 95 lies beyond both bands (0, 30] and (30, 80], so with the risk on both links would be
  // ignored. Two zeros therefore show that the risk was skipped.
  plan.SetSample(risk, 0.95);
  plan.applier.ApplyLinkRisks();
  EXPECT_EQ(plan.LinkIgnored("X", "T"), 0);
  EXPECT_EQ(plan.LinkIgnored("Y", "T"), 0);
}

// P branches to A or B (50 % each); A leads to C, which hangs only from A;
// B is also reached from Q; both A and B lead to D.
class BranchRiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"P", "Q", "A", "B", "C", "D"}) plan.AddTask(id, 4);
    // A nudge date other than zero lets a test see it being cleared and kept aside when A is
    // dropped.
    plan.Task("A").NudgeDate = 77;
    plan.Link("P", "A");
    plan.Link("P", "B");
    plan.Link("Q", "B");
    plan.Link("A", "C");
    plan.Link("A", "D");
    plan.Link("B", "D");
  }
  IterationTestPlan plan;
};

TEST_F(BranchRiskTest, ATargetWithAnotherLivePredecessorIsNeverDropped) {
  CRisk& risk = plan.AddBranchRisk("P", {{"A", 50.0}, {"B", 50.0}});
  plan.Prepare();
  // 0.3 chooses A, which leaves B unchosen, yet B stays because Q still leads to it. The other two
  // samples fall in B's own band (50, 100].
  for (const double sample : {0.3, 0.99, 1.0}) {
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, sample);
    plan.applier.ApplyBranchRisks(0);
    EXPECT_FALSE(plan.Task("B").IgnoreTask);
    EXPECT_EQ(plan.Task("B").RemainingDuration, 4);
  }
}

TEST_F(BranchRiskTest, ADroppedTargetTakesTheChainThatHangsOnlyFromIt) {
  CRisk& risk = plan.AddBranchRisk("P", {{"A", 50.0}, {"B", 50.0}});
  plan.Prepare();
  // 70 lies in B's band (50, 100], so A is not chosen, and P is its only predecessor.
  plan.SetSample(risk, 0.7);
  plan.applier.ApplyBranchRisks(0);

  // Dropping a task moves its duration and nudge date into the Saved fields and zeroes the live
  // ones.
  const CTask& a = plan.Task("A");
  EXPECT_TRUE(a.IgnoreTask);
  EXPECT_EQ(a.RemainingDuration, 0);
  EXPECT_EQ(a.NudgeDate, 0);
  EXPECT_EQ(a.SavedRemainingDuration, 4);  // kept aside
  EXPECT_EQ(a.SavedNudgeDate, 77);
  EXPECT_TRUE(plan.Task("C").IgnoreTask);   // only from A
  EXPECT_FALSE(plan.Task("D").IgnoreTask);  // B still leads to it
  // Every link of a dropped task is switched off, including A to D, although D itself stays.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"P", "A"}, {"A", "C"}, {"A", "D"}})
    EXPECT_EQ(plan.LinkIgnored(from, to), 1) << from << to;
  EXPECT_EQ(plan.LinkIgnored("B", "D"), 0);
  EXPECT_EQ(plan.LinkIgnored("P", "B"), 0);
}

TEST_F(BranchRiskTest, TargetsWithALivePredecessorStayWhenEveryBandMisses) {
  // A branch with both targets uncertain and a sample beyond their sum.
  plan.Link("Q", "A", kLinkStartToStart);
  CRisk& risk = plan.AddBranchRisk("P", {{"A", 40.0}, {"B", 40.0}});
  plan.Prepare();
  // The bands are (0, 40] and (40, 80], so 90 chooses neither target.
  plan.SetSample(risk, 0.9);
  plan.applier.ApplyBranchRisks(0);
  // Q is alive, so neither target hangs only from P.
  EXPECT_FALSE(plan.Task("A").IgnoreTask);
  EXPECT_FALSE(plan.Task("B").IgnoreTask);
}

TEST(SummaryHidingTest, ASummaryWhoseSubTasksAllVanishWarnsAndIsHidden) {
  IterationTestPlan plan;
  for (const char* id : {"Y", "P", "S", "C1", "C2", "After"}) plan.AddTask(id, 3);
  plan.Child("S", "C1");
  plan.Child("S", "C2");
  plan.Link("Y", "S");
  plan.Link("P", "C1");
  plan.Link("P", "C2");
  plan.Link("S", "After");
  CRisk& risk = plan.AddBranchRisk("P", {{"C1", 40.0}, {"C2", 40.0}});
  plan.Prepare();

  plan.SetSample(risk, 0.9);  // beyond 80: both sub-tasks are dropped
  // The argument is the iteration number, which appears in the warning text.
  plan.applier.ApplyBranchRisks(6);
  ASSERT_EQ(plan.errors.size(), 1u);
  // The warning names the summary and its live predecessor: Y is still there and linked to S,
  // while nothing is left inside S.
  EXPECT_EQ(plan.errors[0], Format(LoadResString(kStrSummaryHiddenWarning), 6, "S", "Y"));
  EXPECT_NE(plan.errors[0].find("Warning on iteration 6:\r\nAll of the sub-tasks for task S do not exist, but Y"),
            std::string::npos);
  EXPECT_TRUE(plan.Task("S").IgnoreTask);
  EXPECT_EQ(plan.LinkIgnored("Y", "S"), 1);
  EXPECT_EQ(plan.LinkIgnored("S", "After"), 1);

  // One warning per iteration.
  plan.applier.ResetIterationState(false);
  // No new sample is set, so 0.9 still applies and both sub-tasks are dropped again. The error
  // list keeps growing across iterations, so a size of 2 means one more warning.
  plan.applier.ApplyBranchRisks(7);
  EXPECT_EQ(plan.errors.size(), 2u);

  // With one sub-task left the summary stays.
  plan.applier.ResetIterationState(false);
  // 30 lies in C1's band (0, 40], so only C2 is dropped.
  plan.SetSample(risk, 0.3);
  plan.applier.ApplyBranchRisks(8);
  EXPECT_EQ(plan.errors.size(), 2u);
  EXPECT_FALSE(plan.Task("S").IgnoreTask);
  EXPECT_EQ(plan.LinkIgnored("Y", "S"), 0);
}

TEST(SummaryHidingTest, NoWarningWithoutALivePredecessorAndNestedSummariesFollow) {
  IterationTestPlan plan;
  for (const char* id : {"P", "Top", "Mid", "Leaf"}) plan.AddTask(id, 3);
  plan.Child("Top", "Mid");
  plan.Child("Mid", "Leaf");
  plan.Link("P", "Leaf");
  // A single target at 50 % still leaves room for a miss: 90 lies beyond its band (0, 50], so Leaf
  // is dropped.
  CRisk& risk = plan.AddBranchRisk("P", {{"Leaf", 50.0}});
  plan.Prepare();
  plan.SetSample(risk, 0.9);
  plan.applier.ApplyBranchRisks(0);
  // Hiding climbs from Leaf to Mid to Top, as each loses its only sub-task. Neither summary has a
  // predecessor, so there is nobody to name in a warning.
  EXPECT_TRUE(plan.errors.empty());
  EXPECT_TRUE(plan.Task("Leaf").IgnoreTask);
  EXPECT_TRUE(plan.Task("Mid").IgnoreTask);
  EXPECT_TRUE(plan.Task("Top").IgnoreTask);
}

TEST(SummaryHidingTest, SummariesKeepLinksThatALinksRiskSwitchedOff) {
  IterationTestPlan plan;
  for (const char* id : {"X", "S", "C"}) plan.AddTask(id, 3);
  plan.Child("S", "C");
  plan.Link("X", "S");
  CRisk& risk = plan.AddLinksRisk("S", {{"X", 50.0}});
  plan.Prepare();
  plan.SetSample(risk, 0.9);
  plan.applier.ApplyLinkRisks();
  // The branch step also settles the summaries, and runs here after the links step. S keeps its
  // child and so stays, but that must not switch the link from X back on, which 90 turned off by
  // missing the band (0, 50].
  plan.applier.ApplyBranchRisks(0);
  EXPECT_EQ(plan.LinkIgnored("X", "S"), 1);
  EXPECT_FALSE(plan.Task("S").IgnoreTask);
}

// A task is removed when the sample times 100 exceeds its percentage. At 40 %, 0.5 removes it but
// 0.4 does not, as equality keeps it. At 100 % even a sample of 1.0 keeps the task, and at 0 % a
// sample of 0.0001 removes it.
TEST(ExistenceRiskTest, RemovalByProbability) {
  struct Case {
    double percent;
    double sample;
    bool removed;
  };
  for (const Case& c : {Case{100.0, 0.9999999, false}, Case{100.0, 1.0, false}, Case{40.0, 0.5, true},
                        Case{40.0, 0.4, false}, Case{0.0, 0.0001, true}}) {
    SCOPED_TRACE(c.percent);
    IterationTestPlan plan;
    plan.AddTask("A", 6);
    CRisk& risk = plan.AddExistenceRisk("A", c.percent, false);
    plan.Prepare();
    plan.SetSample(risk, c.sample);
    plan.applier.ApplyExistenceRisks();
    EXPECT_EQ(plan.applier.IsTaskRemovedInIteration(plan.Index("A")), c.removed);
    EXPECT_EQ(plan.Task("A").RemainingDuration, c.removed ? 0 : 6);
  }
}

TEST(ExistenceRiskTest, KeepingLinksLeavesSuccessorsWaitingAndDrawsWhite) {
  IterationTestPlan plan;
  for (const char* id : {"Before", "A", "After"}) plan.AddTask(id, 6);
  plan.Link("Before", "A");
  plan.Link("A", "After");
  // With false as the last argument, a removed task keeps its links and is not marked IgnoreTask.
  // It stays in the network with a duration of zero, so After still waits for Before through it.
  CRisk& risk = plan.AddExistenceRisk("A", 30.0, false);
  plan.Prepare();
  plan.SetSample(risk, 0.5);
  plan.applier.ApplyExistenceRisks();
  const int a = plan.Index("A");
  EXPECT_TRUE(plan.applier.IsTaskRemovedInIteration(a));
  EXPECT_FALSE(plan.Task("A").IgnoreTask);
  EXPECT_EQ(plan.Task("A").RemainingDuration, 0);
  EXPECT_EQ(plan.LinkIgnored("A", "After"), 0);
  EXPECT_EQ(plan.LinkIgnored("Before", "A"), 0);
  // A removed task gets white whatever colour is passed in, while a task that takes part gets the
  // passed colour back.
  EXPECT_EQ(plan.applier.GetIterationBarColour(a, 0x0000FF), 0x00FFFFFF);
  EXPECT_EQ(plan.applier.GetIterationBarColour(plan.Index("After"), 0x0000FF), 0x0000FF);

  plan.applier.ResetIterationState(false);
  EXPECT_FALSE(plan.applier.IsTaskRemovedInIteration(a));
  EXPECT_EQ(plan.Task("A").RemainingDuration, 6);
}

TEST(ExistenceRiskTest, RemovingLinksHidesTheTaskWithItsLinks) {
  IterationTestPlan plan;
  for (const char* id : {"Before", "A", "After"}) plan.AddTask(id, 6);
  plan.Link("Before", "A");
  plan.Link("A", "After");
  // With true, the task is ignored together with its links instead of being marked as removed, so
  // IsTaskRemovedInIteration stays false. Its duration is then found in SavedRemainingDuration.
  CRisk& risk = plan.AddExistenceRisk("A", 30.0, true);
  plan.Prepare();
  plan.SetSample(risk, 0.5);
  plan.applier.ApplyExistenceRisks();
  EXPECT_TRUE(plan.Task("A").IgnoreTask);
  EXPECT_FALSE(plan.applier.IsTaskRemovedInIteration(plan.Index("A")));
  EXPECT_EQ(plan.Task("A").SavedRemainingDuration, 6);
  EXPECT_EQ(plan.LinkIgnored("A", "After"), 1);
  EXPECT_EQ(plan.LinkIgnored("Before", "A"), 1);
}

TEST(ExistenceRiskTest, ASummaryGoesWithItsChildrenAndAnEmptyRiskIsSkipped) {
  IterationTestPlan plan;
  for (const char* id : {"S", "C1", "C2", "Other"}) plan.AddTask(id, 6);
  plan.Child("S", "C1");
  plan.Child("S", "C2");
  CRisk& risk = plan.AddExistenceRisk("S", 10.0, false);
  CRisk& empty = plan.AddExistenceRisk("Other", 10.0, false);
  // Emptied before Prepare, the risk has no probability to compare with. The sample of 0.5 would
  // remove Other at 10 %, so its unchanged duration shows the risk was passed over.
  empty.m_lstTaskExist.clear();
  plan.Prepare();
  plan.SetSample(risk, 0.5);
  plan.SetSample(empty, 0.5);
  plan.applier.ApplyExistenceRisks();
  // Only S carries the risk; C1 and C2 are removed because they are its children.
  for (const char* id : {"S", "C1", "C2"}) EXPECT_TRUE(plan.applier.IsTaskRemovedInIteration(plan.Index(id))) << id;
  EXPECT_FALSE(plan.applier.IsTaskRemovedInIteration(plan.Index("Other")));
  EXPECT_EQ(plan.Task("Other").RemainingDuration, 6);
}

TEST(ExistenceRiskTest, ARemovedTaskSwitchedOnAgainGetsItsDurationBack) {
  IterationTestPlan plan;
  plan.AddTask("A", 6);
  CRisk& risk = plan.AddExistenceRisk("A", 30.0, false);
  plan.Prepare();
  plan.SetSample(risk, 0.5);
  plan.applier.ApplyExistenceRisks();
  // The removed task was not marked IgnoreTask, yet switching it on must still undo the removal:
  // the duration returns from 0 to 6 and the removed mark is cleared, without a reset.
  plan.applier.Switches().SetTaskIgnored(plan.Index("A"), false);
  EXPECT_EQ(plan.Task("A").RemainingDuration, 6);
  EXPECT_FALSE(plan.applier.IsTaskRemovedInIteration(plan.Index("A")));
}

}  // namespace

}  // namespace quel
