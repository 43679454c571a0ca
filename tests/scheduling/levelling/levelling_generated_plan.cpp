/*
 * Draws a whole test plan from one seed, sets the leveller's options for it, and folds the
 * levelled result into a single number. Callers generate, build, configure and then level; the
 * print is taken afterwards. Tests compare such prints with pinned values, so the number and order
 * of random draws are part of the result.
 */
#include "tests/scheduling/levelling/levelling_generated_plan.h"

#include <algorithm>
#include <random>
#include <vector>

namespace quel {

void GeneratePlan(const GeneratedPlanShape& s, LevellingTestPlan& p) {
  std::mt19937 random(s.seed);
  // Each call uses up one draw, so adding, dropping or reordering calls shifts the choices that
  // follow for the same seed.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int calendars[] = {ScheduleTestPlan::kStandard, ScheduleTestPlan::kSevenDay, ScheduleTestPlan::kSixDay};

  std::vector<int> levelled;
  for (int r = 0; r < 4; ++r) levelled.push_back(p.AddResource(2.0 + r));
  levelled.push_back(p.AddProfiledResource({{p.Day(-30), 2.0}, {p.Day(20), 4.0}, {p.Day(60), 1.5}, {p.Day(90), 3.0}}));
  const int unlevelled = p.AddResource(1.0, false);
  const auto pickResource = [&]() {
    return below(12) == 0 ? unlevelled : levelled[static_cast<std::size_t>(below(static_cast<int>(levelled.size())))];
  };

  std::vector<int> linkable;  // Normal tasks and milestones
  int summary = -1;
  int childrenLeft = 0;
  // Summaries and hammocks count in t too, and the body advances it, so the plan ends with exactly
  // taskCount tasks.
  for (int t = 0; t < s.taskCount;) {
    // A new summary waits until the last one has its 2 to 6 children; one opened near the end may
    // get fewer, or none.
    if (s.hierarchy && childrenLeft == 0 && below(14) == 0) {
      summary = p.AddTask(0, ScheduleTestPlan::kSevenDay, kTaskSummary);
      childrenLeft = 2 + below(5);
      ++t;
      continue;
    }
    int type = kTaskNormal;
    const int kindRoll = below(40);
    if (kindRoll == 0) type = kTaskStartMilestone;
    if (kindRoll == 1) type = kTaskFinishMilestone;
    const int duration = type == kTaskNormal ? 1 + below(9) : 0;
    const int task = p.AddTask(duration, calendars[below(3)], type);
    if (summary >= 0 && childrenLeft > 0) {
      p.Task(task).SummaryLevel = 1;
      p.plan.Parent(summary, task);
      if (--childrenLeft == 0) summary = -1;
    }
    if (type == kTaskNormal) {
      const int assignments = below(6) == 0 ? 2 : 1;
      for (int a = 0; a < assignments; ++a) {
        int loading = kLoadingNormal;
        if (s.mixedLoadings) {
          const int roll = below(10);
          loading = roll == 0 ? kLoadingFront : roll == 1 ? kLoadingBack : roll == 2 ? kLoadingSpread : kLoadingNormal;
        }
        // Gives 0.5, 1.5 or 2.5 in about a quarter of cases, else 1 or 2; 2.5 is more than the
        // first resource's supply of 2.0.
        const double amount = below(4) == 0 ? 0.5 + below(3) : 1.0 + below(2);
        p.Assign(task, pickResource(), amount, loading);
      }
    }
    if (!linkable.empty() && below(10) < 7) {
      // Picks among the last 30 linkable tasks: with 45 of them, a draw of 0 gives index 44 and 29
      // gives index 15. The task itself joins the list later, so these links run from older to
      // newer tasks and can't form a loop.
      const int window = std::min(static_cast<int>(linkable.size()), 30);
      const int predecessor = linkable[linkable.size() - 1 - static_cast<std::size_t>(below(window))];
      const int kindRoll2 = below(8);
      const int kind = kindRoll2 == 0 ? kLinkStartToStart : kindRoll2 == 1 ? kLinkFinishToFinish : kLinkFinishToStart;
      p.plan.Link(predecessor, task, kind, below(5) == 0 ? below(3) : 0);
      if (below(25) == 0) p.plan.LastLink().Ignore = 1;
    }
    if (below(30) == 0) {
      p.Task(task).ConstraintType = below(2) == 0 ? kConstraintMustStartOn : kConstraintStartOnOrAfter;
      p.Task(task).ConstraintDate = p.Day(below(40));
    }
    if (type == kTaskNormal && below(8) == 0) {
      p.Task(task).SplitMode = below(2) == 0 ? kSplitNever : kSplitTaskSettings;
      p.Task(task).MaxSplitAllowed = below(4);
      p.Task(task).MinDurationPerWorkPeriod = below(3);
      p.Task(task).MaxDurationPerNonWorkPeriod = below(3) == 0 ? 0 : 3 + below(20);
    }
    if (type == kTaskNormal && duration > 3 && below(25) == 0) {
      p.plan.AddSplit(task, p.Day(1 + below(3)), p.Day(5 + below(3)));
    }
    // With 260 tasks only indexes 0 to 85 can have progress; of the 12 rolls one means finished,
    // two started, and nine change nothing.
    if (s.progress && type == kTaskNormal && t < s.taskCount / 3) {
      const int roll = below(12);
      if (roll == 0) {
        p.Task(task).ActualStart = p.Day(-10 - below(5));
        p.Task(task).ActualFinish = p.Day(-3);
      } else if (roll <= 2) {
        p.Task(task).ActualStart = p.Day(-1 - below(4));
      }
    }
    linkable.push_back(task);
    ++t;
    // A hammock between two recent tasks, sometimes carrying a load.
    if (s.hierarchy && summary < 0 && linkable.size() > 5 && below(25) == 0 && t < s.taskCount) {
      // Spans from the fifth latest linkable task to the current one, and stays out of linkable so
      // that no later task is linked to it.
      const int hammock = p.AddTask(1, ScheduleTestPlan::kSevenDay, kTaskHammock);
      const int from = linkable[linkable.size() - 5];
      p.plan.Link(from, hammock, kLinkFinishToStart);
      p.plan.Link(hammock, task, kLinkFinishToStart);
      if (below(2) == 0) p.Assign(hammock, levelled[0], 1.0);
      ++t;
    }
  }
}

// Only the permission to split follows the shape; the three split limits are the same for each
// plan.
void ConfigureLevelling(const GeneratedPlanShape& s, LevellingTestPlan& p, const ILevellingPriority* own) {
  p.leveller.Options().SplitDefaultAllowed = s.splits;
  p.leveller.Options().SplitDefaultMaxSplits = 3;
  p.leveller.Options().SplitDefaultMinWork = 2;
  p.leveller.Options().SplitDefaultMaxNonWork = 0;
  p.leveller.SetPriority(s.ownPriority ? own : nullptr);
}

std::uint64_t LevelledPlanPrint(const LevellingTestPlan& p) {
  Fingerprint print;
  const PlanRecords& records = p.plan.records;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    print.Add(task.Start);
    print.Add(task.Finish);
    print.Add(task.NudgeDate);
    print.Add(task.ResourceScheduled ? 1 : 0);
    for (const SplitPair& split : p.Splits(t)) {
      print.Add(split.PauseDate);
      print.Add(split.ResumeDate);
    }
    // Ends the task's run of splits, whose length varies, so that split dates can't pass for the
    // next task's values.
    print.Add(-1);
  }
  print.Add(p.leveller.GetCycleCount());
  print.Add(p.leveller.GetPlacedCount());
  print.Add(p.leveller.GetReleasedCount());
  return print.Value();
}

// The cycle print includes floats and leaves out the final print, so it can't be matched against
// the pinned cycle prints, which do the opposite.
SteppedLevellingPrints LevelSteppingThrough(LevellingTestPlan& p, bool wholePlanWalks) {
  p.leveller.SetWholePlanWalks(wholePlanWalks);
  p.leveller.Options().StepThrough = true;
  CycleRecordingHost host(p.plan.records, true);
  p.leveller.SetHost(&host);
  SteppingWindow window;
  p.Level(&window);
  return SteppedLevellingPrints{LevelledPlanPrint(p), host.print.Value(), p.leveller.GetCycleCount()};
}

}  // namespace quel
