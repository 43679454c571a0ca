// The split search of levelling: a task that may be split and does not fit
// at its dates is suspended in the periods where its resources do not
// suffice. The search marks, period by period from the task's start (the
// data date for a started task), the periods it works (1) and the gaps (2);
// runs of work shorter than the task's minimum are given up, and too many
// gap periods or too many suspensions start the search again further on.
// The marks then become the task's levelled start and its splits.
#include <algorithm>

#include "model/records/plan_records.h"
#include "scheduling/levelling/resource_levelling.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

constexpr std::uint8_t kUnmarked = LevellingSplitMarks::kUnmarked;
constexpr std::uint8_t kWorkMark = LevellingSplitMarks::kWork;
constexpr std::uint8_t kGapMark = LevellingSplitMarks::kGap;

}  // namespace

bool ResourceLeveller::SplitTask(int task) {
  CTask& record = *records_.GetTask(task);
  const int duration = record.RemainingDuration;
  const int start = record.Start;
  const int finish = record.Finish;
  splitMarks_.SetLimit(axisLength_ + 1);

  int attemptFirst = 0;
  const int end = MarkSplitPeriods(task, attemptFirst);
  if (end >= axisLength_ - 1) {
    splitMarks_.Clear();
    return false;
  }
  // The end marker, then the new start: the first work period.
  splitMarks_.Set(end, kWorkMark);
  scheduleCurrent_ = false;
  nudgesOnly_ = false;
  const int newStart = ApplySplitStart(task, start, attemptFirst);
  const int walkEnd = WriteSplitGaps(task, newStart, end, duration, finish);
  splitMarks_.Clear();

  Recalculate();
  if (record.Start < start) {
    record.NudgeDate = start;
    nudged_.push_back(task);
    Recalculate();
  }
  PlaceTask(task, true, true);
  horizon_ = std::max(horizon_, walkEnd);
  return true;
}

int ResourceLeveller::MarkSplitPeriods(int task, int& attemptFirst) {
  const CTask& record = *records_.GetTask(task);
  const int duration = record.RemainingDuration;
  const int finish = record.Finish;
  const bool started = record.ActualStart != 0;
  const int maxNonWork = GetMaxDurationPerNonWorkPeriod(options_, record);
  const int minWork = GetMinDurationPerWorkPeriod(options_, record);
  const int maxSplits = GetMaxSplitsAllowed(options_, record);
  const int lastPeriod = axisLength_ - 1;
  const WorkingTimeView view = TaskView(task);

  attemptFirst = std::max(started ? dataDate_ : record.Start, 0);
  int period = attemptFirst;
  for (;;) {
    splitMarks_.Clear();
    int placed = 0;  // work periods marked
    int runStart = -1;
    int runLength = 0;
    int gapPeriods = 0;
    int suspensions = 0;
    int restartAt = -1;
    period = attemptFirst;
    while ((placed < duration || period <= finish) && period < lastPeriod) {
      if (!IsWorking(view, period)) {
        ++period;
        continue;
      }
      // Front loads weigh on the first period the task works, Back loads
      // on its last (the duration-th).
      const bool first = placed == 0 && !started;
      const bool last = duration == 0 ? placed == 0 : placed + 1 == duration;
      if (FitsInPeriod(task, view, period, first, last)) {
        if (runStart < 0) runStart = period;
        ++runLength;
        ++placed;
        splitMarks_.Set(period, kWorkMark);
        ++period;
        continue;
      }
      // Gap periods are counted over the whole attempt.
      ++gapPeriods;
      if (maxNonWork != 0 && gapPeriods > maxNonWork) {
        restartAt = attemptFirst + 1;
        break;
      }
      if (runStart >= 0 && runLength < minWork) {
        // Too short to be worth a start: given up, and no suspension either.
        for (int p = runStart; p < period; ++p)
          if (splitMarks_.At(p) == kWorkMark) splitMarks_.Set(p, kUnmarked);
        placed -= runLength;
        runStart = -1;
      }
      if (runStart >= 0 && maxSplits != 0 && suspensions >= maxSplits) {
        // This gap would be one suspension too many.
        restartAt = attemptFirst + 1;
        for (int p = attemptFirst + 1; p < period; ++p) {
          if (splitMarks_.At(p) == kGapMark) {
            restartAt = p;
            break;
          }
        }
        break;
      }
      if (runStart >= 0) ++suspensions;
      splitMarks_.Set(period, kGapMark);
      runLength = 0;
      runStart = -1;
      ++period;
    }
    if (restartAt < 0) return period;
    attemptFirst = restartAt;
  }
}

int ResourceLeveller::ApplySplitStart(int task, int start, int attemptFirst) {
  CTask& record = *records_.GetTask(task);
  int newStart = attemptFirst;
  while (splitMarks_.At(newStart) != kWorkMark) ++newStart;
  if (newStart == start) return newStart;
  if (record.ActualStart == 0) {
    record.NudgeDate = newStart;
  } else if (newStart != dataDate_) {
    // A started task is suspended from the data date.
    const int count = runs_.GetSplitRun(task).count;
    int resumingNow = -1;
    for (int i = count - 1; i >= 0; --i) {
      if (splits_.GetSplitFinish(runs_, task, i) == dataDate_) {
        resumingNow = i;
        break;
      }
    }
    if (resumingNow >= 0) {
      splits_.SetSplitFinish(runs_, task, resumingNow, newStart);
    } else {
      splits_.InsertTaskSplit(runs_, task, dataDate_ - 1, newStart);
    }
  }
  return newStart;
}

int ResourceLeveller::WriteSplitGaps(int task, int newStart, int end, int duration, int finish) {
  int counted = 0;
  int lastWork = -1;
  bool inGap = false;
  int walk = newStart;
  int walkEnd = newStart;
  while ((counted < duration || walk <= finish) && walk <= end) {
    const std::uint8_t value = splitMarks_.At(walk);
    if (value == kWorkMark) {
      if (inGap) splits_.InsertTaskSplit(runs_, task, lastWork, walk);
      inGap = false;
      ++counted;
      lastWork = walk;
    } else if (value == kGapMark && lastWork >= 0) {
      inGap = true;
    }
    walkEnd = walk;
    ++walk;
  }
  if (inGap) splits_.InsertTaskSplit(runs_, task, lastWork, walkEnd);
  return walkEnd;
}

}  // namespace quel
