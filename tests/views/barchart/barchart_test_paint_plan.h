/*
 * Answers the painter's questions from public containers, so a test fills in just the facts it
 * needs and the rest keep their defaults. Containers about tasks are keyed by the index in tasks;
 * methods that are given a CTask work the index out from its address. The generators build on one
 * another: GeneratePaintPlan comes first, as AddGeneratedLinks and AddGeneratedCalendars go
 * through the tasks already there. LayOutPaintScreen stands apart and prepares a geometry from the
 * settings.
 */
#pragma once
// A plan for the Gantt painter's tests and benchmarks: tasks held by value
// in list order, every period working, and a generator of large plans with
// an outline, critical, milestone, split, baseline and progress tasks.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/fields/field_name.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/geometry/row_geometry.h"
#include "views/styles/custom_bar_condition.h"
#include "views/styles/custom_bars.h"

namespace quel {

// Custom bar conditions read every field as the task's ID text; the
// indicator flags are the task's bookmark.
class TestCustomBarValues final : public CustomBarTaskValues {
 public:
  int FieldType(int) const override { return kFieldTypeText; }
  bool FlagSet(int, const CTask& task) const override { return task.Bookmark; }
  int DateField(int, const CTask& task) const override { return task.Start; }
  double NumericField(int, const CTask&) const override { return 0.0; }
  std::string FieldText(int, const CTask& task) const override { return task.ID; }
  // Nothing is really parsed: dates, durations and numbers written in a condition become 0. Only
  // the ID, the bookmark and the start can tell tasks apart.
  int ParseDate(std::string_view) const override { return 0; }
  int DurationSubUnits(std::string_view) const override { return 0; }
  double ParseNumber(std::string_view) const override { return 0.0; }
};

// Every period works: the percent point is a straight share of the span.
class TestPaintPlan : public BarchartPaintPlan {
 public:
  // Both ends belong to the task, so start 3 and finish 5 give a duration of 3. The late finish
  // equals the finish until a test changes it. The returned reference is lost when tasks has to
  // grow, so finish with one task before adding the next, or reserve first.
  CTask& Add(int type, int start, int finish) {
    CTask task;
    task.TaskType = type;
    task.Start = start;
    task.Finish = finish;
    task.EarlyStart = start;
    task.LateFinish = finish;
    task.RemainingDuration = finish - start + 1;
    task.CalculatedDuration = task.RemainingDuration;
    tasks.push_back(task);
    return tasks.back();
  }
  // Empty rows stand for one row per task. A list without any rows therefore needs tasks to be
  // empty too.
  int RowCount() const override { return static_cast<int>(rows.empty() ? tasks.size() : rows.size()); }
  int TaskIndexAtRow(int row) const override {
    if (row < 0 || row >= RowCount()) return -1;
    return rows.empty() ? row : rows[static_cast<std::size_t>(row)];
  }
  // The inverse of TaskIndexAtRow, with -1 for a task that has no row. With rows {3, 0, 2}, task 2
  // is in row 2 and task 1 gives -1. A task listed twice gives its first row.
  int RowOfTask(int task) const override {
    if (rows.empty()) return task >= 0 && task < RowCount() ? task : -1;
    const auto found = std::find(rows.begin(), rows.end(), task);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  }
  const CTask& Task(int index) const override { return tasks.at(static_cast<std::size_t>(index)); }
  int DataDate() const override { return dataDate; }
  bool RetainedLogic() const override { return false; }
  int CriticalityMethod() const override { return 0; }
  int CriticalFloat() const override { return criticalFloat; }
  int VeryCriticalFloat() const override { return veryCriticalFloat; }
  // at() throws for a task without an entry in splits, so a task's SplitCount and its entry have
  // to be set together.
  int SplitStart(int task, int i) const override { return splits.at(task).at(static_cast<std::size_t>(i)).first; }
  int SplitFinish(int task, int i) const override { return splits.at(task).at(static_cast<std::size_t>(i)).second; }
  // From 10 to 20 at 40 percent gives 14.0. The fraction is kept, so the point may fall inside a
  // period.
  double PercentPoint(int a, int b, const CTask&, double percent) const override {
    return a + (b - a) * percent / 100.0;
  }
  int WorkingDuration(const CTask&, int a, int b) const override { return b - a; }
  int AddWorkingPeriods(const CTask&, int t, int n) const override { return t + n; }
  int StartFloatDate(const CTask& task) const override { return task.EarlyStart; }
  bool ShowsFloatAndProgress(const CTask&) const override { return true; }
  int StartField(const CTask& task) const override { return task.Start; }
  int FinishField(const CTask& task) const override { return task.Finish; }
  TaskRowLines RowLines(const CTask&) const override { return {}; }
  TaskSheetColours SheetColours(const CTask& task) const override {
    // The key is the task's distance from the start of tasks. A copy of a task has no such
    // distance, so callers must pass the reference that Task gave them; the other lookups by
    // address need the same.
    const auto found = colours.find(&task - tasks.data());
    return found == colours.end() ? TaskSheetColours{} : found->second;
  }
  int ParentIndex(int task) const override {
    const auto found = parents.find(task);
    return found == parents.end() ? -1 : found->second;
  }
  bool IsCollapsed(int) const override { return false; }
  int RollUpMode(const CTask& task) const override { return Find(rollUpModes, &task - tasks.data(), 0); }
  int ShowsChildLinks(const CTask& task) const override { return Find(childLinks, &task - tasks.data(), -1); }
  int TaskCount() const override { return static_cast<int>(tasks.size()); }
  // Goes through the whole of parents on each call, so its cost grows with the outline and not
  // with the number of children.
  int ChildCount(int summary) const override {
    int count = 0;
    for (const auto& [child, parent] : parents) count += parent == summary ? 1 : 0;
    return count;
  }
  // parents is ordered by child, so children come in ascending task index. i is counted down at
  // each match until it reaches 0; an i past the last child gives -1.
  int Child(int summary, int i) const override {
    for (const auto& [child, parent] : parents)
      if (parent == summary && i-- == 0) return child;
    return -1;
  }
  // A monitor with an empty set has an entry but watches nothing, which is not the same as a
  // monitor missing from the map.
  bool HasMonitorEntry(int monitor) const override { return watched.count(monitor) != 0; }
  bool MonitorWatches(int monitor, int task) const override {
    const auto found = watched.find(monitor);
    return found != watched.end() && found->second.count(task) != 0;
  }
  bool FilterInForce() const override { return false; }
  std::string CellText(int, const CTask& task, int) const override { return task.ID; }
  // Cuts the fraction off and ignores format and decimals, so 3.7 gives "3".
  std::string FormatNumber(double value, int, int) const override { return std::to_string(static_cast<int>(value)); }
  double ParseNumber(const std::string& text) const override {
    // from_chars leaves the value alone when the text holds no number, so such text counts as 0.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  // Columns 0 and 1 give 100 and 101, so a total tells which column it came from.
  double ColumnTotal(int column) const override { return 100.0 + column; }
  int SuccessorLinkCount(int task) const override { return LinkCount(successors, task); }
  // Valid only for i below SuccessorLinkCount; at() throws beyond that, and also for a task past
  // the end of the table.
  const CLink& SuccessorLink(int task, int i) const override {
    return successors.at(static_cast<std::size_t>(task)).at(static_cast<std::size_t>(i));
  }
  int PredecessorLinkCount(int task) const override { return LinkCount(predecessors, task); }
  const CLink& PredecessorLink(int task, int i) const override {
    return predecessors.at(static_cast<std::size_t>(task)).at(static_cast<std::size_t>(i));
  }
  ColourRef LinkCategoryColour(int category) const override {
    return kCategoryColour + static_cast<ColourRef>(category);
  }
  // -1 marks a pair without a branch and so differs from a probability of 0. Pairs have a
  // direction: an entry for {1, 2} does not answer for {2, 1}.
  double BranchProbability(int task, int other) const override {
    const auto found = branches.find({task, other});
    return found == branches.end() ? -1.0 : found->second;
  }
  int CalendarLength() const override { return calendarLength; }
  // Adds to out without clearing it and skips calendars already in it. Calls for several tasks
  // therefore collect each calendar once, in order of first use.
  void TaskCalendars(const CTask& task, std::vector<int>& out) const override {
    const auto found = taskCalendars.find(&task - tasks.data());
    if (found == taskCalendars.end()) return;
    for (const int calendar : found->second)
      if (std::find(out.begin(), out.end(), calendar) == out.end()) out.push_back(calendar);
  }
  // The pointer leads into the map and stays good when other calendars are added, as map entries
  // do not move.
  const CalendarBitmap* CalendarBits(int calendar) const override {
    const auto found = calendars.find(calendar);
    return found == calendars.end() ? nullptr : &found->second;
  }
  bool IsExceptionPeriod(int calendar, int period) const override {
    const auto found = exceptions.find(calendar);
    return found != exceptions.end() && found->second.IsNonWorking(period);
  }
  int AddWorkingSubUnits(const CTask&, int t, int n) const override { return t + n; }
  // On false the shape is left as it was, so the caller must look at the result first.
  // ExistencePercent treats its percent the same way.
  bool DurationRisk(const CTask& task, DurationRiskShape& shape) const override {
    const auto found = durationRisks.find(&task - tasks.data());
    if (found == durationRisks.end()) return false;
    shape = found->second;
    return true;
  }
  bool ExistencePercent(const CTask& task, double& percent) const override {
    const auto found = existence.find(&task - tasks.data());
    if (found == existence.end()) return false;
    percent = found->second;
    return true;
  }
  // A task is ignored when it or a summary above it is marked. The climb ends at the -1 of a
  // top-level task, so parents must not contain a loop.
  bool IsIgnored(int task) const override {
    for (int at = task; at >= 0; at = ParentIndex(at))
      if (tasks.at(static_cast<std::size_t>(at)).IgnoreTask) return true;
    return false;
  }

  int FieldId(const CFieldName& name) const override { return name.GetFieldId(); }
  // Only the "Start" and "Finish" fields hold dates here.
  int TaskDateField(int field, const CTask& task) const override {
    return field == task_field::kFinish ? task.Finish : field == task_field::kStart ? task.Start : 0;
  }
  bool IsFinishDateField(int field) const override { return field == task_field::kFinish; }
  bool CustomBarApplies(const CCustomBars& bar, const CTask& task) const override {
    return bar.AppliesToTask(TestCustomBarValues{}, task);
  }

  // Adds a link from task `from` to task `to`; driving unless given float.
  CLink& Link(int from, int to, int kind, int relativeFloat = 0) {
    CLink link;
    link.Task = to;
    link.Kind = kind;
    link.RelativeFloat = relativeFloat;
    // The predecessor entry is a separate copy that names the other end. Changes made through the
    // returned successor entry do not reach it.
    CLink back = link;
    back.Task = from;
    // Both tables grow to cover both ends, so a link from 2 to 5 makes them six long. They can
    // still be shorter than tasks, which is why LinkCount checks the range.
    const auto size = static_cast<std::size_t>(std::max({from, to, 0}) + 1);
    if (successors.size() < size) successors.resize(size);
    if (predecessors.size() < size) predecessors.resize(size);
    if (to >= 0) predecessors[static_cast<std::size_t>(to)].push_back(back);
    auto& own = successors[static_cast<std::size_t>(std::max(from, 0))];
    own.push_back(link);
    // This reference holds until the next link from the same task is added.
    return own.back();
  }

  static constexpr ColourRef kCategoryColour = 0x10000;
  // Each task's successor and predecessor entries, by task index.
  std::vector<std::vector<CLink>> successors;
  std::vector<std::vector<CLink>> predecessors;
  std::map<std::pair<int, int>, double> branches;
  int calendarLength = 1 << 20;
  std::map<std::ptrdiff_t, std::vector<int>> taskCalendars;
  std::map<int, CalendarBitmap> calendars;
  // Per calendar, the periods that are non-working by an exception.
  std::map<int, CalendarBitmap> exceptions;
  std::map<std::ptrdiff_t, DurationRiskShape> durationRisks;
  std::map<std::ptrdiff_t, double> existence;

  std::vector<CTask> tasks;
  // The tasks of the list's rows; empty: every task in index order.
  std::vector<int> rows;
  std::map<int, std::vector<std::pair<int, int>>> splits;
  std::map<std::ptrdiff_t, TaskSheetColours> colours;
  std::map<int, int> parents;
  std::map<std::ptrdiff_t, int> rollUpModes;
  std::map<std::ptrdiff_t, int> childLinks;
  // Each monitor's entry: the tasks its filter selects.
  std::map<int, std::set<int>> watched;

 private:
  static int LinkCount(const std::vector<std::vector<CLink>>& links, int task) {
    return task >= 0 && static_cast<std::size_t>(task) < links.size()
               ? static_cast<int>(links[static_cast<std::size_t>(task)].size())
               : 0;
  }
  static int Find(const std::map<std::ptrdiff_t, int>& values, std::ptrdiff_t key, int none) {
    const auto found = values.find(key);
    return found == values.end() ? none : found->second;
  }

 public:
  int dataDate = 0;
  int criticalFloat = 0;
  int veryCriticalFloat = -1;
};

// n tasks in a three-level outline: a top summary every 50 tasks, a summary
// below it every 10, the rest normal tasks of one to six days, with
// milestones, critical and very critical tasks, split tasks, baselines and
// progress up to the data date.
inline void GeneratePaintPlan(TestPaintPlan& plan, int n) {
  plan.tasks.reserve(static_cast<std::size_t>(n));
  plan.dataDate = 20;
  int top = -1;
  int middle = -1;
  for (int i = 0; i < n; ++i) {
    // 3 and 40 share no factor, so any 40 tasks in a row start in 40 different periods from 0 to
    // 39.
    const int start = (i * 3) % 40;
    const int duration = 1 + i % 6;
    // The first match wins: task 130 is a summary although 13 divides it too. The first two tests
    // give the same type, and SummaryLevel tells the two kinds apart.
    int type = kTaskNormal;
    if (i % 50 == 0) type = kTaskSummary;
    else if (i % 10 == 0) type = kTaskSummary;
    else if (i % 13 == 0) type = kTaskStartMilestone;
    else if (i % 17 == 0) type = kTaskFinishMilestone;
    const bool milestone = type == kTaskStartMilestone || type == kTaskFinishMilestone;
    CTask& task = plan.Add(type, start, milestone ? start : start + duration - 1);
    task.ID = std::to_string(i + 1);
    task.SummaryLevel = i % 50 == 0 ? 0 : i % 10 == 0 ? 1 : 2;
    if (i % 50 == 0) {
      top = i;
      // Without this reset, tasks 51 to 59 would hang under summary 40. They go directly under 50
      // instead, while tasks 61 to 69 go under 60.
      middle = -1;
    }
    else if (i % 10 == 0) middle = i;
    if (i % 50 != 0) plan.parents[i] = i % 10 == 0 || middle < 0 ? top : middle;
    // 7 is tested before 19, so task 19 gets 2 but task 133 gets 1.
    task.Critical = i % 7 == 0 ? 1 : i % 19 == 0 ? 2 : 0;
    task.LateFinish = task.Finish + (i % 4);
    task.FreeFloat = i % 8 == 0 ? 1 : 0;
    if (i % 5 == 0) {
      task.TargetStart = start + 1;
      task.TargetFinish = task.Finish + 2;
    }
    // Four periods are the least that leave work on both sides of the split. Task 11 runs from 33
    // to 38 and is split from 34 to 35.
    if (i % 11 == 0 && !milestone && duration >= 4) {
      task.SplitCount = 1;
      plan.splits[i] = {{start + 1, start + 2}};
    }
    // Task 3 starts at 9, before the data date of 20, and gets progress; task 9 starts at 27 and
    // gets none.
    if (i % 3 == 0 && start < plan.dataDate && !milestone) {
      task.ActualStart = start;
      task.PercentComplete = 40;
    }
    task.Bookmark = i % 23 == 0;
  }
}

// About two links a task: to the next task and to the task three rows on,
// one in four not driving, every twentieth start-to-start and every
// twenty-fifth a branch of 40 %; summaries have none.
inline void AddGeneratedLinks(TestPaintPlan& plan) {
  const int n = plan.TaskCount();
  for (int i = 0; i + 1 < n; ++i) {
    // Only the type of the link's source is tested here, so task 9 still links to summary 10.
    if (plan.tasks[static_cast<std::size_t>(i)].TaskType == kTaskSummary) continue;
    plan.Link(i, i + 1, kLinkFinishToStart, i % 4 == 0 ? 2 : 0);
    if (i + 3 < n) plan.Link(i, i + 3, i % 20 == 0 ? kLinkStartToStart : kLinkFinishToStart);
    if (i % 25 == 0) plan.branches[{i, i + 1}] = 40.0;
  }
}

// Two calendars of `unitsPerDay` periods a day over `days` days: calendar 0
// works on weekdays (8 to 17 when a day has hours); calendar 1 is the same with a holiday every
// 30 days (an exception). Every task works on calendar 0, every third also
// on calendar 1 through its resource.
inline void AddGeneratedCalendars(TestPaintPlan& plan, int unitsPerDay, int days) {
  // A set bit is a non-working period, so a new bitmap is taken to work throughout and the loop
  // marks the time off.
  CalendarBitmap week(unitsPerDay * days);
  CalendarBitmap holidays(unitsPerDay * days);
  for (int day = 0; day < days; ++day) {
    const int first = day * unitsPerDay;
    // Days 5 and 6 of every seven are off. The continue also keeps holidays away from weekends:
    // day 89 would be one, but 89 % 7 is 5, so it is no exception.
    if (day % 7 >= 5) {
      week.SetRange(first, first + unitsPerDay - 1, true);
      continue;
    }
    // With 24 periods a day, 0 to 7 and 17 to 23 are off and 8 to 16 work; with 48, periods 16 to
    // 33 work. Below 24 the whole weekday works.
    if (unitsPerDay >= 24) {
      week.SetRange(first, first + unitsPerDay * 8 / 24 - 1, true);
      week.SetRange(first + unitsPerDay * 17 / 24, first + unitsPerDay - 1, true);
    }
    if (day % 30 == 29) holidays.SetRange(first, first + unitsPerDay - 1, true);
  }
  CalendarBitmap withHolidays = week;
  withHolidays.OrWith(holidays);
  plan.calendars[0] = week;
  plan.calendars[1] = withHolidays;
  // Holds the holidays without weekends or nights, so IsExceptionPeriod can tell a holiday from
  // ordinary time off, which calendars[1] alone cannot.
  plan.exceptions[1] = holidays;
  plan.calendarLength = unitsPerDay * days;
  // Goes through the tasks present now; tasks added afterwards have no calendar entry.
  for (int i = 0; i < plan.TaskCount(); ++i)
    plan.taskCalendars[i] = i % 3 == 0 ? std::vector<int>{0, 1} : std::vector<int>{0};
}

// The view's screen geometry for a client of width x height.
inline void LayOutPaintScreen(BarchartGeometry& geometry, const BarchartSettings& settings,
                              const TextMeasurer& measurer, int width, int height) {
  geometry.RecalcFonts(settings, measurer, true);
  geometry.m_leftSplitterX = settings.m_leftSplitterX;
  geometry.m_rightSplitterX = settings.m_rightSplitterX;
  geometry.SetClientSize(width, height, settings.m_showTotals != 0);
  // Uses m_lineHeight as it stands after the calls above, so the row height and bar offset are set
  // last.
  const RowGeometry rows = UpdateRowGeometry(settings, geometry.m_lineHeight);
  geometry.m_rowHeight = rows.rowHeight;
  geometry.m_barOffset = rows.barOffset;
}

}  // namespace quel
