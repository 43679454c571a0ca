// The records an iteration may change, as the applier names them to the
// time analysis: every task and link record that differs from the last
// iteration's after the reset and the new samples is named; with branch or
// existence risks nothing is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "risk/sampling/risk_random.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

// These tests check that the indices the applier names cover the records that really change from
// one iteration to the next. The main test copies the records, runs an iteration and looks up each
// record that differs in the named lists. The check goes one way: a record may be named and stay
// the same, but none may change unnamed. The other tests cover the plans for which the applier
// must decline to name anything.
bool NamesIndex(std::span<const int> list, int index) { return std::find(list.begin(), list.end(), index) != list.end(); }

// Durations, a percentage lag measured on them, a links risk and a calendar
// risk, over a small network with a summary.
class IterationChangesTest : public ::testing::Test {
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
    plan.Link("K1", "K2");
    // Each half of a link holds its own lag, so both are set alike. The lag of 4 is 50% of the
    // tasks' duration of 8.
    for (CLink* half : {&plan.LinkHalf("K1", "K2"), &plan.SuccessorHalf("K1", "K2")}) {
      half->LagType = kLagAsPercent;
      half->LagPercent = 50.0;
      half->Lag = 4;
    }
    // The pointers are collected while more risks are being added, so the plan must keep each risk
    // at its address.
    risks = {&plan.AddDurationRisk("C", 4.0, 20.0), &plan.AddDurationRisk("K1", 1.0, 9.0),
             &plan.AddDurationRisk("K2", 2.0, 30.0),
             &plan.AddLinksRisk("C", {{"A", 50.0}, {"B", 50.0}}),
             &plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-09", 50.0, 0, 1)})};
    plan.runValues.dataDate = plan.Date(2025, 1, 1);
    plan.runValues.deterministicPlanFinish = plan.Date(2026, 1, 1);
  }

  // The reset comes first, so that the samples act on the plan's own values and not on the last
  // iteration's. All risks share one sample, while the calendar risk draws from a generator seeded
  // by the iteration's number.
  void Iterate(int iteration, double sample) {
    plan.applier.ResetIterationState(false);
    for (const CRisk* risk : risks) plan.SetSample(*risk, sample);
    RiskRandomGenerator generator(static_cast<unsigned>(iteration + 1));
    plan.applier.ApplyRiskSamples(iteration, generator);
  }

  IterationTestPlan plan;
  std::vector<CRisk*> risks;
};

TEST_F(IterationChangesTest, EveryRecordAnIterationChangesIsNamed) {
  plan.Prepare();
  std::span<const int> tasks;
  std::span<const int> links;
  // The lists are fetched once, before any iteration, and serve for all of them: they depend on
  // the prepared plan and not on the samples, and the spans must stay valid while iterations run.
  ASSERT_TRUE(plan.applier.IterationChanges(tasks, links));
  const double samples[] = {0.1, 0.9, 0.9, 0.3, 0.75, 0.0, 0.5};
  // Run before the comparison starts, so that the first copies hold what an iteration left and not
  // the untouched plan.
  Iterate(0, samples[0]);
  // Without these counts the test would pass unnoticed if no record ever changed, since no index
  // would be looked up.
  int changedTasks = 0;
  int changedLinks = 0;
  for (int i = 1; i < static_cast<int>(std::size(samples)); ++i) {
    // Copies by value, because an iteration writes into the records in place.
    std::vector<CTask> taskBefore;
    std::vector<CLink> linkBefore;
    plan.records.Tasks().ForEach([&](const CTask& task) { taskBefore.push_back(task); });
    plan.records.Links().ForEach([&](const CLink& link) { linkBefore.push_back(link); });
    Iterate(i, samples[i]);
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      const CTask& now = *plan.records.GetTask(t);
      const CTask& was = taskBefore[static_cast<std::size_t>(t)];
      // The three fields are compared beside Equals, so a change in one of them counts whether or
      // not Equals looks at it.
      if (now.Equals(was) && now.RemainingDuration == was.RemainingDuration && now.NudgeDate == was.NudgeDate &&
          now.IgnoreTask == was.IgnoreTask)
        continue;
      ++changedTasks;
      EXPECT_TRUE(NamesIndex(tasks, t)) << "iteration " << i << " task " << now.ID;
    }
    for (int l = 0; l < plan.records.GetLinkCount(); ++l) {
      if (*plan.records.GetLink(l) == linkBefore[static_cast<std::size_t>(l)]) continue;
      ++changedLinks;
      EXPECT_TRUE(NamesIndex(links, l)) << "iteration " << i << " half " << l;
    }
  }
  // The samples change durations, lags and the chosen link.
  EXPECT_GT(changedTasks, 0);
  EXPECT_GT(changedLinks, 0);
}

TEST(IterationChangesSwitchTest, BranchAndExistenceRisksNameNothing) {
  for (const bool existence : {false, true}) {
    IterationTestPlan other;
    for (const char* id : {"P", "K1", "K2", "E"}) other.AddTask(id, 8);
    other.Link("P", "K1");
    other.Link("P", "K2");
    other.Link("K2", "E");
    if (existence) {
      other.AddExistenceRisk("E", 20.0, true);
    } else {
      other.AddBranchRisk("P", {{"K1", 40.0}, {"K2", 40.0}});
    }
    other.Prepare();
    std::span<const int> tasks;
    std::span<const int> links;
    // False does not mean that nothing changed: switched-off tasks spread through the network, so
    // a caller must not take the empty lists as a complete answer.
    EXPECT_FALSE(other.applier.IterationChanges(tasks, links)) << existence;
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(links.empty());
  }
}

TEST(IterationChangesUnpreparedTest, NothingIsNamedBeforeTheRunIsPrepared) {
  IterationTestPlan plan;
  plan.AddTask("A");
  std::span<const int> tasks;
  std::span<const int> links;
  EXPECT_FALSE(plan.applier.IterationChanges(tasks, links));
}

}  // namespace

}  // namespace quel
