// The summary roll-up of the time analysis walks an order of the summaries
// the loader keeps (deepest level first, table order within a level),
// made again only when a load sees a task's type or level change. It must
// leave every record as the level-by-level scan over the whole table does
// (RollUpAllSummaryDates, kept as the reference), also after the outline
// changed between loads and on outlines with damaged levels. The full
// analysis writes each link float once: the records hold the floats of the
// working data as the analysis leaves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <vector>

#include "model/records/plan_records.h"
#include "model/summaries/summary_rollup.h"
#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "scheduling/analysis/summary_rollup_order.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

struct OutlineShape {
  unsigned seed;
  int tasks;
  bool damagedLevels;  // levels that do not follow the tree
};

// Tasks in outline order under a random tree up to five levels deep;
// leaves with progress (started, finished, milestones), hammocks among the
// children, links between neighbours; the same seed gives the same plan.
void GenerateOutline(const OutlineShape& shape, ScheduleTestPlan& plan) {
  std::mt19937 random(shape.seed);
  const auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  std::vector<int> path;  // open summaries, outermost first
  int previous = -1;
  for (int i = 0; i < shape.tasks; ++i) {
    while (!path.empty() && roll(4) == 0) path.pop_back();
    const bool summary = path.size() < 5 && roll(3) == 0;
    const int type = summary ? kTaskSummary : roll(9) == 0 ? kTaskHammock : roll(8) == 0 ? kTaskFinishMilestone : kTaskNormal;
    const int t = plan.AddTask(type == kTaskNormal ? 1 + roll(5) : 0, roll(3), type);
    CTask& task = plan.Task(t);
    task.SummaryLevel = static_cast<std::int32_t>(path.size());
    if (!path.empty()) plan.Parent(path.back(), t);
    if (type == kTaskNormal && roll(3) == 0) {
      task.ActualStart = plan.Date(2024, 5, 1 + roll(20));
      if (roll(2) == 0) task.ActualFinish = task.ActualStart + 1 + roll(5);
    }
    if (type == kTaskFinishMilestone && roll(4) == 0) task.ActualFinish = task.ActualStart = plan.Date(2024, 5, 2 + roll(20));
    // A hammock's actual dates are its last placement's, which the working
    // data leaves out.
    if (type == kTaskHammock && roll(2) == 0) {
      task.ActualStart = plan.Date(2024, 5, 1 + roll(10));
      if (roll(2) == 0) task.ActualFinish = task.ActualStart + 2 + roll(9);
    }
    if (previous >= 0 && type != kTaskSummary && roll(2) == 0) plan.Link(previous, t, roll(4), roll(3));
    if (type != kTaskSummary) previous = t;
    if (summary) path.push_back(t);
  }
  if (!shape.damagedLevels) return;
  // A level too deep, one below 0, one skipped, a summary at the deepest
  // level: the reference's level scan decides what rolls up.
  for (int i = 0; i < 6; ++i) {
    CTask& task = plan.Task(roll(shape.tasks));
    task.SummaryLevel = i == 0 ? -1 : i == 1 ? 9 : task.SummaryLevel + (i % 2 == 0 ? 2 : -1);
  }
}

void LoadForOrder(ScheduleTestPlan& plan, ScheduleDataLoader& loader, ScheduleData& data, CalendarSetTable& sets,
                  bool light) {
  if (light) {
    loader.LoadLight(plan.records, plan.splits, plan.analysis.Settings(), data);
  } else {
    loader.LoadFull(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(), sets, data);
  }
}

// What a roll-up writes, for every task.
std::vector<double> RolledUpFields(const PlanRecords& records) {
  std::vector<double> fields;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    for (const double value : {static_cast<double>(task.ActualStart), static_cast<double>(task.ActualFinish),
                               static_cast<double>(task.RemainingDuration), task.PercentComplete,
                               task.EnteredPercentComplete})
      fields.push_back(value);
  }
  return fields;
}

// Changes of the outline between two loads, as edits make them.
void ChangeOutline(ScheduleTestPlan& plan, unsigned seed) {
  std::mt19937 random(seed);
  const int count = plan.records.GetTaskCount();
  for (int i = 0; i < 4; ++i) {
    CTask& task = *plan.records.GetTask(static_cast<int>(random() % static_cast<unsigned>(count)));
    if (i % 2 == 0) {
      task.TaskType = task.TaskType == kTaskSummary ? kTaskNormal : kTaskSummary;
    } else {
      task.SummaryLevel += 1;
    }
  }
}

TEST(SummaryRollUpOrderTest, RollsUpAsTheLevelByLevelScan) {
  const OutlineShape shapes[] = {{1, 40, false}, {2, 300, false}, {3, 300, true}, {4, 7, false},
                                 {5, 120, true}, {6, 1, false},   {7, 500, false}};
  for (const OutlineShape& shape : shapes) {
    for (const bool skipHammocks : {true, false}) {
      for (const bool light : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "seed " << shape.seed << (skipHammocks ? " without" : " with")
                                          << " hammocks" << (light ? ", light loads" : ""));
        ScheduleTestPlan reference;
        ScheduleTestPlan plan;
        // Rolled up from the working data of its loads.
        ScheduleTestPlan fromData;
        for (ScheduleTestPlan* p : {&reference, &plan, &fromData}) {
          GenerateOutline(shape, *p);
          p->Build();
        }
        ScheduleDataLoader loader;
        ScheduleData data;
        CalendarSetTable sets;
        ScheduleDataLoader dataLoader;
        ScheduleData rows;
        CalendarSetTable rowSets;
        // A light load follows a full one, as in a risk run.
        LoadForOrder(plan, loader, data, sets, false);
        LoadForOrder(fromData, dataLoader, rows, rowSets, false);
        for (int round = 0; round < 3; ++round) {
          SCOPED_TRACE(::testing::Message() << "round " << round);
          if (round > 0) {
            for (ScheduleTestPlan* p : {&reference, &plan, &fromData})
              ChangeOutline(*p, shape.seed * 31U + static_cast<unsigned>(round));
            LoadForOrder(plan, loader, data, sets, light);
            LoadForOrder(fromData, dataLoader, rows, rowSets, light);
          }
          RollUpAllSummaryDates(reference.records, skipHammocks);
          RollUpSummaryDates(plan.records, loader.SummariesToRollUp(), skipHammocks);
          RollUpSummaryDates(fromData.records, rows, dataLoader.SummariesToRollUp(), skipHammocks);
          ASSERT_EQ(RolledUpFields(plan.records), RolledUpFields(reference.records));
          ASSERT_EQ(RolledUpFields(fromData.records), RolledUpFields(reference.records));
          // Every summary's working row holds the dates its record now has.
          for (int t = 0; t < fromData.records.GetTaskCount(); ++t) {
            const ScheduleTask& row = rows.tasks[static_cast<std::size_t>(t)];
            if (row.TaskType != kTaskSummary) continue;
            const CTask& record = *fromData.records.GetTask(t);
            const TaskInputFields& in = rows.inputs[static_cast<std::size_t>(t)];
            ASSERT_EQ(in.ActualStart, record.ActualStart) << "task " << t;
            ASSERT_EQ(in.ActualFinish, record.ActualFinish) << "task " << t;
          }
        }
      }
    }
  }
}

// Progress edited between loads, as a planner records it: each edit moves
// a summary's actual dates (or leaves them) and the roll-up from the
// working data must still leave the records as the scan does; a second
// roll-up with nothing changed leaves them so too.
struct ProgressEdit {
  const char* name;
  // Applied to the first normal child of the first summary with one.
  void (*apply)(CTask& child, int day);
};

const ProgressEdit kRollUpProgressEdits[] = {
    {"child starts earlier", [](CTask& child, int day) { child.ActualStart = day - 30; }},
    {"child starts later", [](CTask& child, int day) { child.ActualStart = day + 2; }},
    {"child loses its progress", [](CTask& child, int) { child.ActualStart = child.ActualFinish = 0; }},
    {"child finishes", [](CTask& child, int day) {
       if (child.ActualStart == 0) child.ActualStart = day - 5;
       child.ActualFinish = day;
     }},
    {"child reopened", [](CTask& child, int) { child.ActualFinish = 0; }},
};

TEST(SummaryRollUpOrderTest, RollsUpAsTheScanAfterProgressEdits) {
  for (const ProgressEdit& edit : kRollUpProgressEdits) {
    for (const unsigned seed : {11U, 12U, 13U}) {
      SCOPED_TRACE(::testing::Message() << edit.name << ", seed " << seed);
      ScheduleTestPlan reference;
      ScheduleTestPlan fromData;
      for (ScheduleTestPlan* p : {&reference, &fromData}) {
        GenerateOutline({seed, 200, false}, *p);
        p->Build();
      }
      ScheduleDataLoader loader;
      ScheduleData rows;
      CalendarSetTable sets;
      const int day = fromData.Date(2024, 5, 28);
      for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        if (round == 1) {
          // Every summary's first normal child, so that edits reach summaries
          // with and without progress.
          for (ScheduleTestPlan* p : {&reference, &fromData}) {
            for (int t = 0; t + 1 < p->records.GetTaskCount(); ++t) {
              if (p->Task(t).TaskType != kTaskSummary) continue;
              for (int c = t + 1; c < p->records.GetTaskCount(); ++c) {
                CTask& child = p->Task(c);
                if (child.SummaryLevel <= p->Task(t).SummaryLevel) break;
                if (child.TaskType != kTaskNormal || child.SummaryLevel != p->Task(t).SummaryLevel + 1) continue;
                edit.apply(child, day);
                break;
              }
            }
          }
        }
        LoadForOrder(fromData, loader, rows, sets, false);
        RollUpAllSummaryDates(reference.records, false);
        RollUpSummaryDates(fromData.records, rows, loader.SummariesToRollUp(), false);
        ASSERT_EQ(RolledUpFields(fromData.records), RolledUpFields(reference.records));
      }
    }
  }
}

// The order itself on a small outline: deepest level first, table order
// within a level, nothing at the deepest level or below level 0.
TEST(SummaryRollUpOrderTest, DeepestLevelFirstAndTableOrderWithin) {
  ScheduleTestPlan plan;
  const int levels[] = {0, 1, 2, 3, 1, 2, 0, -1, 2};
  const bool summaries[] = {true, true, true, true, true, false, true, true, true};
  for (std::size_t i = 0; i < std::size(levels); ++i) {
    const int t = plan.AddTask(1, ScheduleTestPlan::kStandard, summaries[i] ? kTaskSummary : kTaskNormal);
    plan.Task(t).SummaryLevel = levels[i];
  }
  plan.Build();
  ScheduleDataLoader loader;
  ScheduleData data;
  CalendarSetTable sets;
  LoadForOrder(plan, loader, data, sets, false);
  const std::vector<std::int32_t> expected = {2, 8, 1, 4, 0, 6};
  const std::span<const std::int32_t> order = loader.SummariesToRollUp();
  EXPECT_EQ(std::vector<std::int32_t>(order.begin(), order.end()), expected);
  // A plan without a summary has nothing to roll up.
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) plan.records.GetTask(t)->TaskType = kTaskNormal;
  LoadForOrder(plan, loader, data, sets, true);
  EXPECT_TRUE(loader.SummariesToRollUp().empty());
}

// After a full analysis, a risk iteration and a plain calculation, every
// link half holds the float the working data ends with, for both ways of
// marking critical tasks.
TEST(LinkFloatStoreTest, RecordsHoldTheFloatsTheAnalysisEndsWith) {
  for (const int method : {0, 2}) {
    for (const unsigned seed : {11U, 12U}) {
      SCOPED_TRACE(::testing::Message() << "method " << method << ", seed " << seed);
      ScheduleTestPlan plan;
      GenerateOutline({seed, 200, false}, plan);
      plan.analysis.Settings().CriticalityMethod = method;
      plan.Run();
      const auto expectStored = [&plan](const char* step) {
        const std::vector<std::int32_t>& floats = plan.analysis.Data().linkFloats;
        ASSERT_EQ(static_cast<int>(floats.size()), plan.records.GetLinkCount());
        for (int l = 0; l < plan.records.GetLinkCount(); ++l)
          ASSERT_EQ(plan.records.GetLink(l)->RelativeFloat, floats[static_cast<std::size_t>(l)])
              << step << ", link half " << l;
      };
      expectStored("full analysis");
      plan.analysis.RunRiskIterationTimeAnalysis(0);
      expectStored("risk iteration");
      plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
      expectStored("calculation");
      plan.analysis.RunTimeAnalysis(0, 0);
      expectStored("second full analysis");
    }
  }
}

}  // namespace

}  // namespace quel
