#pragma once
// A plan built in code for the time analysis tests: calendars on a day axis
// starting in January 2000 ("Standard" Monday to Friday, "7 Day", "6 Day"),
// tasks, links, hierarchy, splits and resources, laid out in the record
// tables the way the plan document keeps them: each task's predecessor
// halves, then its successor halves; a summary's entries naming its
// children close both lists. The entries naming a task's own parent stand
// after its logic halves, as an import lays the table out, or before them
// (parentEntriesFirst), as they stand once a task with links is outlined.
#include <memory>
#include <vector>

#include "core/application_context.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class ScheduleTestPlan {
 public:
  static constexpr int kStandard = 0;
  static constexpr int kSevenDay = 1;
  static constexpr int kSixDay = 2;

  explicit ScheduleTestPlan(int unitsPerDay = 1);

  // Date number of 00:00 of a day (the first period of the day).
  int Date(int year, int month, int day) const;
  // Weekday of a date number, 0 Monday.
  int Weekday(int date) const { return calendars.Dates().Weekday(date); }

  // A task with the default record values, the given remaining duration
  // and calendar (-1 none); returns its index.
  int AddTask(int duration, int calendar = kStandard, int type = kTaskNormal);
  CTask& Task(int index) { return tasks_[static_cast<std::size_t>(index)]; }
  // A logic link; lagCalendar is the record's code (0 plan default).
  void Link(int predecessor, int successor, int kind = kLinkFinishToStart, int lag = 0, int lagCalendar = 0,
            int category = 0);
  // The last link added; for switching it off or ignoring it.
  CLink& LastLink() { return links_.back().record; }
  // Makes `summary` the summary of `child` (the two hierarchy halves pairs).
  void Parent(int summary, int child);
  // Where Build puts the entries naming a task's own parent in its lists.
  bool parentEntriesFirst = false;
  void AddSplit(int task, int pause, int resume);
  // A resource working on the calendar slot, assigned to the task.
  void AssignResource(int task, int calendar);

  // Writes the tasks and links into the records (replacing what they held)
  // and runs the full analysis; returns its result.
  int Run(int showWarnings = 0);
  // Writes the records only.
  void Build();

  const CTask& Result(int index) const { return *records.GetTask(index); }
  const ScheduleTask& Work(int index) const { return analysis.Data().tasks[static_cast<std::size_t>(index)]; }
  // Its free floats and elapsed duration in the working data.
  DeferredTaskResults WorkDeferred(int index) const {
    return analysis.Data().DeferredAt(static_cast<std::size_t>(index));
  }
  // The bounds the task's dated constraint put on it in the last calculation.
  TaskBounds Bounds(int index) const { return analysis.Data().BoundsOf(Work(index)); }
  const FixedTaskFields& WorkFixed(int index) const { return analysis.Data().fixed[static_cast<std::size_t>(index)]; }
  // The predecessor half of a link of `successor` naming `predecessor` in the
  // records, after Run (null when none).
  const CLink* PredecessorHalf(int successor, int predecessor) const;
  const CLink* SuccessorHalf(int predecessor, int successor) const;

  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt;
  PlanRecords records;
  PlanCalendars calendars;
  TaskSplitTable splits;
  TimeAnalysis analysis;

 private:
  struct PendingLink {
    int predecessor;
    int successor;
    CLink record;
  };
  std::vector<CTask> tasks_;
  std::vector<PendingLink> links_;
  std::vector<std::pair<int, int>> parents_;  // (summary, child)
  std::vector<std::vector<SplitPair>> splits_;
  std::vector<std::vector<int>> resources_;  // per task: resource indexes
  std::vector<int> resourceCalendars_;
};

}  // namespace quel
