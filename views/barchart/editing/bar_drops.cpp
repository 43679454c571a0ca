/*
 * Turns mouse positions into dates, durations, column widths and divider places, and writes
 * dropped bars into their tasks. Bar drops take two steps: a compute function reads the document
 * and returns the result, and an apply function changes the task. Throughout, an actual date of 0
 * means that the task has not started or finished, and the data date decides whether a dropped bar
 * becomes progress or remaining work.
 */
#include "views/barchart/editing/bar_drops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/barchart/geometry/barchart_geometry.h"

namespace quel {

namespace {

// The first sheet column starts right of the row buttons.
constexpr int kFirstBorder = 14;
// The chart keeps this much room between the dividers.
constexpr int kChartRoom = 40;

int DataDate(const CBrenmoDoc& document) { return document.PlanInfo().TimeNow; }
bool RetainedLogic(const CBrenmoDoc& document) { return document.Settings().options.RetainedLogic; }

int ClampToAxis(const CBrenmoDoc& document, int date, int least) {
  // The upper bound is raised to least because std::clamp needs ordered bounds: an axis length of
  // 1 with least 2 gives 2.
  return std::clamp(date, least, std::max(document.GetTimeAxisLength() - 1, least));
}

// Working periods from a to b, made -1 when they come to none.
int WorkingOrMinusOne(const CBrenmoDoc& document, const CTask& task, int a, int b) {
  const int count = document.CountTaskWorkingSubUnits(task, a, b, false);
  return count == 0 ? -1 : count;
}

// The n of the walk from a start over d working periods.
int WalkOf(int duration) { return duration > 0 ? duration - 1 : duration + 1; }

}  // namespace

int DroppedFinishTime(const BarchartGeometry& geometry, int x, int axisLength) {
  // With the splitter at 200, x 264, 10 pixels per unit and first time 50, this is 6 + 50 - 0.5 =
  // 55.5, cut to 55. Offsets from 5.5 up to 6.5 units all give 55.
  const double at = (x - geometry.m_leftSplitterX - 4) / geometry.m_pixelsPerUnit + geometry.m_firstVisibleTime +
                    0.5 - 1.0;
  return std::clamp(static_cast<int>(at), 1, std::max(axisLength - 1, 1));
}

StretchDrop ComputeStretchDrop(const CBrenmoDoc& document, const CTask& task, const BarchartGeometry& geometry,
                               int x) {
  StretchDrop drop;
  drop.droppedFinish = DroppedFinishTime(geometry, x, document.GetTimeAxisLength());
  if (task.ActualStart != 0) drop.droppedFinish = std::max(drop.droppedFinish, task.ActualStart);
  drop.start = task.Start;
  // For these tasks the remaining work is measured from the data date instead of the task's own
  // start.
  if ((task.ActualStart != 0 && !RetainedLogic(document)) || task.ActualFinish != 0) drop.start = DataDate(document);
  // A task not yet started cannot end before it starts, so it shrinks to 1. A started one may go
  // negative, a count of 3 becoming -3.
  if (drop.droppedFinish < drop.start && task.ActualStart == 0) {
    drop.duration = 1;
  } else {
    drop.duration = document.CountTaskWorkingSubUnits(task, drop.start, drop.droppedFinish, false);
    if (drop.droppedFinish < drop.start) drop.duration = -drop.duration;
    if (drop.duration == 0) drop.duration = -1;
  }
  // The finish is walked again from the duration, so it can differ from the raw dropped time.
  drop.finish = document.AddWorkingPeriods(task, drop.start, WalkOf(drop.duration), 0, false);
  return drop;
}

void ApplyStretchDrop(CBrenmoDoc& document, CTask& task, const StretchDrop& drop) {
  const int dataDate = DataDate(document);
  // The same condition as in ComputeStretchDrop, so the walk below starts where the duration was
  // measured.
  if ((task.ActualStart != 0 && !RetainedLogic(document)) || task.ActualFinish != 0) task.Start = dataDate;
  const int finish = document.AddWorkingPeriods(task, task.Start, WalkOf(drop.duration), 0, false);
  // Set before the branches, which replace it with 0 when the work ends before the data date.
  task.RemainingDuration = drop.duration;
  if (task.ActualFinish != 0) {
    if (finish < dataDate)
      task.RemainingDuration = 0;
    else
      task.ActualFinish = 0;
  } else if (task.ActualStart != 0 && finish < dataDate) {
    task.ActualFinish = finish;
    task.RemainingDuration = 0;
  }
  // A drop backwards of a task not started gives no negative duration.
  task.RemainingDuration = std::max(task.RemainingDuration, 0);
}

// Ask before ApplyStretchDrop: it compares the drop with the task's present remaining duration,
// which applying makes equal.
bool StretchAsksAboutSpreadResources(const CBrenmoDoc& document, const CTask& task, const StretchDrop& drop) {
  const bool inProgress = task.ActualStart != 0 && task.ActualFinish == 0;
  if (!inProgress || std::max(drop.duration, 0) == task.RemainingDuration || drop.finish < DataDate(document))
    return false;
  const PlanRecords& records = document.GetRecords();
  for (int i = 0; i < task.AssignmentCount; ++i) {
    const CAssignment* assignment = records.TryGetAssignment(task.FirstAssignment + i);
    if (assignment != nullptr && assignment->Loading == kLoadingSpread) return true;
  }
  return false;
}

// The caller must keep the old remaining duration from before the drop. From 10 to 15 the ratio is
// 1.5, so 40 remaining becomes 60. An old value of 0 gives no ratio and leaves the quantities
// alone.
void ScaleSpreadRemaining(CBrenmoDoc& document, const CTask& task, int oldRemaining, int newRemaining) {
  if (oldRemaining <= 0) return;
  const double ratio = static_cast<double>(newRemaining) / oldRemaining;
  PlanRecords& records = document.GetRecords();
  for (int i = 0; i < task.AssignmentCount; ++i) {
    CAssignment* assignment = records.TryGetAssignment(task.FirstAssignment + i);
    if (assignment == nullptr || assignment->Loading != kLoadingSpread) continue;
    // A spread assignment loads its remaining quantity as its amount.
    assignment->Remaining *= ratio;
    assignment->Amount = assignment->Remaining;
  }
}

int ComputeMoveDrop(const CBrenmoDoc& document, const CTask& task, const BarchartGeometry& geometry, int x,
                    int grabOffset, bool toEarlyDate) {
  const bool finishMilestone = task.TaskType == kTaskFinishMilestone;
  const double ppu = geometry.m_pixelsPerUnit;
  const double at = (x - geometry.m_leftSplitterX - grabOffset - 4) / ppu + geometry.m_firstVisibleTime + 0.3 -
                    (finishMilestone ? 0.5 : 0.0);
  int date = static_cast<int>(at);
  // Matters when zoomed far out: at 0.5 pixels per unit the limit is 2, so a shift of 1 is
  // dropped. At 10 pixels per unit the limit is 0 and every shift counts.
  const int current = finishMilestone ? task.Finish : task.Start;
  // Less than one pixel's worth of time changes nothing.
  if (std::abs(date - current) < static_cast<int>(1.0 / ppu + 0.5)) date = current;
  date = ClampToAxis(document, date, 2);
  const int early = finishMilestone ? task.EarlyFinish : task.EarlyStart;
  // With data date 100 and early date 110, a drop at 105 goes to 110, while 95 stays, since it
  // will be recorded as an actual date.
  if (toEarlyDate && date < early && date >= DataDate(document)) date = early;
  return document.AddWorkingPeriods(task, date, 0, 0, false);
}

int PresentMoveDate(const CTask& task) {
  const bool finishMilestone = task.TaskType == kTaskFinishMilestone;
  // ActualStart answers for finish milestones too, because ApplyMoveDrop gives them both actual
  // dates.
  if (task.ActualStart != 0) return finishMilestone ? task.ActualFinish : task.ActualStart;
  return finishMilestone ? task.Finish : task.Start;
}

void ApplyMoveDrop(CBrenmoDoc& document, CTask& task, int date) {
  const int dataDate = DataDate(document);
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  if (date < dataDate) {
    // The full length is taken before the actual dates are overwritten below. A task in progress
    // adds work done to work left: 10 done and 5 remaining give 15.
    int length = task.RemainingDuration;
    if (task.ActualFinish != 0) {
      length = WorkingOrMinusOne(document, task, task.ActualStart, task.ActualFinish);
    } else if (task.ActualStart != 0) {
      int done = WorkingOrMinusOne(document, task, task.ActualStart, dataDate - 1);
      if (dataDate - 1 < task.ActualStart) done = -std::abs(done);
      length = done + task.RemainingDuration;
    }
    task.ActualStart = date;
    // Milestones finish one unit before they start: dropped at 50, a start milestone gets start 50
    // and finish 49, a finish milestone finish 50 and start 51.
    if (task.TaskType == kTaskStartMilestone) task.ActualFinish = date - 1;
    if (task.TaskType == kTaskFinishMilestone) {
      task.ActualFinish = date;
      task.ActualStart = date + 1;
    }
    if (milestone) length = 0;
    const int end = document.AddWorkingPeriods(task, date, length - 1, 0, false);
    task.NudgeDate = 0;
    // With every period working, start 95, length 10 and data date 100, the end is 104: the task
    // is in progress with 5 remaining. An end before 100 would complete it.
    if (end < dataDate) {
      if (!milestone) task.ActualFinish = end;
      task.RemainingDuration = 0;
    } else {
      task.ActualFinish = 0;
      task.RemainingDuration = document.CountTaskWorkingSubUnits(task, dataDate, end, false);
    }
    return;
  }
  const int early = task.TaskType == kTaskFinishMilestone ? task.EarlyFinish : task.EarlyStart;
  date = std::max(date, early);
  // Dropped on or after the data date, a finished task becomes unstarted, and its actual span,
  // measured before the dates are cleared, becomes its remaining duration.
  if (task.ActualFinish != 0) {
    task.RemainingDuration = document.GetTaskWorkingDuration(task, task.ActualStart, task.ActualFinish, 0);
    task.ActualStart = 0;
    task.ActualFinish = 0;
  } else if (task.ActualStart != 0 && !RetainedLogic(document)) {
    task.RemainingDuration += document.GetTaskWorkingDuration(task, task.ActualStart, dataDate - 1, 0);
    task.ActualStart = 0;
  }
  // A drop at the early date needs no nudge: with early date 110, 105 is raised to 110 and stores
  // 0, while 115 stores 115.
  task.NudgeDate = date == early ? 0 : date;
}

int DroppedColumnWidth(int line, int columnLeft, int widthUnit) {
  if (widthUnit <= 0) return 1;
  // Half a unit is added to round to the nearest: with unit 8, 83 pixels give 10 and 84 give 11. A
  // column never gets narrower than 1.
  return std::max((line - columnLeft + widthUnit / 2) / widthUnit, 1);
}

std::vector<int> LeftSheetBorders(std::span<const int> widths, int widthUnit) {
  std::vector<int> borders{kFirstBorder};
  // Widths 5 and 10 with unit 8 give borders 14, 54 and 134, one more than there are widths.
  for (const int width : widths) borders.push_back(borders.back() + width * widthUnit);
  return borders;
}

// Borders must ascend. The result lies one pixel right of the nearest border, ties going left:
// between 14 and 54, x 34 gives 15 and 35 gives 55.
int SnapToColumn(int x, std::span<const int> borders) {
  if (borders.empty()) return x;
  if (x <= borders.front()) return borders.front() + 1;
  for (std::size_t i = 1; i < borders.size(); ++i) {
    const int left = borders[i - 1];
    const int right = borders[i];
    if (x == right) return right + 1;
    if (x < right) return (x - left <= right - x ? left : right) + 1;
  }
  return borders.back() + 1;
}

int DroppedSheetDivider(int x, bool chartShown, int chartDivider, int clientWidth, std::span<const int> snap) {
  if (chartShown) x = std::min(x, chartDivider - kChartRoom);
  x = SnapToColumn(x, snap);
  // The lower limit is applied last and wins: a client width of 10 gives 14, not 6.
  return std::max(std::min(x, clientWidth - 4), kFirstBorder);
}

int DroppedChartDivider(int x, int sheetDivider, int clientWidth) {
  // Here the window edge wins over the room: sheet divider 300 and width 320 give 316, not 340.
  return std::min(std::max(x, sheetDivider + kChartRoom), clientWidth - 4);
}

int FittedSheetDivider(int sheetDivider, std::span<const int> borders) {
  for (const int border : borders)
    if (border > sheetDivider) return border + 1;
  return sheetDivider;
}

int DroppedRowSpacing(int delta, int barHeight, int extentEighths) {
  // At least 1, so bars lower than 8 pixels cause no division by zero. Height 16, extent 8 and
  // delta 24 give (8 / 2 + 1) / 2 = 2.
  const int eighth = std::max(1, barHeight / 8);
  return std::max(((delta - eighth * extentEighths) / eighth + 1) / 2, 0);
}

int PannedFirstTime(int pressStart, int dx, double pixelsPerUnit, int lastUnit) {
  // Measured from the time at the press, so rounding does not add up during a drag. Dragging 30
  // pixels right at 10 per unit turns 50 into 47.
  const int time = pressStart - static_cast<int>(dx / pixelsPerUnit);
  return std::clamp(time, 1, std::max(lastUnit, 1));
}

// Each 100 pixels add the press zoom once more: zoom 2 with dx 50 gives 3. A dx of -100 or less
// stops at 0.1, never at zero or below.
double ZoomedScale(double pressZoom, int dx) { return std::max(pressZoom * (dx + 100) / 100.0, 0.1); }

}  // namespace quel
