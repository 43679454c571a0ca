// A load told which task records and link halves changed reads those alone,
// pairs again only the halves between the tasks whose links changed and
// keeps the calendar sets: the working data then schedules as a load of
// every record does (same pairs, same flags, same dates and floats), and a
// change it cannot take alone (a task's type, splits or link block, a
// resource's calendar) makes it a load of every record.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/scheduling/analysis/schedule_values.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// Summaries over groups of tasks, links of every kind with lags on every
// lag calendar code, two links of different kinds between some pairs of
// tasks, progress before the data date, a resource on its own calendar.
void GenerateChangePlan(unsigned seed, ScheduleTestPlan& plan) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int planStart = plan.Date(2024, 1, 1);
  plan.analysis.Settings().DataDate = planStart + 10;
  plan.analysis.Settings().RetainedLogic = seed % 2 == 0;
  const int tasks = 60;
  int summary = -1;
  for (int t = 0; t < tasks; ++t) {
    if (t % 12 == 0) {
      summary = plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskSummary);
      continue;
    }
    const int task = plan.AddTask(below(3) == 0 ? 0 : 1 + below(8), below(3));
    plan.Task(task).SummaryLevel = 1;
    plan.Parent(summary, task);
    if (t < 10 && below(2) == 0) plan.Task(task).ActualStart = planStart + below(5);
  }
  plan.AssignResource(5, ScheduleTestPlan::kSixDay);
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish, kLinkStartToFinish};
  const int lagCodes[] = {0, -1, -2, -3, 1, 2};
  for (int successor = 2; successor < tasks; ++successor) {
    if (successor % 12 == 0) continue;
    for (int l = 0; l < 1 + below(2); ++l) {
      int predecessor = successor - 1 - below(std::min(successor - 1, 15));
      if (predecessor % 12 == 0 && below(2) == 0) predecessor = predecessor + 1;
      const int kind = kinds[below(4)];
      plan.Link(predecessor, successor, kind, below(3) == 0 ? below(4) - 1 : 0, lagCodes[below(6)]);
      // Now and then a second link between the same two tasks.
      if (below(8) == 0) plan.Link(predecessor, successor, kinds[(kind + 1) % 4], 1, 0);
    }
  }
  plan.Build();
}

// The first predecessor half of `task` that is a logic link, -1 none.
int FirstLogicPredecessorHalf(const PlanRecords& records, int task) {
  const CTask& record = *records.GetTask(task);
  for (int i = 0; i < record.PredecessorCount; ++i)
    if (!IsHierarchyLinkKind(records.GetLink(record.FirstLink + i)->Kind)) return record.FirstLink + i;
  return -1;
}

// The successor half that pairs with the predecessor half `half` of `task`
// in a sound plan (same tasks, same kind, the same place among such).
int PairingSuccessorHalf(const PlanRecords& records, int task, int half) {
  const CLink& link = *records.GetLink(half);
  const CTask& owner = *records.GetTask(task);
  int rank = 0;
  for (int i = owner.FirstLink; i < half; ++i) {
    const CLink& other = *records.GetLink(i);
    if (other.Task == link.Task && other.Kind == link.Kind) ++rank;
  }
  const CTask& predecessor = *records.GetTask(link.Task);
  const int first = predecessor.FirstLink + predecessor.PredecessorCount;
  for (int i = first; i < first + predecessor.SuccessorCount; ++i) {
    const CLink& other = *records.GetLink(i);
    if (other.Task == task && other.Kind == link.Kind && rank-- == 0) return i;
  }
  return -1;
}

// One edit of the records and the records it names.
struct NetworkEdit {
  const char* name;
  // Edits the plan, naming the tasks and halves it changed.
  std::function<void(PlanRecords&, std::vector<int>&, std::vector<int>&)> apply;
  // Whether the load can take it from the named records alone.
  bool loadsChangesOnly;
};

std::vector<NetworkEdit> NetworkEdits() {
  const auto bothHalves = [](PlanRecords& records, int task, std::vector<int>& links,
                             const std::function<void(CLink&)>& change) {
    const int half = FirstLogicPredecessorHalf(records, task);
    const int twin = PairingSuccessorHalf(records, task, half);
    for (const int h : {half, twin}) {
      change(*records.GetLink(h));
      links.push_back(h);
    }
  };
  return {
      {"kind changed",
       [=](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         bothHalves(records, 30, links, [](CLink& link) {
           link.Kind = link.Kind == kLinkFinishToStart ? kLinkStartToStart : kLinkFinishToStart;
         });
       },
       true},
      {"link switched off",
       [=](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         bothHalves(records, 41, links, [](CLink& link) { link.Ignore = 1; });
       },
       true},
      {"lag and lag calendar",
       [=](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         bothHalves(records, 22, links, [](CLink& link) {
           link.Lag = 3;
           link.LagCalendar = 3;
         });
       },
       true},
      {"one half names another task",
       [](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         // A damaged block: the half no longer pairs, the one it names
         // gains none.
         const int half = FirstLogicPredecessorHalf(records, 50);
         records.GetLink(half)->Task = 47;
         links.push_back(half);
       },
       true},
      {"two predecessor halves swap the tasks they name",
       [](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         for (int t = 59; t > 0; --t) {
           const CTask& task = *records.GetTask(t);
           std::vector<int> logic;
           for (int i = 0; i < task.PredecessorCount; ++i)
             if (!IsHierarchyLinkKind(records.GetLink(task.FirstLink + i)->Kind)) logic.push_back(task.FirstLink + i);
           if (logic.size() < 2 || records.GetLink(logic[0])->Task == records.GetLink(logic[1])->Task) continue;
           std::swap(records.GetLink(logic[0])->Task, records.GetLink(logic[1])->Task);
           std::swap(records.GetLink(logic[0])->Kind, records.GetLink(logic[1])->Kind);
           links.push_back(logic[0]);
           links.push_back(logic[1]);
           return;
         }
         FAIL() << "no task with two logic links";
       },
       true},
      {"duration, constraint and calendar of a task",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         CTask& task = *records.GetTask(33);
         task.RemainingDuration += 4;
         task.Calendar = ScheduleTestPlan::kSixDay;
         task.ConstraintType = kConstraintStartOnOrAfter;
         task.ConstraintDate = task.EarlyStart + 6;
         tasks.push_back(33);
         tasks.push_back(-1);  // outside the table: passed over
       },
       true},
      {"a task becomes a milestone type",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         records.GetTask(20)->TaskType = kTaskFinishMilestone;
         tasks.push_back(20);
       },
       false},
      {"a task's outline level",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         records.GetTask(21)->SummaryLevel = 2;
         tasks.push_back(21);
       },
       false},
      {"a resource's calendar",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         records.GetResource(0)->WorkCalendar = ScheduleTestPlan::kSevenDay;
         tasks.push_back(5);
       },
       false},
  };
}

std::string FirstChangedValue(const std::vector<std::int64_t>& want, const std::vector<std::int64_t>& got) {
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
    if (want[i] != got[i])
      return "value " + std::to_string(i) + ": " + std::to_string(want[i]) + " then " + std::to_string(got[i]);
  return want.size() == got.size() ? "" : "counts differ";
}

class NetworkChangeLoadTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(NetworkChangeLoadTest, ChangedRecordsOnlyScheduleAsALoadOfAll) {
  for (const NetworkEdit& edit : NetworkEdits()) {
    SCOPED_TRACE(edit.name);
    ScheduleTestPlan plan;
    GenerateChangePlan(GetParam(), plan);
    const ScheduleSettings& settings = plan.analysis.Settings();
    LoadedSchedule kept;
    kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
    ScheduleValuesAfterRun(kept, settings);
    std::vector<int> tasks;
    std::vector<int> links;
    edit.apply(plan.records, tasks, links);
    EXPECT_EQ(kept.loader.LoadNetworkChanges(plan.records, plan.calendars, plan.splits, settings, kept.sets,
                                             kept.data, tasks, links),
              edit.loadsChangesOnly);
    LoadedSchedule fresh;
    fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
    EXPECT_EQ(FirstChangedValue(ScheduleValuesAfterRun(fresh, settings), ScheduleValuesAfterRun(kept, settings)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NetworkChangeLoadTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace

}  // namespace quel
