// A time analysis must not depend on the results of the one before it:
// running it again on the plan it has just scheduled changes nothing. Each
// generated plan mixes the four link kinds, lags, the just-in-time link
// category, summaries, constraints (as late as possible too), progress and
// the three calendars.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

struct TaskResults {
  std::vector<std::int32_t> values;
  bool operator==(const TaskResults&) const = default;
};

TaskResults ResultsOf(const CTask& t) {
  return {{t.EarlyStart, t.EarlyFinish, t.LateStart, t.LateFinish, t.Start, t.Finish, t.JustInTimeStart,
           t.JustInTimeFinish, t.FreeFloat, t.TotalFloat, t.FreeStartFloat, t.TotalStartFloat, t.CalculatedDuration,
           t.ElapsedDuration, t.Critical, t.SchedulingWarnings, t.LinkEnds}};
}

std::string Describe(const TaskResults& r) {
  static const char* const kNames[] = {"EarlyStart",      "EarlyFinish",    "LateStart",       "LateFinish",
                                       "Start",           "Finish",         "JustInTimeStart", "JustInTimeFinish",
                                       "FreeFloat",       "TotalFloat",     "FreeStartFloat",  "TotalStartFloat",
                                       "CalculatedDuration", "ElapsedDuration", "Critical",   "SchedulingWarnings",
                                       "LinkEnds"};
  std::string text;
  for (std::size_t i = 0; i < r.values.size(); ++i)
    text += std::string(kNames[i]) + "=" + std::to_string(r.values[i]) + " ";
  return text;
}

// A plan of `count` tasks from one seed: tasks link only to later tasks
// (no loops), every fifth task heads a summary of the next two.
void Generate(ScheduleTestPlan& plan, unsigned seed, int count) {
  std::mt19937 random(seed);
  auto pick = [&random](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  const int dataDate = plan.Date(2024, 6, 3);
  plan.analysis.Settings().DataDate = dataDate;
  std::vector<bool> summary(static_cast<std::size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    const bool isSummary = i % 5 == 0 && i + 2 < count;
    summary[static_cast<std::size_t>(i)] = isSummary;
    const int index = plan.AddTask(1 + pick(8), pick(3), isSummary ? kTaskSummary : kTaskNormal);
    CTask& task = plan.Task(index);
    if (isSummary) continue;
    switch (pick(8)) {
      case 0:
        task.ConstraintType = kConstraintAsLateAsPossible;
        break;
      case 1:
        task.ConstraintType = kConstraintStartOnOrAfter;
        task.ConstraintDate = dataDate + pick(30);
        break;
      case 2:
        task.ConstraintType = kConstraintFinishOnOrBefore;
        task.ConstraintDate = dataDate + 10 + pick(40);
        break;
      case 3:  // started before the data date
        task.ActualStart = dataDate - 1 - pick(5);
        break;
      default:
        break;
    }
  }
  for (int i = 0; i + 2 < count; ++i)
    if (summary[static_cast<std::size_t>(i)]) {
      plan.Parent(i, i + 1);
      plan.Parent(i, i + 2);
    }
  for (int successor = 1; successor < count; ++successor) {
    if (summary[static_cast<std::size_t>(successor)]) continue;
    const int links = pick(3);
    for (int l = 0; l < links; ++l) {
      const int predecessor = pick(successor);
      if (summary[static_cast<std::size_t>(predecessor)] || predecessor + 2 >= successor) continue;
      plan.Link(predecessor, successor, pick(4), pick(5) - 1, 0, pick(3));
    }
  }
}

class ScheduleRepeatTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ScheduleRepeatTest, ASecondAnalysisChangesNothing) {
  ScheduleTestPlan plan;
  Generate(plan, GetParam(), 40);
  plan.Run();
  std::vector<TaskResults> first;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) first.push_back(ResultsOf(plan.Result(t)));
  plan.analysis.RunTimeAnalysis(0, 0);
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const TaskResults second = ResultsOf(plan.Result(t));
    EXPECT_EQ(first[static_cast<std::size_t>(t)], second)
        << "task " << t << "\n first: " << Describe(first[static_cast<std::size_t>(t)])
        << "\nsecond: " << Describe(second);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScheduleRepeatTest, ::testing::Range(1u, 41u),
                         [](const ::testing::TestParamInfo<unsigned>& seed) {
                           return "Seed" + std::to_string(seed.param);
                         });

}  // namespace

}  // namespace quel
