// The split search of levelling: a task that may be split and does not fit
// at its dates is suspended in the periods where its resources do not
// suffice. The search marks, period by period from the task's start (the
// data date for a started task), the periods it works (1) and the gaps (2);
// runs of work shorter than the task's minimum are given up, and too many
// gap periods or too many suspensions start the search again further on.
// The marks then become the task's levelled start and its splits.
#include <algorithm>

#include "model/records/plan_records.h"
#include "scheduling/resource_levelling.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

constexpr std::uint8_t kUnmarked = 0;
constexpr std::uint8_t kWorkMark = 1;
constexpr std::uint8_t kGapMark = 2;

}  // namespace

bool ResourceLeveller::SplitTask(int task) {
  CTask& record = *records_.GetTask(task);
  const int duration = record.RemainingDuration;
  const int start = record.Start;
  const int finish = record.Finish;
  const bool started = record.ActualStart != 0;
  const int maxNonWork = GetMaxDurationPerNonWorkPeriod(options_, record);
  const int minWork = GetMinDurationPerWorkPeriod(options_, record);
  const int maxSplits = GetMaxSplitsAllowed(options_, record);
  const int lastPeriod = axisLength_ - 1;
  const WorkingTimeView view = TaskView(task);

  // The marks are held as far as the search went; only what it touched is
  // cleared again.
  int touchedFrom = INT32_MAX;
  int touchedTo = -1;
  const auto mark = [&](int period, std::uint8_t value) {
    if (static_cast<std::size_t>(period) >= marks_.size())
      marks_.resize(std::min(std::max(static_cast<std::size_t>(period) + 1, 2 * marks_.size()),
                             static_cast<std::size_t>(axisLength_) + 1),
                    kUnmarked);
    marks_[static_cast<std::size_t>(period)] = value;
    touchedFrom = std::min(touchedFrom, period);
    touchedTo = std::max(touchedTo, period);
  };
  const auto markAt = [&](int period) {
    return period >= 0 && static_cast<std::size_t>(period) < marks_.size() ? marks_[static_cast<std::size_t>(period)]
                                                                             : kUnmarked;
  };
  const auto clearMarks = [&]() {
    for (int period = touchedFrom; period <= touchedTo; ++period) marks_[static_cast<std::size_t>(period)] = kUnmarked;
    touchedFrom = INT32_MAX;
    touchedTo = -1;
  };

  int attemptFirst = std::max(started ? dataDate_ : start, 0);
  int period = attemptFirst;
  for (;;) {
    clearMarks();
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
        mark(period, kWorkMark);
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
          if (markAt(p) == kWorkMark) mark(p, kUnmarked);
        placed -= runLength;
        runStart = -1;
      }
      if (runStart >= 0 && maxSplits != 0 && suspensions >= maxSplits) {
        // This gap would be one suspension too many.
        restartAt = attemptFirst + 1;
        for (int p = attemptFirst + 1; p < period; ++p) {
          if (markAt(p) == kGapMark) {
            restartAt = p;
            break;
          }
        }
        break;
      }
      if (runStart >= 0) ++suspensions;
      mark(period, kGapMark);
      runLength = 0;
      runStart = -1;
      ++period;
    }
    if (restartAt < 0) break;
    attemptFirst = restartAt;
  }
  if (period >= lastPeriod) {
    clearMarks();
    return false;
  }

  // The end marker, then the new start: the first work period.
  mark(period, kWorkMark);
  scheduleCurrent_ = false;
  int newStart = attemptFirst;
  while (markAt(newStart) != kWorkMark) ++newStart;
  if (newStart != start) {
    if (!started) {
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
  }

  // Every gap between work periods becomes a split.
  int counted = 0;
  int lastWork = -1;
  bool inGap = false;
  int walk = newStart;
  int walkEnd = newStart;
  while ((counted < duration || walk <= finish) && walk <= period) {
    const std::uint8_t value = markAt(walk);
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
  clearMarks();

  Recalculate();
  if (record.Start < start) {
    record.NudgeDate = start;
    Recalculate();
  }
  PlaceTask(task, true, true);
  horizon_ = std::max(horizon_, walkEnd);
  return true;
}

}  // namespace quel
