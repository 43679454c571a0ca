// The passes against the depth-first passes they replaced
// (reference_calculation.h), on generated plans with every feature the
// passes know: summaries two to four levels deep linked to and from, the
// four link types with lags and leads on every lag calendar, constraints of
// every kind, progress under retained logic and under progress override,
// hammocks, monitor tasks, "As late as possible" tasks, splits, resources with calendars,
// several calendars with holidays, in day, hour and quarter-hour plans, and
// plans with loops. Both run on copies of the same loaded working data, in
// the full and the risk-iteration form, followed by the critical marking;
// every task's dates, floats and marks, every link float and the loops
// reported must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "tests/scheduling/analysis/reference/reference_calculation.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

struct SweepPlanShape {
  unsigned seed;
  int tasks;
  int unitsPerDay;
  bool loops;
  // No summaries.
  bool flat = false;
};

std::string PrintSweepShape(const ::testing::TestParamInfo<SweepPlanShape>& info) {
  return "tasks" + std::to_string(info.param.tasks) + "_units" + std::to_string(info.param.unitsPerDay) + "_seed" +
         std::to_string(info.param.seed) + (info.param.loops ? "_loops" : "") + (info.param.flat ? "_flat" : "");
}

// Fills the plan: an outline, then logic drawn along an order in which
// every task may be worked out (so that the plan has no loop unless asked),
// then progress, constraints, hammocks, splits and resources.
void GenerateSweepPlan(const SweepPlanShape& shape, ScheduleTestPlan& plan) {
  std::mt19937 random(shape.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int u = shape.unitsPerDay;
  const int planStart = plan.Date(2024, 1, 1);
  const int dataDate = planStart + (20 + below(40)) * u;

  // Calendars 3 and 4 besides the default ones, every one but "7 Day" with
  // holidays.
  plan.calendars.AddCalendar("Four day");
  plan.calendars.AddCalendar("Night");
  for (int c = 0; c < plan.calendars.GetCalendarCount(); ++c) {
    CalendarRecord& record = *plan.calendars.GetCalendar(c);
    if (c >= 3) {
      for (int w = 0; w < 7; ++w) {
        record.SetWholeWeekday(w, u, w >= (c == 3 ? 4 : 5));
        if (u == 1 || w >= 5) continue;
        for (int p = 0; p < u; ++p) record.SetWorkWeekBit(w, p, c == 4 ? (p >= u / 3 && p < u * 2 / 3) : p < u / 3);
      }
    }
    plan.calendars.RebuildCalendarBitmap(c);
    if (c == ScheduleTestPlan::kSevenDay) continue;
    for (int h = 0; h < 6; ++h) {
      const int first = planStart / u + below(300);
      plan.calendars.ApplyCalendarException(
          c, plan.calendars.AddCalendarException("Holiday", first * u, (first + 1 + below(3)) * u - 1, {}), false);
    }
  }
  const int calendars = plan.calendars.GetCalendarCount();

  // The outline: a new summary or work task goes under the innermost open
  // summary.
  const int drawnLevels = 2 + below(3);
  const int levels = shape.flat ? 0 : drawnLevels;
  std::vector<int> parent;
  std::vector<std::vector<int>> children;
  std::vector<int> path;
  for (int t = 0; t < shape.tasks; ++t) {
    while (!path.empty() && !children[static_cast<std::size_t>(path.back())].empty() && below(4) == 0)
      path.pop_back();
    const bool summary = static_cast<int>(path.size()) < levels && t + 1 < shape.tasks && below(4) == 0;
    const int calendar = below(10) < 5 ? 0 : below(calendars);
    const int task = summary ? plan.AddTask(0, calendar, kTaskSummary) : plan.AddTask((1 + below(10)) * u, calendar);
    plan.Task(task).SummaryLevel = static_cast<std::int32_t>(path.size());
    parent.push_back(path.empty() ? -1 : path.back());
    children.emplace_back();
    if (!path.empty()) {
      plan.Parent(path.back(), task);
      children[static_cast<std::size_t>(path.back())].push_back(task);
    }
    if (summary) path.push_back(task);
  }
  for (int t = 0; t < shape.tasks; ++t) {
    CTask& task = plan.Task(t);
    if (task.TaskType == kTaskSummary && children[static_cast<std::size_t>(t)].empty()) {
      task.TaskType = kTaskNormal;
      task.RemainingDuration = (1 + below(10)) * u;
    }
  }

  // An order of starts and finishes: a summary's start before its
  // children, its finish after them.
  std::vector<int> startAt(static_cast<std::size_t>(shape.tasks));
  std::vector<int> finishedBy;
  std::vector<int> ready;
  std::vector<int> childrenLeft(static_cast<std::size_t>(shape.tasks));
  for (int t = 0; t < shape.tasks; ++t)
    if (parent[static_cast<std::size_t>(t)] < 0) ready.push_back(t);
  while (!ready.empty()) {
    const std::size_t pick = static_cast<std::size_t>(below(static_cast<int>(ready.size())));
    const int item = ready[pick];
    ready.erase(ready.begin() + static_cast<std::ptrdiff_t>(pick));
    const int task = item >= 0 ? item : -1 - item;
    const std::vector<int>& kids = children[static_cast<std::size_t>(task)];
    int finished = -1;
    if (item >= 0) {
      startAt[static_cast<std::size_t>(task)] = static_cast<int>(finishedBy.size());
      if (plan.Task(task).TaskType == kTaskSummary) {
        childrenLeft[static_cast<std::size_t>(task)] = static_cast<int>(kids.size());
        ready.insert(ready.end(), kids.begin(), kids.end());
      } else {
        finished = task;
      }
    } else {
      finished = task;
    }
    finishedBy.push_back(finished);
    if (finished < 0) continue;
    const int up = parent[static_cast<std::size_t>(finished)];
    if (up >= 0 && --childrenLeft[static_cast<std::size_t>(up)] == 0) ready.push_back(-1 - up);
  }

  // Hammocks: a few work tasks become hammocks; they span from one task to
  // another and are left out of the logic otherwise. A few others become
  // monitor tasks and keep their links.
  std::vector<bool> hammock(static_cast<std::size_t>(shape.tasks), false);
  for (int t = 0; t < shape.tasks; ++t) {
    CTask& task = plan.Task(t);
    if (task.TaskType != kTaskNormal) continue;
    const int roll = below(80);
    if (roll < 2) {
      task.TaskType = kTaskHammock;
      hammock[static_cast<std::size_t>(t)] = true;
    } else if (roll == 2 && shape.seed % 4 == 1) {
      task.TaskType = kTaskMonitor;
    }
  }

  const int kinds[] = {kLinkFinishToStart, kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish,
                       kLinkStartToFinish};
  const int lagCodes[] = {0, -1, -2, -3, 1, 2, 5};
  std::vector<std::pair<int, int>> made;
  for (int successor = 0; successor < shape.tasks; ++successor) {
    const int start = startAt[static_cast<std::size_t>(successor)];
    if (hammock[static_cast<std::size_t>(successor)]) continue;
    const int wanted = below(4);
    for (int tries = 0, count = 0; tries < 12 && count < wanted && start > 0; ++tries) {
      const int predecessor = finishedBy[static_cast<std::size_t>(start - 1 - below(std::min(start, 40)))];
      if (predecessor < 0 || hammock[static_cast<std::size_t>(predecessor)]) continue;
      if (std::find(made.begin(), made.end(), std::make_pair(predecessor, successor)) != made.end()) continue;
      const int roll = below(10);
      const int lag = roll < 5 ? 0 : roll < 9 ? (1 + below(5)) * (u == 1 ? 1 : 1 + below(u)) : -(1 + below(3)) * u / 2 - 1;
      plan.Link(predecessor, successor, kinds[below(5)], lag, lagCodes[below(7)], below(3));
      if (below(30) == 0) plan.LastLink().Ignore = 1;
      made.emplace_back(predecessor, successor);
      ++count;
    }
  }
  // Hammocks from a task's start to a later task's finish.
  for (int t = 0; t < shape.tasks; ++t) {
    if (!hammock[static_cast<std::size_t>(t)] || t < 2) continue;
    const int from = below(t);
    const int to = from + below(t - from);
    if (hammock[static_cast<std::size_t>(from)] || hammock[static_cast<std::size_t>(to)]) continue;
    plan.Link(from, t, kLinkStartToStart);
    plan.Link(to, t, kLinkFinishToFinish);
  }
  if (shape.loops) {
    // Links back along logic already made: each closes a loop.
    for (int l = 0; l < 1 + shape.tasks / 100 && !made.empty(); ++l) {
      const auto [predecessor, successor] = made[static_cast<std::size_t>(below(static_cast<int>(made.size())))];
      plan.Link(successor, predecessor, kinds[below(5)]);
    }
  }

  // Progress early in the plan, constraints, "As late as possible", splits,
  // resources.
  for (int t = 0; t < shape.tasks; ++t) {
    CTask& task = plan.Task(t);
    if (task.TaskType != kTaskNormal) continue;
    const int position = startAt[static_cast<std::size_t>(t)] * 10 / std::max(1, static_cast<int>(finishedBy.size()));
    if (position < 2 && below(3) != 0) {
      task.ActualStart = planStart + below(15) * u + 1;
      if (below(2) == 0) task.ActualFinish = task.ActualStart + (1 + below(4)) * u;
    }
    const int constraint = below(14);
    // A quarter of the plans without "As late as possible" tasks: their
    // floats need no walk in the order.
    const bool delayed = constraint == kConstraintAsLateAsPossible && shape.seed % 4 == 3;
    if (constraint <= kConstraintAsLateAsPossible && constraint != kConstraintNone && !delayed) {
      task.ConstraintType = constraint;
      task.ConstraintDate = dataDate + below(60) * u + (u > 1 ? below(u) : 0);
    }
    if (below(25) == 0) task.RemainingDuration = 0;
    if (below(40) == 0 && task.ActualStart == 0) {
      const int pause = dataDate + below(30) * u;
      plan.AddSplit(t, pause, pause + (1 + below(3)) * u);
    }
    if (below(8) == 0) plan.AssignResource(t, below(calendars));
  }

  ScheduleSettings& settings = plan.analysis.Settings();
  settings.DataDate = dataDate;
  settings.RetainedLogic = below(2) == 0;
  settings.UseActualStartForSS = below(3) == 0;
  settings.MinimiseStretch = below(3);
  settings.CriticalityMethod = below(3);
  settings.CriticalFloat = below(3) * u;
  settings.LinkForJustInTime = below(3);
  settings.SSLinkCalType = -1 - below(3);
  settings.FFLinkCalType = -1 - below(3);
  // No link of the just-in-time category in some plans without summaries.
  if (shape.flat && shape.seed % 8 == 3) settings.LinkForJustInTime = 7;
}

// Every result the passes and the marking leave in the working data.
std::vector<std::int64_t> SweepResults(const ScheduleData& data, bool outOfAxis) {
  std::vector<std::int64_t> values{outOfAxis, data.PlanFinish, data.MaxActualFinish, data.MaxTargetFinish,
                                   data.LoopLinks, data.FirstLoopTask, data.FirstLoopOther};
  for (std::size_t t = 0; t < data.tasks.size(); ++t) {
    const ScheduleTask& task = data.tasks[t];
    const RareTaskFields& rare = data.rare[t];
    for (const std::int32_t value :
         {task.EarlyStart, task.EarlyFinish, task.LateStart, task.LateFinish, task.ScheduledStart,
          task.ScheduledFinish, rare.JustInTimeStart, rare.JustInTimeFinish, task.TotalFloat, task.TotalStartFloat,
          data.DeferredAt(t).FreeFloat, data.DeferredAt(t).FreeStartFloat, task.CalculatedDuration, data.DeferredAt(t).ElapsedDuration, task.SchedulingWarnings,
          task.NudgeBound, task.RemainingDuration, task.ParentSummary, static_cast<std::int32_t>(task.Critical),
          static_cast<std::int32_t>(task.SchedType)})
      values.push_back(value);
  }
  for (const std::int32_t value : data.linkFloats) values.push_back(value);
  for (const std::int32_t hammock : data.hammocks) values.push_back(hammock);
  return values;
}

// Where two result lists first differ, named.
std::string SweepDifference(const std::vector<std::int64_t>& expected, const std::vector<std::int64_t>& actual,
                            const ScheduleData& data) {
  constexpr int kHead = 7;
  constexpr int kPerTask = 20;
  const std::size_t size = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < size; ++i) {
    if (expected[i] == actual[i]) continue;
    std::ostringstream text;
    text << "value " << i;
    const std::size_t taskValues = static_cast<std::size_t>(data.TaskCount()) * kPerTask;
    if (i < kHead) {
      text << " (plan value " << i << ")";
    } else if (i < kHead + taskValues) {
      text << " (task " << (i - kHead) / kPerTask << ", field " << (i - kHead) % kPerTask << ")";
    } else {
      text << " (link half or hammock " << i - kHead - taskValues << ")";
    }
    text << ": before " << expected[i] << ", now " << actual[i];
    return text.str();
  }
  return expected.size() == actual.size() ? std::string() : "lengths differ";
}

// A plan without loops: the passes' results are the reference's.
void ExpectSameAsReferenceWithoutLoops(const PassesBesideReference& run, bool risk) {
  const ScheduleData& before = run.reference;
  ASSERT_EQ(before.LoopLinks, 0);
  EXPECT_EQ(SweepDifference(SweepResults(before, run.referenceOut), SweepResults(run.passes, run.passesOut), before), "")
      << (risk ? "risk iteration" : "full analysis");
}

class PassSweepTest : public ::testing::TestWithParam<SweepPlanShape> {};

TEST_P(PassSweepTest, SameResultsAsTheDepthFirstPasses) {
  const SweepPlanShape shape = GetParam();
  ScheduleTestPlan plan(shape.unitsPerDay);
  GenerateSweepPlan(shape, plan);
  plan.Build();
  ForEachRunBesideReference(plan, [&](const PassesBesideReference& run, bool risk) {
    const ScheduleData& before = run.reference;
    const ScheduleData& now = run.passes;
    // The walks build the order only where the links loop or monitor
    // tasks are walked apart.
    EXPECT_EQ(now.order.walked, shape.loops || now.order.hasMonitors);
    if (!shape.loops) {
      EXPECT_EQ(before.LoopLinks, 0) << "the generated plan has a loop";
    } else {
      EXPECT_GT(before.LoopLinks, 0) << "the generated plan has no loop";
    }
    EXPECT_EQ(SweepDifference(SweepResults(before, run.referenceOut), SweepResults(now, run.passesOut), before), "")
        << (risk ? "risk iteration" : "full analysis");
  });
}

// Small plans at the very start of the time axis, where the backward walks
// of tasks with successors stop at the axis' edge: finish-on-or-before
// dates in the first periods, durations longer than the room left, every
// link type with leads and lags. The plain plans have every task on "7 Day"
// as it is, where every period works and the walks are subtractions, with
// finish-to-start links without lag mostly and some milestones.
struct AxisStartShape {
  unsigned seed;
  int unitsPerDay;
  bool retainedLogic;
  bool plain = false;
};

TEST(AxisStartSweepTest, SameResultsAsTheDepthFirstPassesWhereLateDatesLeaveTheAxis) {
  std::vector<AxisStartShape> shapes;
  const int units[] = {1, 24, 96};
  for (unsigned seed = 1; seed <= 300; ++seed) shapes.push_back({seed, units[seed % 3], seed % 2 == 0});
  for (unsigned seed = 301; seed <= 500; ++seed) shapes.push_back({seed, units[seed % 3], seed % 2 == 0, true});
  // By plain plan or not.
  int edgeWarnings[2] = {0, 0};
  for (const AxisStartShape& shape : shapes) {
    SCOPED_TRACE(::testing::Message() << "seed " << shape.seed << ", units " << shape.unitsPerDay
                                      << (shape.plain ? ", plain" : ""));
    std::mt19937 random(shape.seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ScheduleTestPlan plan(shape.unitsPerDay);
    const int u = shape.unitsPerDay;
    plan.analysis.Settings().DataDate = 1;
    plan.analysis.Settings().RetainedLogic = shape.retainedLogic;
    // "7 Day" with a holiday past the plan: every period of the axis' start
    // works, on a calendar that is no longer plain arithmetic.
    if (!shape.plain) {
      plan.calendars.ApplyCalendarException(
          ScheduleTestPlan::kSevenDay, plan.calendars.AddCalendarException("Holiday", 40 * u, 41 * u - 1, {}), false);
    }
    const int count = 16;
    for (int t = 0; t < count; ++t) {
      const int calendars[] = {ScheduleTestPlan::kStandard, ScheduleTestPlan::kSevenDay, ScheduleTestPlan::kSixDay,
                               -1};
      const int x = shape.plain ? plan.AddTask(below(7) * u, ScheduleTestPlan::kSevenDay)
                                : plan.AddTask((1 + below(6)) * u, calendars[below(4)]);
      if (below(3) == 0) {
        plan.Task(x).ConstraintType = kConstraintFinishOnOrBefore;
        plan.Task(x).ConstraintDate = 1 + below(4 * u);
      }
    }
    for (int t = 1; t < count; ++t) {
      const int links = 1 + below(2);
      for (int k = 0; k < links; ++k) {
        if (shape.plain && below(5) != 0) {
          plan.Link(below(t), t, kLinkFinishToStart);
        } else {
          plan.Link(below(t), t, below(4), (below(7) - 3) * u, below(2) == 0 ? 0 : -1);
        }
      }
    }
    plan.Build();
    ScheduleDataLoader loader;
    CalendarSetTable sets;
    ScheduleData loaded;
    loader.LoadFull(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(), sets, loaded);
    ASSERT_FALSE(plan.analysis.Settings().RiskAnalysisRunning);
    const PassesBesideReference run = RunBesideReference(loaded, sets, plan.analysis.Settings());
    const ScheduleData& before = run.reference;
    ASSERT_EQ(before.LoopLinks, 0);
    EXPECT_EQ(SweepDifference(SweepResults(before, run.referenceOut), SweepResults(run.passes, run.passesOut), before),
              "");
    for (const ScheduleTask& task : before.tasks)
      edgeWarnings[shape.plain ? 1 : 0] += (task.SchedulingWarnings & kSchedulingWarning2) != 0;
  }
  // The plans of both kinds reach the edge: walks ran past the axis' start.
  EXPECT_GT(edgeWarnings[0], 0);
  EXPECT_GT(edgeWarnings[1], 0);
}

std::vector<SweepPlanShape> SweepShapes() {
  std::vector<SweepPlanShape> shapes;
  const int sizes[] = {50, 120, 300, 700, 2000};
  const int units[] = {1, 24, 96};
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const int tasks = sizes[seed % 5];
    shapes.push_back({seed, tasks, units[seed % 3], seed % 10 == 7});
  }
  // Plans without summaries, with and without monitor tasks and "As late
  // as possible" tasks (by the seed), some with loops.
  for (unsigned seed = 201; seed <= 232; ++seed) {
    const int tasks = sizes[seed % 5];
    shapes.push_back({seed, tasks, units[seed % 3], seed % 8 == 5, true});
  }
  return shapes;
}

INSTANTIATE_TEST_SUITE_P(GeneratedPlans, PassSweepTest, ::testing::ValuesIn(SweepShapes()), PrintSweepShape);

// Small plans at the end of the time axis, where the forward walks of
// chains that start near it run out of the axis: every task on "7 Day" as
// it is (every period works, the walks are additions), finish-to-start
// links without lag mostly, some milestones, start-on-or-after dates in the
// last periods, a few "As late as possible" tasks, which run the forward
// pass again from the initial dates, and progress under both logic
// settings.
TEST(AxisEndSweepTest, SameResultsAsTheDepthFirstPassesWhereEarlyDatesLeaveTheAxis) {
  const int units[] = {1, 24, 96};
  int overflowWarnings = 0;
  int tasksInside = 0;
  for (unsigned seed = 1; seed <= 240; ++seed) {
    const int u = units[seed % 3];
    const bool retainedLogic = seed % 2 == 0;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", units " << u);
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ScheduleTestPlan plan(u);
    const int end = plan.calendars.GetTimeAxisLength();
    const int dataDate = end - (4 + below(30)) * u - below(u);
    plan.analysis.Settings().DataDate = dataDate;
    plan.analysis.Settings().RetainedLogic = retainedLogic;
    const int count = 12 + below(12);
    for (int t = 0; t < count; ++t) {
      const int x = plan.AddTask(below(8) * u + (u > 1 ? below(u) : 0), ScheduleTestPlan::kSevenDay);
      CTask& task = plan.Task(x);
      const int roll = below(12);
      if (roll == 0) {
        task.ConstraintType = kConstraintStartOnOrAfter;
        task.ConstraintDate = end - below(6 * u) - 1;
      } else if (roll == 1) {
        task.ConstraintType = kConstraintFinishOnOrBefore;
        task.ConstraintDate = end - below(10 * u) - 1;
      } else if (roll == 2 && seed % 4 == 1) {
        task.ConstraintType = kConstraintAsLateAsPossible;
      } else if (roll == 3 && t < 3) {
        task.ActualStart = dataDate - below(3 * u) - 1;
      }
    }
    for (int t = 1; t < count; ++t) {
      const int links = 1 + below(2);
      for (int k = 0; k < links; ++k) {
        if (below(6) != 0) {
          plan.Link(below(t), t, kLinkFinishToStart);
        } else {
          plan.Link(below(t), t, below(4), (below(5) - 2) * u, below(2) == 0 ? 0 : -1);
        }
      }
    }
    plan.Build();
    ForEachRunBesideReference(plan, [&](const PassesBesideReference& run, bool risk) {
      ExpectSameAsReferenceWithoutLoops(run, risk);
      for (const ScheduleTask& task : run.reference.tasks) {
        overflowWarnings += (task.SchedulingWarnings & kSchedulingWarning1) != 0;
        tasksInside += task.SchedulingWarnings == 0 && task.ScheduledFinish >= dataDate;
      }
    });
  }
  // Walks ran past the axis' end, and other tasks stayed inside it.
  EXPECT_GT(overflowWarnings, 0);
  EXPECT_GT(tasksInside, 0);
}

// Plans without summaries where most tasks are plain (every one on "7 Day"
// as it is, where the walks are subtractions, finish-to-start links without
// lag): some of a plain task's successor links are not plain (a lag,
// another type, a finish milestone or a hammock at the other end, the
// just-in-time category), so that the run of its plain links stops midway
// or before its first; some tasks are not plain themselves (started,
// finished, fixed, on a calendar with non-working periods, milestones,
// finish-no-later-than dates that reach the axis' start), in day, hour and
// quarter-hour plans, full analyses and risk iterations.
TEST(PlainTaskSweepTest, SameResultsAsTheDepthFirstPassesWhereRunsOfPlainLinksStop) {
  const int units[] = {1, 24, 96};
  int plainTasks = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    const int u = units[seed % 3];
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", units " << u);
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ScheduleTestPlan plan(u);
    const int planStart = plan.Date(2024, 1, 1);
    const int dataDate = seed % 5 == 0 ? 1 : planStart + below(20) * u;
    ScheduleSettings& settings = plan.analysis.Settings();
    settings.DataDate = dataDate;
    settings.RetainedLogic = seed % 2 == 0;
    settings.LinkForJustInTime = seed % 4 == 1 ? 1 : 7;
    const int count = 30 + below(60);
    std::vector<bool> hammock(static_cast<std::size_t>(count), false);
    for (int t = 0; t < count; ++t) {
      const int roll = below(40);
      const int calendar = roll == 0 ? ScheduleTestPlan::kStandard : ScheduleTestPlan::kSevenDay;
      const int x = plan.AddTask(roll == 1 ? 0 : (1 + below(6)) * u - (u > 1 ? below(u) : 0), calendar,
                                 roll == 2 && t > 2 ? kTaskHammock : kTaskNormal);
      hammock[static_cast<std::size_t>(x)] = roll == 2 && t > 2;
      CTask& task = plan.Task(x);
      if (roll == 3) {
        task.ConstraintType = kConstraintFinishOnOrBefore;
        task.ConstraintDate = (seed % 5 == 0 ? 1 : dataDate) + below(30 * u);
      } else if (roll == 4) {
        task.ConstraintType = kConstraintMustStartOn;
        task.ConstraintDate = dataDate + below(10 * u);
      } else if (roll == 5 && t < 8 && dataDate > 1) {
        task.ActualStart = dataDate - below(3 * u) - 1;
        if (below(2) == 0) task.ActualFinish = dataDate - 1;
      }
    }
    for (int t = 1; t < count; ++t) {
      if (hammock[static_cast<std::size_t>(t)]) {
        // From one task's start to a later one's finish.
        const int from = below(t);
        const int to = from + below(t - from);
        if (hammock[static_cast<std::size_t>(from)] || hammock[static_cast<std::size_t>(to)]) continue;
        plan.Link(from, t, kLinkStartToStart);
        plan.Link(to, t, kLinkFinishToFinish);
        continue;
      }
      const int links = 1 + below(3);
      for (int k = 0; k < links; ++k) {
        const int predecessor = below(t);
        if (hammock[static_cast<std::size_t>(predecessor)]) continue;
        const int roll = below(12);
        if (roll < 9) {
          plan.Link(predecessor, t, kLinkFinishToStart);
        } else if (roll == 9) {
          plan.Link(predecessor, t, kLinkFinishToStart, 0, 0, 1);
        } else {
          plan.Link(predecessor, t, below(4), (below(5) - 2) * u, below(2) == 0 ? 0 : -1);
        }
      }
    }
    plan.Build();
    ForEachRunBesideReference(plan, [&](const PassesBesideReference& run, bool risk) {
      ExpectSameAsReferenceWithoutLoops(run, risk);
      for (const ScheduleTask& task : run.reference.tasks)
        plainTasks += task.TaskType == kTaskNormal && task.SchedType == kTaskNormal &&
                      run.reference.Inputs(task).ActualStart == 0 &&
                      run.reference.BoundsOf(task).LatestFinish == 0 && task.Has(kTaskHasActiveSuccessor);
    });
  }
  // Most tasks of the plans are plain ones with successors.
  EXPECT_GT(plainTasks, 120 * 30);
}

}  // namespace

}  // namespace quel
