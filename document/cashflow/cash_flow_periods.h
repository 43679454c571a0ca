#pragma once
// Reporting periods of a plan on its time axis: where period n of a type
// starts, which period holds a date, the plan's custom period boundaries,
// the list of period types offered to the user, and the folding of a
// per-sub-unit profile into periods.
//
// All arithmetic is in plan time (sub-units; u of them per day). Periods are
// counted from a start (or reference) date and are not aligned to calendar
// boundaries unless asked: a month period runs from day d of one month to
// day d of the next, with d clipped to shorter months. GetPeriodIndex is the
// exact inverse of AddPeriods: for every date t at or after the reference,
// AddPeriods(i) <= t < AddPeriods(i + 1) with i = GetPeriodIndex(t) (the
// last custom period and the period list's end aside), so the dates a
// cash-flow file labels its periods with are the dates their values belong
// to.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/cashflow/period_types.h"

namespace quel {

class PlanDates;
struct PlanInformation;

// One entry of a period list: the type (the item data) and its name.
struct PeriodChoice {
  int type = 0;
  std::string name;
  bool operator==(const PeriodChoice&) const = default;
};

class CashFlowPeriods {
 public:
  // Both must outlive the object; they are read at every call, so changes of
  // units per day, axis start or discount start date apply at once.
  CashFlowPeriods(const PlanDates& dates, const PlanInformation& info);

  int GetUnitsPerDay() const;
  // The discount start date: the default reference of period numbering.
  int GetDiscountStartDate() const;

  // Plan time at which period n (0-based) of the type starts, counted from
  // start. Never earlier than start. Custom periods: the boundary n places
  // after the one holding start (the last boundary past the end of the list;
  // start itself when the list is empty or start lies before its first
  // boundary).
  int AddPeriods(int n, int periodType, int start) const;
  // The 0-based number of the period holding time, counted from the
  // reference (-1: the discount start date). Aligned weeks start on Mondays,
  // aligned months, quarters and years on the 1st of a month; 4 and 12 weeks
  // count aligned or plain weeks as asked. Dates before the reference are in
  // period 0; custom periods put everything in period 0 when the reference
  // lies before the first boundary. Never negative.
  int GetPeriodIndex(int time, int periodType, bool aligned, int reference = -1) const;
  // The first plan time after `from` that lies in a later period than
  // `from` (counted from start, not aligned); INT_MAX when no later period
  // exists (the last custom period).
  int GetNextPeriodStart(int from, int periodType, int start) const;

  // Notes the weekday (0 Monday), month and year of the discount start date,
  // or of the date. Period numbering computes these from its reference
  // itself, so the note only serves callers that ask for it.
  void CachePeriodReference();
  void CachePeriodReference(int date);
  int GetCachedWeekday() const { return cachedWeekday_; }
  int GetCachedMonth() const { return cachedMonth_; }
  int GetCachedYear() const { return cachedYear_; }
  // 0 Monday ... 6 Sunday of the day holding time.
  int GetWeekdayOfTime(int time) const;

  // Replaces the custom boundaries by those of the plan text that keeps them
  // (see custom_periods.h); a text that does not parse leaves the list empty.
  void LoadCustomPeriods(std::string_view customPeriodsText);
  void SetCustomPeriods(std::vector<int> boundaries) { custom_ = std::move(boundaries); }
  const std::vector<int>& GetCustomPeriods() const { return custom_; }

  // The period types a period list offers, in list order: hour when the plan
  // has more than one sub-unit per day, day to year, then custom when
  // boundaries exist and offerCustom is set. The custom boundaries are read
  // from the text first.
  std::vector<PeriodChoice> FillPeriodCombo(std::string_view customPeriodsText, bool offerCustom);
  // Position of the first entry of that type; -1 when none has it.
  static int FindPeriodChoice(const std::vector<PeriodChoice>& choices, int selectedType);

  // Folds a per-sub-unit profile (element k is sub-unit start + k) into
  // periods of the type counted from start, not aligned, summing: the series
  // gets one element per period up to the period of the last sub-unit. An
  // empty profile empties the series. Notes the reference of start. The
  // series' storage is reused.
  void AggregateToPeriods(std::span<const double> values, int start, int periodType, std::vector<double>& series);

 private:
  struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
  };
  CivilDate CivilOf(int time) const;
  // Plan time of the first sub-unit of the date (day clipped to the month);
  // the result is kept within the int range.
  long long PlanTimeOf(int year, int month, int day) const;
  int AddMonths(int months, int start) const;
  // Position of the boundary holding x: the last boundary at or before x,
  // at most the one before the last; -1 when x lies before the first.
  int CustomPlace(int x) const;

  const PlanDates& dates_;
  const PlanInformation& info_;
  std::vector<int> custom_;
  int cachedWeekday_ = 0;
  int cachedMonth_ = 1;
  int cachedYear_ = 0;
};

}  // namespace quel
