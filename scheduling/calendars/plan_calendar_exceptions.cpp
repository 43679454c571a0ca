// The exception operations of the calendar table.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/guid.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "scheduling/calendars/exception_recurrence.h"
#include "scheduling/calendars/exception_work_time.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"

namespace quel {

namespace {

// Runs of equal values of a working-time list over the periods of a day, so
// that each occurrence is written with a few range writes.
struct WorkTimeRun {
  int first;
  int last;
  bool nonWorking;
};

// The runs cover periods 0 to subUnitsPerDay - 1 without gaps, and a list that is too short counts
// as non-working for the rest of the day. With 4 periods, {0, 1, 1} gives the runs 0-0
// non-working, 1-2 working and 3-3 non-working.
std::vector<WorkTimeRun> WorkTimeRuns(const std::vector<int>& workTime, int subUnitsPerDay) {
  std::vector<WorkTimeRun> runs;
  for (int k = 0; k < subUnitsPerDay; ++k) {
    const bool nonWorking =
        static_cast<std::size_t>(k) >= workTime.size() || workTime[static_cast<std::size_t>(k)] == 0;
    if (!runs.empty() && runs.back().nonWorking == nonWorking) {
      runs.back().last = k;
    } else {
      runs.push_back({k, k, nonWorking});
    }
  }
  return runs;
}

std::string IsoDateText(const AxisDates& dates, int date) {
  const CivilDate d = dates.CivilOfDay(dates.DayOf(date));
  return Format("%04d-%02d-%02d", d.year, d.month, d.day);
}

}  // namespace

// Only builds a record: nothing is added to a calendar or written to a bitmap until
// ApplyCalendarException gets it. An empty name is replaced by the default text with the start
// date, in the form dateText_ gives or as year-month-day when none is set.
CalendarExceptionRecord PlanCalendars::AddCalendarException(std::string_view name, int start, int finish,
                                                            std::vector<int> workTime) const {
  CalendarExceptionRecord record;
  record.Key = NewGuidText();
  if (!name.empty()) {
    record.Name = std::string(name);
  } else {
    const std::string date = dateText_ ? dateText_(start) : IsoDateText(dates_, start);
    record.Name = Format(LoadResString(kStrDefaultExceptionName), date);
  }
  record.StartDate = start;
  record.FinishDate = finish;
  record.WorkTime = std::move(workTime);
  record.Type = static_cast<int>(ExceptionRecurrence::Daily);
  record.MonthName = 1;
  return record;
}

// Writes every occurrence of one exception over what the bitmap holds, so the exception written
// last wins where two overlap. With a null calendar only the bitmap changes, apart from the days
// noted in `touched`, which has one bit per axis day and gathers the days of successive calls.
void PlanCalendars::WriteOccurrences(CalendarBitmap& bitmap, CalendarExceptionRecord& exception,
                                     CalendarRecord* calendar, bool recordOccurrences,
                                     std::vector<std::uint64_t>* touched) const {
  const int u = axis_.subUnitsPerDay;
  const std::vector<WorkTimeRun> runs = WorkTimeRuns(exception.WorkTime, u);
  const int length = bitmap.Length();
  // Both divisions round up: a length of 100 with u = 24 gives 5 days, which need one 64-bit word.
  const std::size_t dayWords = (static_cast<std::size_t>((length + u - 1) / u) + 63) / 64;
  if (touched != nullptr && touched->size() != dayWords) touched->assign(dayWords, 0);
  const auto mark = [touched](int day) {
    (*touched)[static_cast<std::size_t>(day) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(day) % 64);
  };
  ForEachExceptionOccurrence(exception, dates_, [&](int t) {
    if (touched != nullptr) {
      // The u periods from t, up to the axis end, lie on one or two days.
      mark(t / u);
      mark(std::min(t + u - 1, length - 1) / u);
    }
    if (calendar != nullptr) {
      // Set only while it is -1, so writing the exception again keeps the earlier value. A weekly
      // exception is walked weekday by weekday, so this is the first of that walk and not
      // necessarily the earliest date.
      if (exception.FirstOccurrence == -1) exception.FirstOccurrence = t;
      if (recordOccurrences) {
        std::vector<std::string>& keys = calendar->OccurrenceIndex[t];
        // The exceptions are applied again and again, so a key already listed for this period must
        // not be added twice.
        if (std::find(keys.begin(), keys.end(), exception.Key) == keys.end()) keys.push_back(exception.Key);
      }
    }
    for (const WorkTimeRun& run : runs) bitmap.SetRange(t + run.first, t + run.last, run.nonWorking);
  });
}

// Needed whenever positions in the list shift, since the index maps a key to its position. If two
// records share a key, the later position is kept.
void PlanCalendars::RebuildExceptionIndex(CalendarRecord& record) const {
  record.ExceptionIndex.clear();
  for (int i = 0; i < record.GetExceptionCount(); ++i)
    record.ExceptionIndex[record.Exceptions[static_cast<std::size_t>(i)].Key] = i;
}

// Writes one exception over the bitmap, then puts it in the list: in place of the record with the
// same key, or at the end. It works on a copy, because the key and the applied range are filled in
// here and the caller's record is const.
bool PlanCalendars::ApplyCalendarException(int c, const CalendarExceptionRecord& record, bool recordOccurrences) {
  CalendarRecord* calendar = GetCalendar(c);
  if (calendar == nullptr) return false;
  CalendarExceptionRecord applied = record;
  if (applied.Key.empty()) applied.Key = NewGuidText();
  applied.AppliedStart = applied.StartDate;
  applied.AppliedFinish = applied.FinishDate;
  CalendarBitmap& bitmap = bitmaps_[static_cast<std::size_t>(c)];
  LaidDefinition& laid = laid_[static_cast<std::size_t>(c)];
  // Must be read before WriteOccurrences changes the bitmap. Days are added to the note only while
  // the note still describes the bitmap.
  const bool wasLaid = laid.stamp == bitmap.GetStamp();
  WriteOccurrences(bitmap, applied, calendar, recordOccurrences, wasLaid ? &laid.touched : nullptr);

  const auto found = calendar->ExceptionIndex.find(applied.Key);
  if (found != calendar->ExceptionIndex.end()) {
    // The record's old occurrences stay written until the exceptions are
    // laid again: the bitmap no longer follows the list.
    calendar->Exceptions[static_cast<std::size_t>(found->second)] = std::move(applied);
    laid = LaidDefinition{};
  } else {
    // Copied first, because the move on the next line empties `applied`.
    const std::string key = applied.Key;
    calendar->Exceptions.push_back(std::move(applied));
    calendar->ExceptionIndex[key] = calendar->GetExceptionCount() - 1;
    // Laid over the others, last in the list: the bitmap still follows it.
    if (wasLaid) {
      laid.stamp = bitmap.GetStamp();
      laid.exceptions.push_back(calendar->Exceptions.back());
    }
  }
  return true;
}

// Writes the exceptions in list order over the present bitmap without laying the work week first,
// so days that an exception no longer covers stay as they are. RebuildCalendarBitmap and
// RestoreExceptionRange put the work week back before they call this.
int PlanCalendars::ApplyAllExceptions(int c) {
  CalendarRecord* calendar = GetCalendar(c);
  if (calendar == nullptr) return 0;
  // Every recorded occurrence belongs to an exception of the list, so the
  // index is rebuilt whole rather than keeping days an edited exception left.
  calendar->OccurrenceIndex.clear();
  for (CalendarExceptionRecord& exception : calendar->Exceptions) {
    exception.AppliedStart = exception.StartDate;
    exception.AppliedFinish = exception.FinishDate;
    // The days are noted for the note a rebuild takes; more days than the
    // bitmap's exceptions write would only be looked at in vain.
    WriteOccurrences(bitmaps_[static_cast<std::size_t>(c)], exception, calendar, true,
                     &laid_[static_cast<std::size_t>(c)].touched);
  }
  return calendar->GetExceptionCount();
}

// Takes an edited record, whose AppliedStart and AppliedFinish still give the range last written.
// That range goes back to the work week period by period, the edited record replaces the listed
// one, and all exceptions are written again, since others may have had days in the range.
bool PlanCalendars::RestoreExceptionRange(int c, const CalendarExceptionRecord& record) {
  CalendarRecord* calendar = GetCalendar(c);
  if (calendar == nullptr) return false;
  const int u = axis_.subUnitsPerDay;
  const int last = std::min(record.AppliedFinish, GetTimeAxisLength() - 1);
  // A start of 0 means nothing was applied, so the loop does not run. Steps are whole days of u
  // periods counted from the applied start.
  for (int t = record.AppliedStart; t > 0 && t <= last; t += u) {
    for (int k = 0; k < u; ++k) ResetPeriodToWorkWeek(c, t + k);
  }
  int position = -1;
  if (FindCalendarException(c, record.Key, position)) {
    CalendarExceptionRecord& entry = calendar->Exceptions[static_cast<std::size_t>(position)];
    // The caller may pass the listed entry itself, edited in place; then there is nothing to copy.
    if (&entry != &record) entry = record;
    // Back to -1 so that WriteOccurrences takes the first occurrence of the edited pattern.
    entry.FirstOccurrence = -1;
  }
  ApplyAllExceptions(c);
  return true;
}

bool PlanCalendars::FindCalendarException(int c, std::string_view key, int& position) const {
  position = -1;
  const CalendarRecord* calendar = GetCalendar(c);
  if (calendar == nullptr) return false;
  const auto found = calendar->ExceptionIndex.find(std::string(key));
  if (found == calendar->ExceptionIndex.end()) return false;
  position = found->second;
  return true;
}

// The removed exception may have covered the work week or another exception, so the bitmap is
// rebuilt whole. The key index must be rebuilt too, as every later exception moves down one
// position.
bool PlanCalendars::DeleteCalendarException(int c, int position) {
  CalendarRecord* calendar = GetCalendar(c);
  if (calendar == nullptr || position < 0 || position >= calendar->GetExceptionCount()) return false;
  calendar->Exceptions.erase(calendar->Exceptions.begin() + position);
  RebuildExceptionIndex(*calendar);
  calendar->OccurrenceIndex.clear();
  RebuildCalendarBitmap(c);
  return true;
}

// The key is read only before the record is erased, so it may be a view of that record's own Key.
bool PlanCalendars::DeleteCalendarExceptionByKey(int c, std::string_view key) {
  int position = -1;
  return FindCalendarException(c, key, position) && DeleteCalendarException(c, position);
}

// With no exceptions it returns before the rebuild, so periods set directly with
// SetCalendarPeriods stay. Otherwise the rebuild lays the work week over them.
void PlanCalendars::ClearCalendarExceptions(int c) {
  CalendarRecord* calendar = GetCalendar(c);
  if (calendar == nullptr || calendar->Exceptions.empty()) return;
  calendar->Exceptions.clear();
  calendar->ExceptionIndex.clear();
  calendar->OccurrenceIndex.clear();
  RebuildCalendarBitmap(c);
}

// Uses the current axis for the old period length and day start, so it has to be called before
// SetAxis changes them. The `quel::` is needed because the member hides the free function of the
// same name.
std::vector<int> PlanCalendars::ConvertExceptionWorkTime(int oldU, int newU, const std::vector<int>& source) const {
  return quel::ConvertExceptionWorkTime(oldU, newU, source, axis_.periodMinutes, axis_.dayStartMinutes);
}

namespace {

// Whether two exceptions write the same periods with the same values.
bool SameOccurrences(const CalendarExceptionRecord& a, const CalendarExceptionRecord& b) {
  // Key, Name and the applied range are left out, as they do not change what is written: renaming
  // an exception keeps a laid note valid.
  return a.StartDate == b.StartDate && a.FinishDate == b.FinishDate && a.Type == b.Type && a.Period == b.Period &&
         a.MonthName == b.MonthName && a.MonthDay == b.MonthDay && a.MonthWeekDay == b.MonthWeekDay &&
         a.MonthPosition == b.MonthPosition && a.Week == b.Week && a.WorkTime == b.WorkTime;
}

}  // namespace

// Gives the bitmap words that the exceptions may have changed, as sorted ranges that neither
// overlap nor touch. It returns false, with no ranges, unless the bitmap, the work week and the
// exceptions are all still as noted when the bitmap was laid; true with no ranges means that no
// exception wrote anything.
bool PlanCalendars::LaidExceptionWords(int c, std::vector<WordRange>& ranges) const {
  ranges.clear();
  if (!IsPlanCalendar(c)) return false;
  const auto i = static_cast<std::size_t>(c);
  const LaidDefinition& laid = laid_[i];
  const CalendarRecord& record = records_[i];
  const CalendarBitmap& bitmap = bitmaps_[i];
  if (!(laid.stamp == bitmap.GetStamp()) || laid.week != record.WorkWeek ||
      laid.exceptions.size() != record.Exceptions.size() ||
      !std::equal(laid.exceptions.begin(), laid.exceptions.end(), record.Exceptions.begin(), SameOccurrences))
    return false;
  // The days the exceptions wrote, in order, give the words.
  const int u = axis_.subUnitsPerDay;
  const int length = bitmap.Length();
  const std::vector<std::uint64_t>& touched = laid.touched;
  for (std::size_t w = 0; w < touched.size(); ++w) {
    // Takes the set bits from the lowest up, as bits & (bits - 1) clears the lowest one. Bit 3 of
    // word 1 is day 67.
    for (std::uint64_t bits = touched[w]; bits != 0; bits &= bits - 1) {
      const auto day = static_cast<std::int64_t>(w * 64) + std::countr_zero(bits);
      // With u = 24, day 5 covers periods 120 to 143 and so words 1 to 2; day 6 starts in word 2
      // and joins that range.
      const auto first = static_cast<std::size_t>(day * u / 64);
      const auto last = static_cast<std::size_t>(std::min<std::int64_t>(day * u + u - 1, length - 1) / 64);
      // Overlapping and touching ranges become one.
      if (!ranges.empty() && first <= ranges.back().last + 1) {
        ranges.back().last = std::max(ranges.back().last, last);
      } else {
        ranges.push_back({first, last});
      }
    }
  }
  return true;
}

}  // namespace quel
