// The iteration lists of a plan large enough that its tasks and risks are
// read in several runs: every list in task or risk order, and each links or
// branch risk's choices found from its own first entry on.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "risk/sampling/iteration_link_twins.h"
#include "risk/sampling/iteration_lists.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {
namespace {

struct ExpectedChoiceRisk {
  int riskIndex;
  int owner;
  std::vector<int> targets;  // the linked predecessor or branch target of each choice
};

struct ExpectedLists {
  std::vector<int> summaries;
  std::vector<int> durationTasks;
  std::vector<int> durationRisks;
  std::vector<int> percentLagTasks;
  std::vector<ExpectedChoiceRisk> linkRisks;
  std::vector<ExpectedChoiceRisk> branchRisks;
  std::vector<int> existenceTasks;
};

constexpr int kListTasks = 9000;

std::string ListTaskId(int t) { return "T" + std::to_string(t); }

// Tasks in chains of three (t - 1 precedes t unless t % 3 == 0), a summary
// every 50th, duration risks on most normal tasks (some switched off or on
// finished tasks), percentage lags, links and branch risks whose choices
// lie in every run of risks, existence risks.
ExpectedLists BuildListTestPlan(IterationTestPlan& plan) {
  ExpectedLists expected;
  for (int t = 0; t < kListTasks; ++t) plan.AddTask(ListTaskId(t), 5, t % 50 == 0 ? kTaskSummary : kTaskNormal);
  for (int t = 1; t < kListTasks; ++t) {
    if (t % 3 != 0) plan.StageLink(t - 1, t);
  }
  plan.PlaceStagedLinks();
  const auto nextIndex = [&plan] { return static_cast<int>(plan.list.size()); };
  for (int t = 0; t < kListTasks; ++t) {
    CTask& task = *plan.records.GetTask(t);
    if (t % 50 == 0) expected.summaries.push_back(t);
    if (t % 17 == 4 && t % 3 != 0) {
      plan.LinkHalf(ListTaskId(t - 1), ListTaskId(t)).LagType = kLagAsPercent;
      expected.percentLagTasks.push_back(t);
    }
    if (t % 4 != 3) {
      const int index = nextIndex();
      CRisk& risk = plan.AddRisk(kRiskKindDuration, kRiskTypeTriangle);
      risk.m_nTaskIndex = t;
      task.DurationRisk = index;
      if (t % 13 == 0) risk.m_bRiskOn = 0;
      if (t % 40 == 1) task.ActualFinish = 1;
      if (task.TaskType == kTaskNormal && t % 13 != 0 && t % 40 != 1) {
        expected.durationTasks.push_back(t);
        expected.durationRisks.push_back(index);
      }
    }
    if (t % 9 == 2) {
      // One choice on the predecessor; a certain entry and one naming a
      // task that is no predecessor are left out.
      const int index = nextIndex();
      plan.AddLinksRisk(ListTaskId(t), {{ListTaskId(t - 1), 40.0}, {ListTaskId(t - 1), 100.0},
                                        {ListTaskId((t + 5) % kListTasks), 30.0}});
      expected.linkRisks.push_back({index, t, {t - 1}});
    }
    if (t % 11 == 5 && t + 2 < kListTasks) {
      const int index = nextIndex();
      plan.AddBranchRisk(ListTaskId(t), {{ListTaskId(t + 1), 30.0}, {ListTaskId(t + 2), 100.0},
                                         {ListTaskId(t + 2), 60.0}});
      expected.branchRisks.push_back({index, t, {t + 1, t + 2}});
    }
    if (t % 19 == 0) {
      plan.AddExistenceRisk(ListTaskId(t), 70.0, t % 2 == 0);
      expected.existenceTasks.push_back(t);
    }
  }
  return expected;
}

void ExpectChoiceRisks(const std::vector<ChoiceRisk>& listed, const std::vector<ExpectedChoiceRisk>& expected,
                       const std::function<int(int)>& targetOfChoice, const char* what) {
  ASSERT_EQ(listed.size(), expected.size()) << what;
  int next = 0;
  for (std::size_t r = 0; r < listed.size(); ++r) {
    SCOPED_TRACE(std::string(what) + " risk " + std::to_string(r));
    EXPECT_EQ(listed[r].riskIndex, expected[r].riskIndex);
    EXPECT_EQ(listed[r].owner, expected[r].owner);
    ASSERT_EQ(listed[r].count, static_cast<int>(expected[r].targets.size()));
    // Each risk's choices follow the one before's.
    EXPECT_EQ(listed[r].first, next);
    for (int c = 0; c < listed[r].count; ++c) {
      EXPECT_EQ(targetOfChoice(listed[r].first + c), expected[r].targets[static_cast<std::size_t>(c)]);
    }
    next = listed[r].first + listed[r].count;
  }
}

TEST(IterationListsTest, ALargePlansListsFollowTaskAndRiskOrderAcrossEveryRun) {
  IterationTestPlan plan;
  const ExpectedLists expected = BuildListTestPlan(plan);
  ASSERT_GT(plan.list.size(), 2 * std::size_t{4096});
  LinkTwinTable twins;
  twins.Build(plan.records);
  const RiskIterationLists lists = BuildIterationLists(plan.records, plan.list, twins);

  EXPECT_EQ(lists.summaries, expected.summaries);
  EXPECT_EQ(lists.percentLagTasks, expected.percentLagTasks);
  std::vector<int> durationTasks;
  std::vector<int> durationRisks;
  for (const DurationSample& sample : lists.durations) {
    durationTasks.push_back(sample.task);
    durationRisks.push_back(sample.riskIndex);
    EXPECT_EQ(sample.risk, plan.list[static_cast<std::size_t>(sample.riskIndex)]);
  }
  EXPECT_EQ(durationTasks, expected.durationTasks);
  EXPECT_EQ(durationRisks, expected.durationRisks);

  ExpectChoiceRisks(
      lists.linkRisks, expected.linkRisks,
      [&](int c) {
        const LinkChoice& choice = lists.linkChoices[static_cast<std::size_t>(c)];
        EXPECT_EQ(twins.Twin(choice.half), choice.twin);
        return plan.records.GetLink(choice.half)->Task;
      },
      "links");
  EXPECT_EQ(lists.linkChoices.size(), expected.linkRisks.size());
  ExpectChoiceRisks(
      lists.branchRisks, expected.branchRisks,
      [&](int c) { return lists.branchChoices[static_cast<std::size_t>(c)].task; }, "branch");

  std::vector<int> existenceTasks;
  for (const ExistenceChoice& choice : lists.existence) existenceTasks.push_back(choice.task);
  EXPECT_EQ(existenceTasks, expected.existenceTasks);

  // Built again from the same records: the same lists.
  const RiskIterationLists again = BuildIterationLists(plan.records, plan.list, twins);
  EXPECT_EQ(again.durations.size(), lists.durations.size());
  EXPECT_EQ(again.linkChoices.size(), lists.linkChoices.size());
  EXPECT_EQ(again.branchChoices.size(), lists.branchChoices.size());
}

}  // namespace
}  // namespace quel
