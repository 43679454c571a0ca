#pragma once
// What the Gantt painter reads of the plan beside the task records: the
// rows of the view's task list, the data date, the scheduling options that
// shape bars, split gaps, working time and cell texts. The view gives the
// document's answers; tests give a small plan of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "core/colour_ref.h"

namespace quel {

class CCustomBars;
class CFieldName;
class CTask;
class CalendarBitmap;
struct CLink;

// A task's own lines above and below its row: line style + 1 (0 none) and
// colour of each.
struct TaskRowLines {
  int above = 0;
  ColourRef aboveColour = 0;
  int below = 0;
  ColourRef belowColour = 0;
};

// A duration risk as its translucent shape is drawn: its range, the most
// likely value when the distribution has one, and whether it is switched on.
struct DurationRiskShape {
  double minimum = 0.0;
  double maximum = 0.0;
  double mostLikely = 0.0;
  bool hasMostLikely = false;
  bool active = true;
};

// A task's own sheet colours (-1 none) and whether it keeps out of the
// outline colouring.
struct TaskSheetColours {
  std::int32_t text = -1;
  std::int32_t back = -1;
  bool noOutlineColour = false;
};

class BarchartPaintPlan {
 public:
  virtual ~BarchartPaintPlan() = default;
  virtual int RowCount() const = 0;
  // The index of the task shown in a row; -1 for a row past the end of the
  // list.
  virtual int TaskIndexAtRow(int row) const = 0;
  // The row of the task at that index; -1 when it has none.
  virtual int RowOfTask(int task) const = 0;
  virtual const CTask& Task(int index) const = 0;
  virtual int DataDate() const = 0;
  virtual bool RetainedLogic() const = 0;
  // 2 when criticality is defined by the plan's third method.
  virtual int CriticalityMethod() const = 0;
  virtual int CriticalFloat() const = 0;
  virtual int VeryCriticalFloat() const = 0;
  // The start and the end of split gap i of the task at that index.
  virtual int SplitStart(int task, int i) const = 0;
  virtual int SplitFinish(int task, int i) const = 0;
  // The time `percent` of the task's working time from a to b - 1 is done.
  virtual double PercentPoint(int a, int b, const CTask& task, double percent) const = 0;
  // Working sub-units of the task's calendar between a and b.
  virtual int WorkingDuration(const CTask& task, int a, int b) const = 0;
  // The time n working periods of the task's calendar after t.
  virtual int AddWorkingPeriods(const CTask& task, int t, int n) const = 0;
  // The date the task's start float runs from; 0 none.
  virtual int StartFloatDate(const CTask& task) const = 0;
  // The float-and-progress flag of the task's individual style.
  virtual bool ShowsFloatAndProgress(const CTask& task) const = 0;
  // The task's "Start" and "Finish" date fields.
  virtual int StartField(const CTask& task) const = 0;
  virtual int FinishField(const CTask& task) const = 0;
  virtual TaskRowLines RowLines(const CTask& task) const = 0;
  virtual TaskSheetColours SheetColours(const CTask& task) const = 0;
  // Roll-ups: a summary's or monitor's mode (0 none, 1 in its style, 2 in
  // each task's style, 3 whole rows) and a summary's flag for showing its
  // children's links (-1: the view's setting).
  virtual int RollUpMode(const CTask& task) const = 0;
  virtual int ShowsChildLinks(const CTask& task) const = 0;
  virtual int TaskCount() const = 0;
  virtual int ChildCount(int summary) const = 0;
  virtual int Child(int summary, int i) const = 0;
  // The monitor has an entry in the plan's monitor table; its filter
  // selects the task.
  virtual bool HasMonitorEntry(int monitor) const = 0;
  virtual bool MonitorWatches(int monitor, int task) const = 0;
  // The summary above the task at that index; -1 at the top.
  virtual int ParentIndex(int task) const = 0;
  // The summary's children are hidden in the view.
  virtual bool IsCollapsed(int task) const = 0;
  // The view's filter is in force (the headings turn red).
  virtual bool FilterInForce() const = 0;
  // The text of a field of the task as the sheet column shows it; column -1
  // for a text outside the sheet (the bars' texts).
  virtual std::string CellText(int field, const CTask& task, int column) const = 0;
  // A number as the plan shows it, and its reading of a cell text.
  virtual std::string FormatNumber(double value, int format, int decimals) const = 0;
  virtual double ParseNumber(const std::string& text) const = 0;
  // The total of a sheet column held by the view.
  virtual double ColumnTotal(int column) const = 0;

  // Links: the task's successor entries in link order (hierarchy entries
  // included; the painter skips them) and a link category's colour.
  virtual int SuccessorLinkCount(int task) const = 0;
  virtual const CLink& SuccessorLink(int task, int i) const = 0;
  // The task's predecessor entries, each naming a predecessor.
  virtual int PredecessorLinkCount(int task) const = 0;
  virtual const CLink& PredecessorLink(int task, int i) const = 0;
  virtual ColourRef LinkCategoryColour(int category) const = 0;
  // The probability of the branch from the task to `other` when the task
  // has a branching risk that is switched on and names that successor; a
  // negative value otherwise.
  virtual double BranchProbability(int task, int other) const = 0;

  // Working time: periods of the plan's calendar range, the calendars the
  // task works on (its own and its resources', each once) and a calendar's
  // non-working bits (null for none).
  virtual int CalendarLength() const = 0;
  virtual void TaskCalendars(const CTask& task, std::vector<int>& calendars) const = 0;
  virtual const CalendarBitmap* CalendarBits(int calendar) const = 0;
  // Periods of a calendar that are non-working by an exception rather than
  // by its normal week.
  virtual bool IsExceptionPeriod(int calendar, int period) const = 0;
  // The time n working sub-units of the task's calendar after t.
  virtual int AddWorkingSubUnits(const CTask& task, int t, int n) const = 0;

  // Risks: the task's duration risk and its existence percent when it has
  // one that is switched on; the task or a summary above it is ignored.
  virtual bool DurationRisk(const CTask& task, DurationRiskShape& shape) const = 0;
  virtual bool ExistencePercent(const CTask& task, double& percent) const = 0;
  virtual bool IsIgnored(int task) const = 0;

  // Fields shown beside bars: the id a stored reference names (-1 none),
  // a task's date in a date field, and whether the field is a finish date.
  virtual int FieldId(const CFieldName& name) const = 0;
  virtual int TaskDateField(int field, const CTask& task) const = 0;
  virtual bool IsFinishDateField(int field) const = 0;
  // The custom bar's task kind and field condition select the task.
  virtual bool CustomBarApplies(const CCustomBars& bar, const CTask& task) const = 0;
};

}  // namespace quel
