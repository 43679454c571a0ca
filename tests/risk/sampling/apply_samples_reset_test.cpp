// Sampled durations, quantities and sub-resource values, percentage lags,
// and the reset that makes iterations independent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "risk/sampling/risk_random.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

// A fixture plan with every kind of risk: durations, an assignment, a
// sub-resource entry, links, a branch, existence and a calendar.
class FullPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"P", "A", "B", "C", "S", "K1", "K2", "E"}) plan.AddTask(id, 8);
    plan.Child("S", "K1");
    plan.Child("S", "K2");
    plan.Link("P", "A");
    plan.Link("P", "B");
    plan.Link("A", "C");
    plan.Link("B", "C");
    plan.Link("C", "E");
    plan.Link("P", "K1");
    plan.Link("P", "K2");
    plan.Task("C").NudgeDate = 120;
    // A percentage lag on C's predecessor link from A: 50 % of C.
    for (CLink* half : {&plan.LinkHalf("A", "C"), &plan.SuccessorHalf("A", "C")}) {
      half->LagType = kLagAsPercent;
      half->LagPercent = 50.0;
      half->Lag = 4;
    }

    plan.resources.AddResource("CREW", "Crew", kLoadingNormal, 10.0, -1, false, true, false);
    plan.resources.AddResource("MAN", "Man", kLoadingNormal, 2.0, -1, false, true, false);
    CAssignment assignment;
    assignment.Resource = 0;
    assignment.Amount = 8.0;
    plan.resources.InsertAssignment(plan.Index("A"), assignment, 0);
    plan.resources.AddSubResource(0, 1, 3.0, -1);

    duration = &plan.AddDurationRisk("C", 10.0, 10.0);
    quantity = &plan.AddRisk(kRiskKindAssignment);
    quantity->SetParam(kRiskParamMin, 20.0);
    quantity->SetParam(kRiskParamMax, 30.0);
    plan.records.GetAssignment(0)->Risk = plan.RiskIndex(*quantity);
    amount = &plan.AddRisk(kRiskKindSubResource);
    amount->SetParam(kRiskParamMin, 1.0);
    amount->SetParam(kRiskParamMax, 2.0);
    plan.records.GetResource(0)->SubResources[0].Code = plan.RiskIndex(*amount);
    links = &plan.AddLinksRisk("C", {{"A", 50.0}, {"B", 50.0}});
    branch = &plan.AddBranchRisk("P", {{"K1", 40.0}, {"K2", 40.0}});
    existence = &plan.AddExistenceRisk("E", 20.0, false);
    calendar = &plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-09", 1.0, 0, 1)});
    plan.runValues.dataDate = plan.Date(2025, 1, 1);
    plan.runValues.deterministicPlanFinish = plan.Date(2026, 1, 1);
  }

  void SetSamples(double u) {
    for (CRisk* risk : {duration, quantity, amount, links, branch, existence, calendar}) plan.SetSample(*risk, u);
  }

  // Every record the iterations may touch, as it stands.
  struct State {
    std::vector<CTask> tasks;
    std::vector<CLink> links;
    std::vector<CAssignment> assignments;
    std::vector<CResource> resources;
  };
  State Capture() const {
    State state;
    // The links first: taking the table whole lays it out densely, block
    // starts included.
    plan.records.Links().ForEach([&](const CLink& link) { state.links.push_back(link); });
    plan.records.Tasks().ForEach([&](const CTask& task) { state.tasks.push_back(task); });
    plan.records.Assignments().ForEach([&](const CAssignment& a) { state.assignments.push_back(a); });
    plan.records.Resources().ForEach([&](const CResource& r) { state.resources.push_back(r); });
    return state;
  }
  static void ExpectSame(const State& a, const State& b) {
    ASSERT_EQ(a.tasks.size(), b.tasks.size());
    for (std::size_t i = 0; i < a.tasks.size(); ++i) {
      EXPECT_TRUE(a.tasks[i].Equals(b.tasks[i])) << a.tasks[i].ID;
      EXPECT_EQ(a.tasks[i].RemainingDuration, b.tasks[i].RemainingDuration) << a.tasks[i].ID;
      EXPECT_EQ(a.tasks[i].SavedRemainingDuration, b.tasks[i].SavedRemainingDuration) << a.tasks[i].ID;
      EXPECT_EQ(a.tasks[i].NudgeDate, b.tasks[i].NudgeDate) << a.tasks[i].ID;
      EXPECT_EQ(a.tasks[i].SavedNudgeDate, b.tasks[i].SavedNudgeDate) << a.tasks[i].ID;
      EXPECT_EQ(a.tasks[i].IgnoreTask, b.tasks[i].IgnoreTask) << a.tasks[i].ID;
    }
    EXPECT_EQ(a.links, b.links);
    EXPECT_EQ(a.assignments, b.assignments);
    EXPECT_EQ(a.resources, b.resources);
  }

  IterationTestPlan plan;
  CRisk* duration = nullptr;
  CRisk* quantity = nullptr;
  CRisk* amount = nullptr;
  CRisk* links = nullptr;
  CRisk* branch = nullptr;
  CRisk* existence = nullptr;
  CRisk* calendar = nullptr;
};

TEST_F(FullPlanTest, SampledValuesReachThePlan) {
  plan.Prepare();
  SetSamples(0.9);
  RiskRandomGenerator generator(1);
  plan.applier.ApplyRiskSamples(0, generator);
  const CTask& c = plan.Task("C");
  EXPECT_EQ(c.RemainingDuration, 10);  // 10 + 0.9 truncated
  EXPECT_EQ(c.SavedRemainingDuration, 10);
  EXPECT_EQ(plan.LinkHalf("A", "C").Lag, 5);  // 50 % of the new duration, on both halves
  EXPECT_EQ(plan.SuccessorHalf("A", "C").Lag, 5);
  EXPECT_DOUBLE_EQ(plan.records.GetAssignment(0)->Amount, 20.0 + 0.9 * 10.0);
  EXPECT_DOUBLE_EQ(plan.records.GetResource(0)->SubResources[0].Amount, 1.0 + 0.9 * 1.0);
  EXPECT_EQ(plan.rollUps, 1);
}

TEST_F(FullPlanTest, DurationsTruncateTowardZero) {
  plan.Prepare();
  struct Case {
    double low;
    double high;
    double sample;
    int expected;
  };
  // Uniform over whole periods low .. high: low + u (high - low + 1).
  for (const Case& c : {Case{4.0, 4.0, 0.9, 4}, Case{4.0, 5.0, 0.5, 5}, Case{0.0, 0.0, 0.99, 0}}) {
    duration->SetParam(kRiskParamMin, c.low);
    duration->SetParam(kRiskParamMax, c.high);
    plan.SetSample(*duration, c.sample);
    plan.applier.ApplySampledValues(0);
    EXPECT_EQ(plan.Task("C").RemainingDuration, c.expected);
  }
}

TEST_F(FullPlanTest, OnlyNormalTasksWithoutActualFinishTakeDurations) {
  plan.Task("C").ActualFinish = plan.Date(2024, 5, 1);
  plan.Prepare();
  EXPECT_TRUE(plan.applier.Lists().durations.empty());
  plan.SetSample(*duration, 0.5);
  plan.applier.ApplySampledValues(0);
  EXPECT_EQ(plan.Task("C").RemainingDuration, 8);
}

TEST_F(FullPlanTest, ResetGivesBackThePlanAsItWasBeforeTheRun) {
  const State before = Capture();
  const CalendarBitmap calendarBefore = *plan.calendars.GetBitmap(1);
  plan.Prepare();
  RiskRandomGenerator generator(7);
  for (int i = 0; i < 5; ++i) {
    plan.applier.ResetIterationState(false);
    SetSamples(0.1 + 0.2 * i);
    plan.applier.ApplyRiskSamples(i, generator);
  }
  // The iterations did change the plan.
  EXPECT_TRUE(plan.Task("E").RemainingDuration == 0 || plan.Task("K1").IgnoreTask || plan.Task("K2").IgnoreTask);
  EXPECT_FALSE(*plan.calendars.GetBitmap(1) == calendarBefore);

  plan.applier.ResetIterationState(false);
  plan.applier.RestoreRiskCalendars();
  ExpectSame(before, Capture());
  EXPECT_EQ(*plan.calendars.GetBitmap(1), calendarBefore);
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) EXPECT_FALSE(plan.applier.IsTaskRemovedInIteration(t));
}

TEST_F(FullPlanTest, IterationsAreIndependent) {
  plan.Prepare();
  RiskRandomGenerator first(3);
  plan.applier.ResetIterationState(false);
  SetSamples(0.95);
  plan.applier.ApplyRiskSamples(0, first);
  const State once = Capture();

  // Another iteration in between leaves no trace in the next one.
  RiskRandomGenerator other(11);
  plan.applier.ResetIterationState(false);
  SetSamples(0.05);
  plan.applier.ApplyRiskSamples(1, other);
  RiskRandomGenerator again(3);
  plan.applier.ResetIterationState(false);
  SetSamples(0.95);
  plan.applier.ApplyRiskSamples(0, again);
  ExpectSame(once, Capture());
}

// A reset that puts back only the records the applier wrote leaves the
// plan as a reset of every record does, iteration after iteration, with
// durations, percentage lags, quantities, sub-resource values, links,
// branches, existence and calendars sampled, and with the plan's own
// ignored task and link taking part or not.
TEST_F(FullPlanTest, ResetOfWrittenRecordsEqualsResetOfEveryRecord) {
  CTask& ignored = plan.Task("B");
  ignored.IgnoreTask = true;
  ignored.SavedRemainingDuration = 6;
  ignored.RemainingDuration = 0;
  plan.LinkHalf("P", "K2").Ignore = 1;
  plan.SuccessorHalf("P", "K2").Ignore = 1;
  const State before = Capture();  // lays the link table out densely first
  // A second existence risk that takes the task's links with it.
  CRisk* vanishing = &plan.AddExistenceRisk("K2", 60.0, true);
  const std::vector<CRisk*> sampled{duration, quantity, amount, links, branch, existence, calendar, vanishing};
  for (const bool restoreIgnored : {false, true}) {
    SCOPED_TRACE(restoreIgnored ? "ignored tasks take part" : "ignored tasks stay ignored");
    plan.Prepare();
    plan.applier.SetRecordsWrittenElsewhere(false);
    // The first reset puts back every record: every later one must give
    // the same records.
    plan.applier.ResetIterationState(restoreIgnored);
    const State restored = Capture();
    RiskRandomGenerator generator(5);
    int removed = 0;
    int branchedOff = 0;
    int linksSwitched = 0;
    for (int i = 0; i < 60; ++i) {
      if (i > 0) plan.applier.ResetIterationState(restoreIgnored);
      ExpectSame(restored, Capture());
      for (int t = 0; t < plan.records.GetTaskCount(); ++t) EXPECT_FALSE(plan.applier.IsTaskRemovedInIteration(t));
      if (HasFailure()) return;
      for (std::size_t k = 0; k < sampled.size(); ++k) {
        plan.SetSample(*sampled[k], std::fmod(0.137 * (i + 1) * static_cast<double>(k + 3), 1.0));
      }
      plan.applier.ApplyRiskSamples(i, generator);
      removed += plan.applier.IsTaskRemovedInIteration(plan.Index("E")) ? 1 : 0;
      branchedOff += plan.Task("K1").IgnoreTask || plan.Task("K2").IgnoreTask ? 1 : 0;
      linksSwitched += plan.LinkIgnored("A", "C") == 1 ? 1 : 0;
    }
    // The iterations did switch records off and on.
    EXPECT_GT(removed, 0);
    EXPECT_GT(branchedOff, 0);
    EXPECT_GT(linksSwitched, 0);
    plan.applier.ResetIterationState(false);
    plan.applier.RestoreRiskCalendars();
    ExpectSame(before, Capture());
  }
}

// Records written by someone else (levelling, a handler) are put back at
// the next reset after the caller says they may have been, even if it no
// longer says so by then.
TEST_F(FullPlanTest, RecordsWrittenElsewhereArePutBackAtTheNextReset) {
  const State before = Capture();
  plan.Prepare();
  plan.applier.SetRecordsWrittenElsewhere(false);
  plan.applier.ResetIterationState(false);
  plan.Task("P").NudgeDate = 77;
  plan.Task("A").RemainingDuration = 1;
  plan.LinkHalf("C", "E").Lag = 3;
  plan.applier.SetRecordsWrittenElsewhere(true);
  plan.applier.SetRecordsWrittenElsewhere(false);
  plan.applier.ResetIterationState(false);
  ExpectSame(before, Capture());

  // Told nothing, the reset trusts that only the applier wrote.
  plan.Task("P").NudgeDate = 77;
  plan.applier.ResetIterationState(false);
  EXPECT_EQ(plan.Task("P").NudgeDate, 77);

  // A new run trusts nothing until its caller says so again.
  plan.Task("P").NudgeDate = before.tasks[static_cast<std::size_t>(plan.Index("P"))].NudgeDate;
  plan.Prepare();
  plan.applier.ResetIterationState(false);
  plan.Task("P").NudgeDate = 77;
  plan.applier.ResetIterationState(false);
  ExpectSame(before, Capture());
}

TEST(RestoreIgnoredTest, ThePlansIgnoredTasksTakePartOnlyWhenAsked) {
  IterationTestPlan plan;
  for (const char* id : {"A", "B"}) plan.AddTask(id, 5);
  plan.Link("A", "B");
  CTask& a = plan.Task("A");
  a.IgnoreTask = true;
  a.SavedRemainingDuration = 9;
  a.RemainingDuration = 0;
  plan.LinkHalf("A", "B").Ignore = 1;
  plan.SuccessorHalf("A", "B").Ignore = 1;
  plan.Prepare();

  plan.applier.ResetIterationState(true);
  EXPECT_FALSE(plan.Task("A").IgnoreTask);
  EXPECT_EQ(plan.Task("A").RemainingDuration, 9);
  EXPECT_EQ(plan.LinkIgnored("A", "B"), 0);

  plan.applier.ResetIterationState(false);
  EXPECT_TRUE(plan.Task("A").IgnoreTask);
  EXPECT_EQ(plan.Task("A").RemainingDuration, 0);
  EXPECT_EQ(plan.LinkIgnored("A", "B"), 1);
}

TEST(RestoreIgnoredTest, NothingHappensBeforeTheRunIsPrepared) {
  IterationTestPlan plan;
  plan.AddTask("A", 5);
  RiskRandomGenerator generator(1);
  plan.applier.ResetIterationState(true);
  plan.applier.ApplyRiskSamples(0, generator);
  EXPECT_EQ(plan.Task("A").RemainingDuration, 5);
  EXPECT_EQ(generator.State(), 1);
}

TEST(LinkTwinTest, DamagedHalvesStayUnpaired) {
  IterationTestPlan plan;
  for (const char* id : {"A", "B", "C"}) plan.AddTask(id, 5);
  plan.Link("A", "B");
  plan.Link("B", "C");
  // The successor half on B naming C loses its partner's kind.
  plan.LinkHalf("B", "C").Kind = kLinkStartToStart;
  LinkTwinTable twins;
  twins.Build(plan.records);
  const CTask& b = plan.Task("B");
  EXPECT_GE(twins.Twin(b.FirstLink), 0);                       // A -> B pairs
  EXPECT_EQ(twins.Twin(twins.Twin(b.FirstLink)), b.FirstLink);  // both ways
  EXPECT_EQ(twins.Twin(b.FirstLink + b.PredecessorCount), -1);  // B -> C does not
  EXPECT_EQ(twins.Twin(-1), -1);
  EXPECT_EQ(twins.Twin(plan.records.GetLinkCount()), -1);
}

// Pairs as a plain scan would: each predecessor half, task by task, takes
// the first unpaired successor half (lowest index) on the task it names
// that names it back with its kind. A hub with a wide fan-out, links of
// several kinds, a doubled link, summaries and halves naming no task; and a
// plan large enough to be paired in several runs of tasks.
void ExpectPairsLikeAScan(int kTasks, int hubEvery) {
  SCOPED_TRACE(kTasks);
  IterationTestPlan plan;
  for (int t = 0; t < kTasks; ++t) plan.AddTask("T" + std::to_string(t), 5);
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish};
  for (int t = 2; t < kTasks; ++t) {
    if (t % hubEvery == 0 || t == 7 || t == kTasks - 1) plan.StageLink(1, t, kinds[t % 3]);
    if (t % 4 == 0 && t % hubEvery == 0) plan.StageLink(1, t, kinds[(t + 1) % 3]);
    if (t + 3 < kTasks) plan.StageLink(t, t + 3);
  }
  plan.StageLink(1, 7, kinds[7 % 3]);  // the same link twice
  plan.StageChild(0, 1);
  plan.StageChild(0, 2);
  plan.PlaceStagedLinks();
  PlanRecords& records = plan.records;
  // Two predecessor halves name no task.
  const CTask& last = *records.GetTask(kTasks - 1);
  ASSERT_GE(last.PredecessorCount, 2);
  records.GetLink(last.FirstLink)->Task = kTasks + 5;
  records.GetLink(last.FirstLink + 1)->Task = -1;

  std::vector<int> expected(static_cast<std::size_t>(records.GetLinkCount()), -1);
  for (int t = 0; t < kTasks; ++t) {
    const CTask& task = *records.GetTask(t);
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
      const CLink& half = *records.GetLink(i);
      if (half.Task < 0 || half.Task >= kTasks) continue;
      const CTask& other = *records.GetTask(half.Task);
      const int first = other.FirstLink + other.PredecessorCount;
      for (int j = first; j < first + other.SuccessorCount; ++j) {
        const CLink& candidate = *records.GetLink(j);
        if (candidate.Task != t || candidate.Kind != half.Kind || expected[static_cast<std::size_t>(j)] != -1) continue;
        expected[static_cast<std::size_t>(i)] = j;
        expected[static_cast<std::size_t>(j)] = i;
        break;
      }
    }
  }
  LinkTwinTable twins;
  twins.Build(records);
  ASSERT_EQ(twins.LinkCount(), records.GetLinkCount());
  int paired = 0;
  for (int l = 0; l < records.GetLinkCount(); ++l) {
    EXPECT_EQ(twins.Twin(l), expected[static_cast<std::size_t>(l)]) << "link record " << l;
    if (twins.Twin(l) >= 0) ++paired;
  }
  EXPECT_GT(paired, 2 * kTasks);
}

TEST(LinkTwinTest, PairsLikeAScanOverEveryFanOut) {
  ExpectPairsLikeAScan(40, 1);
  ExpectPairsLikeAScan(9000, 60);
}

}  // namespace

}  // namespace quel
