/*
 * Turns counts, moves and durations into a WorkingTimeView, an interned calendar set plus split
 * gaps where they count, and lets WorkingTime count or walk over it. The view only borrows: its
 * set comes from table_ and its gaps from gaps_, which later questions change, so calls on one
 * object must not overlap. PrepareSet has to run before table_.Time() is read, since it brings the
 * table to the plan's current axis length.
 */
#include "scheduling/calendars/task_working_time.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quel {

namespace {

// Dates a duration reads: above the axis length or below 0 they become 0.
int DurationDate(int date, int axisLength) { return date > axisLength || date < 0 ? 0 : date; }

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

int GetTaskStart(const CTask& task) { return task.ActualStart != 0 ? task.ActualStart : task.Start; }

int GetTaskFinish(const CTask& task) { return task.ActualFinish != 0 ? task.ActualFinish : task.Finish; }

namespace {

const CalendarBitmap* ResourceCalendarBitmap(const TaskWorkingTimeSources& sources, int resource) {
  const CResource* record = sources.records.TryGetResource(resource);
  if (record == nullptr || record->WorkCalendar < 0) return nullptr;
  return sources.calendars.GetBitmap(record->WorkCalendar);
}

}  // namespace

bool IsResourceNonWorkingSubUnit(const TaskWorkingTimeSources& sources, int resource, int date) {
  const CalendarBitmap* bitmap = ResourceCalendarBitmap(sources, resource);
  return bitmap != nullptr && bitmap->IsNonWorking(date);
}

void ClearResourceNonWorkingSubUnits(const TaskWorkingTimeSources& sources, int resource, int first,
                                     std::span<double> values) {
  const CalendarBitmap* bitmap = ResourceCalendarBitmap(sources, resource);
  if (bitmap == nullptr) return;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (bitmap->IsNonWorking(static_cast<int>(static_cast<long long>(first) + static_cast<long long>(k))))
      values[k] = 0.0;
}

int GetElapsedDuration(int axisLength, int first, int second, int mode) {
  std::int64_t a = first > axisLength ? 0 : first;
  std::int64_t b = second > axisLength ? 0 : second;
  std::int64_t sign = 1;
  if (mode < 0 || mode > 3) mode = 0;
  if (a > b) {
    std::swap(a, b);
    sign = -1;
    // Exchanging the dates exchanges their senses too, so modes 1 and 2 trade places while 0 and 3
    // stay. Dates 10 and 5 in mode 1 become 5 and 10 in mode 2: periods 6 to 9, result -4.
    if (mode == 1 || mode == 2) mode = 3 - mode;
  }
  if (mode == 2 || mode == 3) ++a;
  if (mode == 0 || mode == 2) --b;
  return ClampToInt((b - a + 1) * sign);
}

const CalendarSetWords* TaskWorkingTime::PrepareSet(const PlanCalendars& calendars, std::span<const int> slots) {
  const int end = calendars.GetTimeAxisLength();
  // axisKnown_ forces the first Reset even if a new table's End happens to match. The reset comes
  // before interning, so that the set number below belongs to the table as it now stands.
  if (!axisKnown_ || table_.Time().End() != WorkingTime(end).End()) {
    table_.Reset(end);
    axisKnown_ = true;
    stale_ = true;
  }
  // Most tasks work on their own calendar alone: its set is kept by slot.
  const int set = slots.size() == 1 ? table_.InternSingle(slots[0]) : table_.Intern(slots);
  // The empty set needs no bitmap, so nothing is built; stale_ keeps its value and a due rebuild
  // falls to the next non-empty set.
  if (set == CalendarSetTable::kEmptySet) return nullptr;
  // Bits edited in place leave the bitmaps where they are, so it takes stale_ to report them; it
  // is cleared only after Build.
  if (stale_ || !table_.IsBuilt() || !table_.ReadsCurrentBitmaps(calendars)) {
    table_.Build(calendars);
    stale_ = false;
  }
  return table_.Set(set);
}

const CalendarSetWords* TaskWorkingTime::PrepareTaskSet(const TaskWorkingTimeSources& sources, const CTask& task) {
  slots_.clear();
  if (task.Calendar >= 0) slots_.push_back(task.Calendar);
  for (int i = 0; i < task.AssignmentCount; ++i) {
    const std::int64_t index = std::int64_t{task.FirstAssignment} + i;
    if (index > std::numeric_limits<int>::max()) break;
    const CAssignment* assignment = sources.records.TryGetAssignment(static_cast<int>(index));
    if (assignment == nullptr) continue;
    const CResource* resource = sources.records.TryGetResource(assignment->Resource);
    if (resource != nullptr && resource->WorkCalendar >= 0) slots_.push_back(resource->WorkCalendar);
  }
  // The set is interned sorted and without repeats: the same calendar of
  // several resources is read once.
  return PrepareSet(sources.calendars, slots_);
}

void TaskWorkingTime::CollectGaps(const TaskSplitTable& splits, const CTask& task) {
  gaps_.clear();
  const std::vector<SplitPair>& pairs = splits.Pairs();
  // The end is reckoned from the unclipped FirstSplit, so a negative start drops pairs instead of
  // shifting the range: FirstSplit -2 with SplitCount 5 reads pairs 0 to 2.
  const std::int64_t first = std::max<std::int64_t>(task.FirstSplit, 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{task.FirstSplit} + std::max(task.SplitCount, 0),
                                                   static_cast<std::int64_t>(pairs.size()));
  for (std::int64_t i = first; i < last; ++i) {
    const SplitPair& pair = pairs[static_cast<std::size_t>(i)];
    // Only a pair with a period strictly between its dates makes a gap.
    if (std::int64_t{pair.ResumeDate} - pair.PauseDate > 1) gaps_.push_back(pair);
  }
  if (!std::is_sorted(gaps_.begin(), gaps_.end(),
                      [](const SplitPair& x, const SplitPair& y) { return x.PauseDate < y.PauseDate; })) {
    std::sort(gaps_.begin(), gaps_.end(),
              [](const SplitPair& x, const SplitPair& y) { return x.PauseDate < y.PauseDate; });
  }
  // Gaps whose inner periods overlap or touch become one gap, as the walks
  // read disjoint gaps.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < gaps_.size(); ++i) {
    // A gap covers PauseDate + 1 to ResumeDate - 1. After 10-15, a pair 14-20 joins it, as 11-14
    // and 15-19 leave no period between them; a pair pausing at 15 stays apart because period 15
    // works. The max matters when the later gap ends inside the earlier one.
    if (kept > 0 && gaps_[i].PauseDate < gaps_[kept - 1].ResumeDate) {
      gaps_[kept - 1].ResumeDate = std::max(gaps_[kept - 1].ResumeDate, gaps_[i].ResumeDate);
    } else {
      gaps_[kept++] = gaps_[i];
    }
  }
  gaps_.resize(kept);
}

bool TaskWorkingTime::IsTaskNonWorkingSubUnit(const TaskWorkingTimeSources& sources, const CTask& task, int date) {
  const CalendarSetWords* set = PrepareTaskSet(sources, task);
  const WorkingTime& time = table_.Time();
  if (set != nullptr && date >= 0 && date < time.End()) {
    const std::uint64_t bits = time.Word(*set, date >> 6);
    if (((bits >> (static_cast<unsigned>(date) & 63u)) & 1u) != 0) return true;
  }
  const std::vector<SplitPair>& pairs = sources.splits.Pairs();
  for (int i = 0; i < task.SplitCount; ++i) {
    const std::int64_t index = std::int64_t{task.FirstSplit} + i;
    if (index < 0 || index >= static_cast<std::int64_t>(pairs.size())) continue;
    const SplitPair& pair = pairs[static_cast<std::size_t>(index)];
    // The pause and resume dates themselves are not marked: the pair 10-15 marks 11 to 14. Testing
    // one period needs no sorted or merged gaps, so gaps_ is left alone.
    if (pair.PauseDate < date && date < pair.ResumeDate) return true;
  }
  return false;
}

bool TaskWorkingTime::IsTaskNonWorkingSubUnit(const TaskWorkingTimeSources& sources, int task, int date) {
  const CTask* record = sources.records.TryGetTask(task);
  return record != nullptr && IsTaskNonWorkingSubUnit(sources, *record, date);
}

int TaskWorkingTime::CountTaskWorkingSubUnits(const TaskWorkingTimeSources& sources, const CTask& task, int a, int b,
                                              bool skipSplits) {
  WorkingTimeView view;
  view.set = PrepareTaskSet(sources, task);
  if (skipSplits) {
    CollectGaps(sources.splits, task);
    view.gaps = gaps_.data();
    view.gapCount = static_cast<int>(gaps_.size());
  }
  const int end = table_.Time().End();
  // Clamping first keeps low - 1 inside int even for INT_MIN. CountWorking leaves out its lower
  // bound, so dates 3 and 7 go in as 2 and 7.
  const int low = std::clamp(std::min(a, b), -1, end);
  const int high = std::clamp(std::max(a, b), -1, end);
  return table_.Time().CountWorking(view, low - 1, high);
}

int TaskWorkingTime::Walk(const WorkingTimeView& view, int date, int n) const {
  const WorkingTime& time = table_.Time();
  const int t = std::clamp(date, -1, time.End());
  int flags = 0;
  int result = 0;
  // The walks count their starting period, so only n = 0 starts at t itself. With every period
  // working, date 10 gives 13 for n = 3 (from 11) and 7 for n = -3 (from 9).
  if (n == 0) {
    result = time.WalkForward(view, t, 1, flags);
  } else if (n > 0) {
    result = time.WalkForward(view, t + 1, n, flags);
  } else {
    result = time.WalkBackward(view, t - 1, n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -n,
                               flags);
  }
  if ((flags & kWalkOverflow) != 0) return time.End() - 1;
  // After an underflow the walk's result is not a date and must be replaced. Landing on period 0
  // can raise the flag as well, and 0 is the answer there too.
  if ((flags & kWalkUnderflow) != 0) return 0;
  return result;
}

int TaskWorkingTime::AddWorkingSubUnits(const TaskWorkingTimeSources& sources, const CTask& task, int date, int n) {
  WorkingTimeView view;
  view.set = PrepareTaskSet(sources, task);
  CollectGaps(sources.splits, task);
  view.gaps = gaps_.data();
  view.gapCount = static_cast<int>(gaps_.size());
  return Walk(view, date, n);
}

int TaskWorkingTime::AddCalendarWorkingSubUnits(const PlanCalendars& calendars, int calendar, int date, int n) {
  WorkingTimeView view;
  const int slot[1] = {calendar};
  view.set = PrepareSet(calendars, slot);
  return Walk(view, date, n);
}

int TaskWorkingTime::Duration(const WorkingTimeView& view, int first, int second, int mode) const {
  const WorkingTime& time = table_.Time();
  // A date equal to the axis length is kept, so in mode 0 it can close a span that includes the
  // last period. Negative dates become 0 here, while GetElapsedDuration keeps them.
  int a = DurationDate(first, time.End());
  int b = DurationDate(second, time.End());
  int sign = 1;
  if (mode < 0 || mode > 3) mode = 0;
  if (a > b) {
    std::swap(a, b);
    sign = -1;
    if (mode == 1 || mode == 2) mode = 3 - mode;
  }
  // Dates 5 and 10 in mode 2 give low 6 and high 9, counted as CountWorking(5, 9). Equal dates in
  // mode 0 make low - 1 equal to high, which counts 0.
  const int low = (mode == 2 || mode == 3) ? a + 1 : a;
  const int high = (mode == 0 || mode == 2) ? b - 1 : b;
  // The periods p with low - 1 < p <= high; when high is low - 2 (mode 2,
  // equal dates) the count is signed: minus the period at the date.
  return sign * time.CountWorking(view, low - 1, high);
}

int TaskWorkingTime::GetTaskWorkingDuration(const TaskWorkingTimeSources& sources, const CTask& task, int first,
                                            int second, int mode) {
  WorkingTimeView view;
  view.set = PrepareTaskSet(sources, task);
  CollectGaps(sources.splits, task);
  view.gaps = gaps_.data();
  view.gapCount = static_cast<int>(gaps_.size());
  return Duration(view, first, second, mode);
}

int TaskWorkingTime::GetCalendarWorkingDuration(const PlanCalendars& calendars, int calendar, int first, int second,
                                                int mode) {
  WorkingTimeView view;
  const int slot[1] = {calendar};
  // Has to precede Duration, which reads the axis end from the table prepared here.
  view.set = PrepareSet(calendars, slot);
  return Duration(view, first, second, mode);
}

}  // namespace quel
