#pragma once
#include <algorithm>
#include <cstdint>

#include "model/fields/task_schedule_fields.h"

namespace quel {

// What a summary task takes from its children after the tree changed: its
// type (a task with children is a summary, a summary without children is a
// normal task), its actual dates and, after each time analysis, its floats.
class ITaskTypeServices;
class PlanRecords;
class PlanResources;
class CTask;

// True when the task has a child: a parent entry (kind 4) among its
// successor entries.
bool HasChildTask(const PlanRecords& records, const CTask& task);

// A task with a child becomes a summary with remaining duration 0; a
// summary without children becomes a normal task. When the type changed,
// the task takes the given percent-complete method and loses its
// summary-resource assignments. Other tasks without children keep their
// type; a bad index changes nothing.
void UpdateSummaryType(PlanRecords& records, PlanResources& resources, int task, int percentCompleteMethod);

// Rolls the children's actual dates up into a summary (nothing for other
// task types): the actual start is the earliest non-zero actual start of
// the children (0 when none started); the actual finish is 0 unless every
// child has finished, and then the latest child actual finish (a
// milestone's counts one sub-unit earlier), with the summary's remaining
// duration 0 and its percent complete (entered too) 100. skipHammocks
// leaves hammock children out. With recurseUpwards the summary's parent,
// and so on upwards, is recomputed the same way, hammocks included.
void CalcSummaryDates(PlanRecords& records, int summary, bool recurseUpwards, bool skipHammocks);

// The actual dates a summary takes from its children (as CalcSummaryDates
// describes), gathered one counted child at a time, for callers that read
// the children from elsewhere than the records.
struct SummaryActualDates {
  std::int32_t start = 0;
  std::int32_t finish = 0;
  bool allFinished = true;
  int children = 0;

  void AddChild(std::int32_t type, std::int32_t actualStart, std::int32_t actualFinish) {
    ++children;
    if (actualStart != 0 && (start == 0 || actualStart < start)) start = actualStart;
    if (actualFinish == 0) {
      allFinished = false;
      return;
    }
    finish = std::max(finish, IsMilestoneTaskType(type) ? actualFinish - 1 : actualFinish);
  }
  // Writes the dates into the summary's record, with the remaining duration
  // and percent complete of a finished summary.
  void ApplyTo(CTask& summary) const;
};

// Rolls the actual dates up into the task's parent and on upwards
// (CalcSummaryDates with recurseUpwards); nothing for a top-level task or a
// bad index.
void RollUpParentDates(PlanRecords& records, int task, bool skipHammocks);

// Rolls the actual dates up into every summary, without recursion, level by
// level from one above the deepest outline level up to the top, so that
// children are done before their parents (outline levels must be current).
void RollUpAllSummaryDates(PlanRecords& records, bool skipHammocks);

// After a time analysis: a summary's floats from its children, child
// summaries done first. Total finish float: the smallest of the children
// without an actual finish (0 when every child has one); total start float:
// the smallest of the non-hammock children; free start float: the smallest
// of all children (both start from the time-axis length); late finish: the
// finish moved forward by the total finish float in the summary's working
// time; free finish float at most the total finish float. Nothing for other
// task types or a bad index.
void RollUpSummaryFloats(PlanRecords& records, ITaskTypeServices& services, int summary);

}  // namespace quel
