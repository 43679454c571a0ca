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

#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "scheduling/calendar_bitmap.h"
#include "views/barchart/barchart_geometry.h"
#include "views/barchart/barchart_paint_plan.h"
#include "views/barchart/barchart_settings.h"
#include "views/barchart/row_geometry.h"

namespace quel {

// Every period works: the percent point is a straight share of the span.
class TestPaintPlan : public BarchartPaintPlan {
 public:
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
  int RowCount() const override { return static_cast<int>(rows.empty() ? tasks.size() : rows.size()); }
  int TaskIndexAtRow(int row) const override {
    if (row < 0 || row >= RowCount()) return -1;
    return rows.empty() ? row : rows[static_cast<std::size_t>(row)];
  }
  const CTask& Task(int index) const override { return tasks.at(static_cast<std::size_t>(index)); }
  int DataDate() const override { return dataDate; }
  bool RetainedLogic() const override { return false; }
  int CriticalityMethod() const override { return 0; }
  int CriticalFloat() const override { return criticalFloat; }
  int VeryCriticalFloat() const override { return veryCriticalFloat; }
  int SplitStart(int task, int i) const override { return splits.at(task).at(static_cast<std::size_t>(i)).first; }
  int SplitFinish(int task, int i) const override { return splits.at(task).at(static_cast<std::size_t>(i)).second; }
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
  int ChildCount(int summary) const override {
    int count = 0;
    for (const auto& [child, parent] : parents) count += parent == summary ? 1 : 0;
    return count;
  }
  int Child(int summary, int i) const override {
    for (const auto& [child, parent] : parents)
      if (parent == summary && i-- == 0) return child;
    return -1;
  }
  bool HasMonitorEntry(int monitor) const override { return watched.count(monitor) != 0; }
  bool MonitorWatches(int monitor, int task) const override {
    const auto found = watched.find(monitor);
    return found != watched.end() && found->second.count(task) != 0;
  }
  bool FilterInForce() const override { return false; }
  std::string CellText(int, const CTask& task) const override { return task.ID; }
  std::string FormatNumber(double value, int, int) const override { return std::to_string(static_cast<int>(value)); }
  double ParseNumber(const std::string& text) const override {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  double ColumnTotal(int column) const override { return 100.0 + column; }
  int SuccessorLinkCount(int task) const override {
    const auto found = successors.find(task);
    return found == successors.end() ? 0 : static_cast<int>(found->second.size());
  }
  const CLink& SuccessorLink(int task, int i) const override {
    return successors.at(task).at(static_cast<std::size_t>(i));
  }
  ColourRef LinkCategoryColour(int category) const override { return kCategoryColour + static_cast<ColourRef>(category); }
  double BranchProbability(int task, int other) const override {
    const auto found = branches.find({task, other});
    return found == branches.end() ? -1.0 : found->second;
  }
  int CalendarLength() const override { return calendarLength; }
  void TaskCalendars(const CTask& task, std::vector<int>& out) const override {
    const auto found = taskCalendars.find(&task - tasks.data());
    if (found == taskCalendars.end()) return;
    for (const int calendar : found->second)
      if (std::find(out.begin(), out.end(), calendar) == out.end()) out.push_back(calendar);
  }
  const CalendarBitmap* CalendarBits(int calendar) const override {
    const auto found = calendars.find(calendar);
    return found == calendars.end() ? nullptr : &found->second;
  }
  bool IsExceptionPeriod(int calendar, int period) const override {
    const auto found = exceptions.find(calendar);
    return found != exceptions.end() && found->second.IsNonWorking(period);
  }
  int AddWorkingSubUnits(const CTask&, int t, int n) const override { return t + n; }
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
  bool IsIgnored(int task) const override {
    for (int at = task; at >= 0; at = ParentIndex(at))
      if (tasks.at(static_cast<std::size_t>(at)).IgnoreTask) return true;
    return false;
  }

  // Adds a link from task `from` to task `to`; driving unless given float.
  CLink& Link(int from, int to, int kind, int relativeFloat = 0) {
    CLink link;
    link.Task = to;
    link.Kind = kind;
    link.RelativeFloat = relativeFloat;
    successors[from].push_back(link);
    return successors[from].back();
  }

  static constexpr ColourRef kCategoryColour = 0x10000;
  std::map<int, std::vector<CLink>> successors;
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
    const int start = (i * 3) % 40;
    const int duration = 1 + i % 6;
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
      middle = -1;
    }
    else if (i % 10 == 0) middle = i;
    if (i % 50 != 0) plan.parents[i] = i % 10 == 0 || middle < 0 ? top : middle;
    task.Critical = i % 7 == 0 ? 1 : i % 19 == 0 ? 2 : 0;
    task.LateFinish = task.Finish + (i % 4);
    task.FreeFloat = i % 8 == 0 ? 1 : 0;
    if (i % 5 == 0) {
      task.TargetStart = start + 1;
      task.TargetFinish = task.Finish + 2;
    }
    if (i % 11 == 0 && !milestone && duration >= 4) {
      task.SplitCount = 1;
      plan.splits[i] = {{start + 1, start + 2}};
    }
    if (i % 3 == 0 && start < plan.dataDate && !milestone) {
      task.ActualStart = start;
      task.PercentComplete = 40;
    }
    task.Bookmark = i % 23 == 0;
  }
}

// The view's screen geometry for a client of width x height.
inline void LayOutPaintScreen(BarchartGeometry& geometry, const BarchartSettings& settings,
                              const TextMeasurer& measurer, int width, int height) {
  geometry.RecalcFonts(settings, measurer, true);
  geometry.m_leftSplitterX = settings.m_leftSplitterX;
  geometry.m_rightSplitterX = settings.m_rightSplitterX;
  geometry.SetClientSize(width, height, settings.m_showTotals != 0);
  const RowGeometry rows = UpdateRowGeometry(settings, geometry.m_lineHeight);
  geometry.m_rowHeight = rows.rowHeight;
  geometry.m_barOffset = rows.barOffset;
}

}  // namespace quel
