// Walks along long chains and deep outlines run on their own stacks.
#include <gtest/gtest.h>

#include <string>

#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

// Switches off the top of a chain and of an outline, each 20000 tasks long, and checks that the
// mark reaches the far end and that a reset clears it. At that depth a walk that called itself for
// each task could exhaust the call stack. Links are staged and placed together, before the risk is
// added and the run prepared.
TEST(IterationDeepWalkTest, ALongChainHangingFromADroppedBranchGoesWithIt) {
  IterationTestPlan plan;
  constexpr int kChain = 20000;
  plan.AddTask("P");
  plan.AddTask("Other");
  for (int i = 0; i < kChain; ++i) plan.AddTask("T" + std::to_string(i));
  plan.StageLink(0, 2);  // P -> T0
  plan.StageLink(0, 1);  // P -> Other
  for (int i = 1; i < kChain; ++i) plan.StageLink(i + 1, i + 2);
  // The last task is also reached from elsewhere: it stays.
  plan.StageLink(1, kChain + 1);
  plan.PlaceStagedLinks();
  CRisk& risk = plan.AddBranchRisk("P", {{"T0", 50.0}, {"Other", 50.0}});
  plan.Prepare();
  plan.SetSample(risk, 0.75);
  plan.applier.ApplyBranchRisks(0);
  EXPECT_TRUE(plan.Task("T0").IgnoreTask);
  EXPECT_TRUE(plan.Task("T" + std::to_string(kChain - 2)).IgnoreTask);
  EXPECT_FALSE(plan.Task("T" + std::to_string(kChain - 1)).IgnoreTask);
  EXPECT_FALSE(plan.Task("Other").IgnoreTask);
  plan.applier.ResetIterationState(false);
  EXPECT_FALSE(plan.Task("T0").IgnoreTask);
  EXPECT_EQ(plan.Task("T" + std::to_string(kChain - 2)).RemainingDuration, 5);
}

TEST(IterationDeepWalkTest, RemovingTheTopOfADeepOutlineRemovesEveryLevel) {
  IterationTestPlan plan;
  constexpr int kDepth = 20000;
  for (int i = 0; i < kDepth; ++i) plan.AddTask("L" + std::to_string(i));
  for (int i = 1; i < kDepth; ++i) plan.StageChild(i - 1, i);
  plan.PlaceStagedLinks();
  CRisk& risk = plan.AddExistenceRisk("L0", 10.0, true);
  plan.Prepare();
  // The sample of 0.5 lies beyond the 10% chance of existing, so L0 is removed with all below it.
  plan.SetSample(risk, 0.5);
  plan.applier.ApplyExistenceRisks();
  for (const int i : {0, 1, kDepth / 2, kDepth - 1}) EXPECT_TRUE(plan.Task("L" + std::to_string(i)).IgnoreTask) << i;

  // The deepest summary's sub-tasks all vanished, and so on upwards.
  plan.applier.ResetIterationState(false);
  // Only the deepest task is marked; each summary above counts as gone because its one sub-task
  // is.
  plan.applier.Switches().SetTaskIgnored(plan.Index("L" + std::to_string(kDepth - 1)), true);
  EXPECT_TRUE(plan.applier.Switches().AreAllChildrenIgnored(plan.Index("L0")));
  // A task without sub-tasks answers false, although it is ignored itself.
  EXPECT_FALSE(plan.applier.Switches().AreAllChildrenIgnored(plan.Index("L" + std::to_string(kDepth - 1))));
}

}  // namespace

}  // namespace quel
