// Appliers of plans loaded alike share one set of link twins and iteration
// lists; each still switches and samples only its own records.
#include <gtest/gtest.h>

#include <memory>

#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

// X (30 %) and Y (50 %) precede T through a links risk; T has a duration
// risk. `extraLink` adds one more link, which changes the link table.
void BuildShapeTestPlan(IterationTestPlan& plan, bool extraLink = false) {
  for (const char* id : {"X", "Y", "T", "U"}) plan.AddTask(id);
  plan.Link("X", "T");
  plan.Link("Y", "T");
  if (extraLink) plan.Link("T", "U");
  plan.AddLinksRisk("T", {{"X", 30.0}, {"Y", 50.0}});
  plan.AddDurationRisk("T", 2, 12);
  plan.inputs.Prepare(plan.list);
}

// Both links risk and duration risk take the same numbers on either plan.
void SetShapeTestSamples(IterationTestPlan& plan, double linkSample, double durationSample) {
  plan.samples.assign(plan.list.size(), 0.0);
  plan.samples[0] = linkSample;
  plan.samples[1] = durationSample;
  plan.applier.SetSamples(plan.samples);
}

TEST(SharedPlanShapeTest, ACopyOnTheSharedShapeSwitchesItsOwnLinksAsItsOwnShapeWould) {
  IterationTestPlan first;
  IterationTestPlan copy;
  IterationTestPlan alone;
  for (IterationTestPlan* plan : {&first, &copy, &alone}) BuildShapeTestPlan(*plan);
  first.applier.PrepareRun(first.list, first.inputs, first.runValues);
  copy.applier.PrepareRun(copy.list, copy.inputs, copy.runValues, first.applier.Shape());
  alone.applier.PrepareRun(alone.list, alone.inputs, alone.runValues);
  ASSERT_EQ(copy.applier.Shape(), first.applier.Shape());
  // The plan the shape came from lets its run data go first.
  first.applier.FreeRunData();
  for (const double sample : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(sample);
    for (IterationTestPlan* plan : {&copy, &alone}) {
      plan->applier.ResetIterationState(false);
      SetShapeTestSamples(*plan, sample, sample);
      plan->applier.ApplySampledValues(0);
      plan->applier.ApplyLinkRisks();
    }
    EXPECT_EQ(copy.LinkIgnored("X", "T"), alone.LinkIgnored("X", "T"));
    EXPECT_EQ(copy.LinkIgnored("Y", "T"), alone.LinkIgnored("Y", "T"));
    EXPECT_EQ(copy.Task("T").RemainingDuration, alone.Task("T").RemainingDuration);
    // The records the shape was built from stay as they were.
    EXPECT_EQ(first.LinkIgnored("X", "T"), 0);
    EXPECT_EQ(first.LinkIgnored("Y", "T"), 0);
    EXPECT_EQ(first.Task("T").RemainingDuration, 5);
  }
  // 0.5 falls in Y's band: X's link is off on the copy, on both halves.
  EXPECT_EQ(copy.LinkIgnored("X", "T"), 1);
}

// The shape's saved values serve only records that hold the same: a plan
// whose task or link values differ puts back its own at every reset.
TEST(SharedPlanShapeTest, AResetPutsBackTheRecordsOwnValuesWhereTheyDifferFromTheShapes) {
  IterationTestPlan first;
  IterationTestPlan alike;
  IterationTestPlan other;
  for (IterationTestPlan* plan : {&first, &alike, &other}) BuildShapeTestPlan(*plan);
  other.Task("U").RemainingDuration = 9;
  other.records.GetLink(0)->Lag = 3;
  first.applier.PrepareRun(first.list, first.inputs, first.runValues);
  for (IterationTestPlan* plan : {&alike, &other}) {
    plan->applier.PrepareRun(plan->list, plan->inputs, plan->runValues, first.applier.Shape());
    ASSERT_EQ(plan->applier.Shape(), first.applier.Shape());
  }
  first.applier.FreeRunData();
  for (IterationTestPlan* plan : {&alike, &other}) {
    plan->Task("U").RemainingDuration = 20;
    plan->records.GetLink(0)->Lag = 7;
    plan->applier.ResetIterationState(false);
  }
  EXPECT_EQ(alike.Task("U").RemainingDuration, 5);
  EXPECT_EQ(alike.records.GetLink(0)->Lag, 0);
  EXPECT_EQ(other.Task("U").RemainingDuration, 9);
  EXPECT_EQ(other.records.GetLink(0)->Lag, 3);
}

TEST(SharedPlanShapeTest, AShapeOfAnotherLinkTableIsNotUsed) {
  IterationTestPlan other;
  IterationTestPlan plan;
  BuildShapeTestPlan(other, true);
  BuildShapeTestPlan(plan);
  other.applier.PrepareRun(other.list, other.inputs, other.runValues);
  plan.applier.PrepareRun(plan.list, plan.inputs, plan.runValues, other.applier.Shape());
  EXPECT_NE(plan.applier.Shape(), other.applier.Shape());
  EXPECT_EQ(plan.applier.Shape()->twins.LinkCount(), plan.records.GetLinkCount());
  ASSERT_EQ(plan.applier.Lists().linkChoices.size(), 2u);
  SetShapeTestSamples(plan, 0.5, 0.0);
  plan.applier.ApplyLinkRisks();
  EXPECT_EQ(plan.LinkIgnored("X", "T"), 1);
  EXPECT_EQ(plan.LinkIgnored("Y", "T"), 0);
}

TEST(SharedPlanShapeTest, NoShapeBuildsTheApplierItsOwnAndFreeingLeavesAnEmptyOne) {
  IterationTestPlan plan;
  BuildShapeTestPlan(plan);
  plan.applier.PrepareRun(plan.list, plan.inputs, plan.runValues, nullptr);
  ASSERT_NE(plan.applier.Shape(), nullptr);
  EXPECT_EQ(plan.applier.Lists().durations.size(), 1u);
  plan.applier.FreeRunData();
  ASSERT_NE(plan.applier.Shape(), nullptr);
  EXPECT_TRUE(plan.applier.Lists().durations.empty());
  EXPECT_TRUE(plan.applier.Lists().linkChoices.empty());
}

}  // namespace

}  // namespace quel
