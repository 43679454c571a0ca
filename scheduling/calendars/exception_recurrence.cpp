/*
 * Expands a recurring calendar exception into the first periods of the days it falls on and hands
 * each one to a callback. Walk copies the range from the record, clips it to the time axis, and
 * picks a stepping method by the recurrence type. The weekly, monthly and yearly walks propose
 * whole days, which Offer filters against the range; the daily walks step directly from the start.
 * ClampMonthDay and MonthPositionDay turn a month rule into a concrete day.
 */
#include "scheduling/calendars/exception_recurrence.h"

#include <algorithm>

#include "core/dates/numbers_dates.h"

namespace quel {

namespace {

// A month counted from year 0 (months since January of year 0), so that
// stepping by any interval stays simple.
struct MonthCursor {
  // March 2024 is 2024 * 12 + 2 = 24290, and dividing by 12 gives back year 2024 and remainder 2,
  // month 3.
  std::int64_t index;
  int Year() const { return static_cast<int>(index / 12); }
  int Month() const { return static_cast<int>(index % 12) + 1; }
};

// Keeps references to the record, the dates and the callback, so all three must outlive the walk.
// ForEachExceptionOccurrence builds and runs it in a single expression.
class Walk {
 public:
  Walk(const CalendarExceptionRecord& record, const AxisDates& dates, const std::function<void(int)>& occurrence)
      : x_(record),
        dates_(dates),
        occurrence_(occurrence),
        u_(dates.SubUnitsPerDay()),
        start_(record.StartDate),
        // Nothing at or past the axis end can be applied, so the walks stop there.
        finish_(std::min<std::int64_t>(record.FinishDate, static_cast<std::int64_t>(dates.Length()) - 1)),
        period_(std::max(record.Period, 1)) {}

  void Run() {
    // A start of 0 or less yields nothing, as does a range that is empty once its finish is
    // clipped to the axis. A Type without a case below yields nothing either.
    if (start_ <= 0 || finish_ < start_) return;
    switch (static_cast<ExceptionRecurrence>(x_.Type)) {
      case ExceptionRecurrence::Daily:
        EveryNthPeriod(u_);
        break;
      case ExceptionRecurrence::DayCount:
        EveryNthPeriod(static_cast<std::int64_t>(u_) * period_);
        break;
      case ExceptionRecurrence::Weekly:
        Weekly();
        break;
      case ExceptionRecurrence::MonthlyPosition:
        // The record's fields are checked before the walk, so a position or weekday out of range
        // gives no occurrences instead of a wrong day.
        if (PositionFieldsValid()) Months(period_, [this](MonthCursor m) { return PositionDay(m); });
        break;
      case ExceptionRecurrence::MonthlyMonthDay:
        if (MonthDayValid()) Months(period_, [this](MonthCursor m) { return MonthDayDay(m); });
        break;
      case ExceptionRecurrence::YearlyMonthPosition:
        if (PositionFieldsValid() && MonthNameValid()) Years([this](int y) { return PositionDay(At(y)); });
        break;
      case ExceptionRecurrence::YearlyMonthDay:
        if (MonthDayValid() && MonthNameValid()) Years([this](int y) { return MonthDayDay(At(y)); });
        break;
    }
  }

 private:
  bool PositionFieldsValid() const {
    return x_.MonthWeekDay >= 0 && x_.MonthWeekDay <= 6 && x_.MonthPosition >= 0 &&
           x_.MonthPosition <= kMonthPositionLast;
  }
  bool MonthDayValid() const { return x_.MonthDay >= 1 && x_.MonthDay <= 31; }
  bool MonthNameValid() const { return x_.MonthName >= 1 && x_.MonthName <= 12; }

  // Needs a MonthName from 1 to 12, which Run checks before it starts a yearly walk.
  MonthCursor At(int year) const { return MonthCursor{static_cast<std::int64_t>(year) * 12 + x_.MonthName - 1}; }

  std::int64_t PositionDay(MonthCursor m) const {
    return MonthPositionDay(dates_, m.Year(), m.Month(), x_.MonthWeekDay, x_.MonthPosition);
  }
  std::int64_t MonthDayDay(MonthCursor m) const {
    return dates_.DayNumber(m.Year(), m.Month(), ClampMonthDay(m.Year(), m.Month(), x_.MonthDay));
  }

  // Applies the day when its first period lies in the range.
  void Offer(std::int64_t day) const {
    const std::int64_t t = day * u_;
    // A day counts by its first period, so a start in the middle of a day leaves that day out. The
    // narrowing is sound because t is at most finish_, which lies below the axis length.
    if (t >= start_ && t <= finish_) occurrence_(static_cast<int>(t));
  }

  void EveryNthPeriod(std::int64_t step) const {
    for (std::int64_t t = start_; t <= finish_; t += step) occurrence_(static_cast<int>(t));
  }

  // The cycle is anchored on the Sunday on or before the start: with an
  // interval above 1, weeks count from that Sunday's week.
  void Weekly() const {
    const std::int64_t startDay = dates_.DayOf(start_);
    // Weekdays count from Monday as 0, so a start on Wednesday (2) goes back 3 days.
    const std::int64_t sunday = startDay - (dates_.WeekdayOfDay(startDay) + 1) % 7;
    const std::int64_t step = 7 * static_cast<std::int64_t>(period_);
    for (int w = 0; w < 7; ++w) {
      if (x_.Week[static_cast<std::size_t>(w)] == 0) continue;
      // Monday (w = 0) is one day after the anchor and Sunday (w = 6) is the anchor itself. With
      // an interval of 2 and a Wednesday start, that week's Monday is dropped by Offer and the
      // next one comes 12 days after the start. Occurrences arrive weekday by weekday, not in date
      // order.
      for (std::int64_t day = sunday + (w + 1) % 7; day * u_ <= finish_; day += step) Offer(day);
    }
  }

  // Every `step`-th month from the start's month until a month's first day
  // lies past the range.
  template <typename DayOfMonth>
  void Months(int step, DayOfMonth dayOf) const {
    const CivilDate s = dates_.CivilOfDay(dates_.DayOf(start_));
    for (MonthCursor m{static_cast<std::int64_t>(s.year) * 12 + s.month - 1};; m.index += step) {
      // The month's first day decides when to stop, not the proposed day: in the start's month
      // that day may lie before the range while later months still match.
      if (dates_.DayNumber(m.Year(), m.Month(), 1) * u_ > finish_) return;
      Offer(dayOf(m));
    }
  }

  // Every year from the start's year until the month's first day lies past
  // the range.
  template <typename DayOfYear>
  void Years(DayOfYear dayOf) const {
    const int firstYear = dates_.CivilOfDay(dates_.DayOf(start_)).year;
    for (int y = firstYear;; ++y) {
      if (dates_.DayNumber(y, x_.MonthName, 1) * u_ > finish_) return;
      Offer(dayOf(y));
    }
  }

  const CalendarExceptionRecord& x_;
  const AxisDates& dates_;
  const std::function<void(int)>& occurrence_;
  int u_;
  int start_;
  std::int64_t finish_;
  int period_;
};

}  // namespace

// A day the month lacks becomes its last day: 31 in April gives 30, and 30 in February gives 28,
// or 29 in a leap year.
int ClampMonthDay(int year, int month, int day) {
  const bool shortMonth = month == 4 || month == 6 || month == 9 || month == 11;
  const int february = IsLeapYear(year) ? 29 : 28;
  if (day == 31 && month == 2) return february;
  if (day == 31 && shortMonth) return 30;
  if ((day == 30 || day == 29) && month == 2) return std::min(day, february);
  return day;
}

std::int64_t MonthPositionDay(const AxisDates& dates, int year, int month, int weekday, int position) {
  const std::int64_t first = dates.DayNumber(year, month, 1);
  // If the month starts on Wednesday (2) and Monday (0) is wanted, the offset is 5, so the first
  // match is the 6th and position 1 gives the 13th.
  const std::int64_t firstMatch = first + (weekday - dates.WeekdayOfDay(first) + 7) % 7;
  if (position < kMonthPositionLast) return firstMatch + 7 * position;
  const std::int64_t fifth = firstMatch + 28;
  // In that example the fifth match would be 33 days after the 1st, beyond a month of 31, so the
  // last Monday is the fourth, the 27th.
  return fifth - first < DaysInMonth(year, month) ? fifth : fifth - 7;
}

void ForEachExceptionOccurrence(const CalendarExceptionRecord& record, const AxisDates& dates,
                                const std::function<void(int)>& occurrence) {
  Walk(record, dates, occurrence).Run();
}

}  // namespace quel
