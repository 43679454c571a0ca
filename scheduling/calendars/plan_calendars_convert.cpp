// Conversion of the calendars when the plan changes its periods per day or
// moves its axis start.
#include <array>

#include "scheduling/calendars/exception_work_time.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

bool IsStandardU(int u) { return u == 1 || u == 24 || u == 96; }

// Whether new period k of a working weekday is working, from the old row.
class WorkWeekRowConverter {
 public:
  WorkWeekRowConverter(int oldU, int newU, int dayStartMinutes, int dayFinishMinutes)
      : oldU_(oldU), newU_(newU), dayStart_(dayStartMinutes), dayFinish_(dayFinishMinutes) {}

  bool IsWorking(const CalendarRecord& old, int weekday, int k) const {
    const bool finer = newU_ == 24 || newU_ == 96;
    if (oldU_ == 24 && newU_ == 96) return !old.IsWorkWeekPeriodNonWorking(weekday, k / 4);
    if (oldU_ == 96 && newU_ == 24) {
      for (int q = 4 * k; q < 4 * k + 4; ++q) {
        if (!old.IsWorkWeekPeriodNonWorking(weekday, q)) return true;
      }
      return false;
    }
    if (finer && (oldU_ == 1 || !IsStandardU(oldU_))) {
      // Inside the plan's working day; compared in minutes so that a day
      // starting at half past is exact.
      const int minute = k * (1440 / newU_);
      return minute >= dayStart_ && minute < dayFinish_;
    }
    return true;
  }

 private:
  int oldU_;
  int newU_;
  int dayStart_;
  int dayFinish_;
};

}  // namespace

bool PlanCalendars::ConvertCalendarsToSubUnits(int year, int month, int oldU, int newU, int dayShift,
                                               const DateConverter& convert) {
  if (oldU < 1 || newU < 1 || newU > kWorkWeekRowPeriods || month < 1 || month > 12) return false;
  CalendarAxis newAxis = axis_;
  newAxis.subUnitsPerDay = newU;
  newAxis.startYear = year;
  newAxis.startMonth = month;
  if (newU != oldU) newAxis.periodMinutes = 1440 / newU;
  const int oldPeriodMinutes = axis_.periodMinutes;
  const WorkWeekRowConverter rows(oldU, newU, axis_.dayStartMinutes, axis_.dayFinishMinutes);
  const bool moveDates = newU != oldU || dayShift != 0;

  for (CalendarRecord& record : records_) {
    const CalendarRecord old = record;
    if (newU != oldU) {
      record.WorkWeek = {};
      for (int w = 0; w < 7; ++w) {
        if (old.IsNonWorkingWeekday(w)) continue;
        for (int k = 0; k < newU && k < kWorkWeekRowPeriods; ++k)
          record.SetWorkWeekBit(w, k, !rows.IsWorking(old, w, k));
      }
    }
    for (int w = 0; w < 7; ++w) {
      if (old.IsNonWorkingWeekday(w)) record.SetWholeWeekday(w, newU, true);
    }
    for (CalendarExceptionRecord& exception : record.Exceptions) {
      // Exception dates move with the axis even when only its start moved;
      // otherwise they would land on other days.
      if (moveDates && convert) {
        exception.StartDate = convert(exception.StartDate, newU, oldU, dayShift, false);
        exception.AppliedStart = convert(exception.AppliedStart, newU, oldU, dayShift, false);
        if (exception.FirstOccurrence != -1)
          exception.FirstOccurrence = convert(exception.FirstOccurrence, newU, oldU, dayShift, false);
        exception.FinishDate = convert(exception.FinishDate, newU, oldU, dayShift, true);
        exception.AppliedFinish = convert(exception.AppliedFinish, newU, oldU, dayShift, true);
      }
      if (newU != oldU)
        exception.WorkTime =
            quel::ConvertExceptionWorkTime(oldU, newU, exception.WorkTime, oldPeriodMinutes, axis_.dayStartMinutes);
    }
    record.OccurrenceIndex.clear();
  }
  axis_ = newAxis;
  dates_ = AxisDates(axis_);
  FreeTemporaryCalendars();
  for (int c = 0; c < GetCalendarCount(); ++c) RebuildCalendarBitmap(c);
  return true;
}

}  // namespace quel
