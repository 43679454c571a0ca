/*
 * Moves the dates, durations and duration risks of pasted tasks from the stream's planning units
 * to the target plan's. The constructor gathers the units, the shift between the two time axes and
 * the working day once, and the const methods then apply them to one record or risk at a time.
 * Callers should ask Converts first, because the factors are not filled in when there is nothing
 * to convert.
 */
#include "document/editing/tasks/pasted_planning_units.h"

#include <chrono>
#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_stream.h"
#include "document/planning_units/user_field_conversion.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/sampling_table.h"

namespace quel {

// Signed: from January to March 2023 gives 59 (31 + 28), the other way round -59. Months must be 1
// to 12.
int DaysFromMonthToMonth(int fromYear, int fromMonth, int toYear, int toMonth) {
  using namespace std::chrono;
  const auto first = [](int year, int month) {
    return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)), day(1)));
  };
  return static_cast<int>((first(toYear, toMonth) - first(fromYear, fromMonth)).count());
}

PastedPlanningUnits::PastedPlanningUnits(const CBrenmoDoc& target, const TaskStream& stream) {
  const PlanDateSettings& dates = target.GetDates().Settings();
  newUnits_ = target.GetSubUnitsPerDay();
  oldUnits_ = stream.subUnitsPerDay;
  // Units below 1 or an origin month outside 1 to 12 mean the stream gives no usable basis, and
  // equal units need no work. A month of 0 therefore turns conversion off even when the units
  // differ.
  converts_ = oldUnits_ >= 1 && oldUnits_ != newUnits_ && stream.originMonth >= 1 && stream.originMonth <= 12;
  // The rate factor stays at 1.0 here, so amounts multiplied by it do not change.
  if (!converts_) return;
  oldMinutes_ = stream.minutesPerSubUnit;
  // The target's axis starts this many days after the source's.
  dayShift_ = DaysFromMonthToMonth(stream.originYear, stream.originMonth, dates.timeAxisStartYear,
                                   dates.timeAxisStartMonth);
  axisLength_ = target.GetTimeAxisLength();
  hoursPerDay_ = dates.m_dHoursPerDay;
  day_ = DateConversionDay{hoursPerDay_, target.GetDates().GetDayStartMinutes()};
  rateFactor_ = NormalRateFactor(newUnits_, oldUnits_, hoursPerDay_);
}

// The finish flag tells the conversion which end of a period is meant. With an axis of 1000
// periods, 999 is kept and 1000 becomes 0.
int PastedPlanningUnits::Date(int date, bool finish) const {
  const int converted = ConvertDateBetweenSubUnits(date, newUnits_, oldUnits_, dayShift_, finish, false, day_);
  // A date past the target's axis is no date of it.
  return converted < axisLength_ ? converted : 0;
}

int PastedPlanningUnits::Duration(int value) const {
  return ConvertDurationBetweenSubUnits(value, newUnits_, oldUnits_, hoursPerDay_, oldMinutes_);
}

// Overwrites the values in place, so it may run once per record: a second call would convert the
// converted values again.
void PastedPlanningUnits::ConvertTask(CTask& record) const {
  for (std::int32_t* value : {&record.RemainingDuration, &record.OriginalDuration, &record.SavedRemainingDuration,
                              &record.Reserved11, &record.MinDurationPerWorkPeriod, &record.MaxDurationPerNonWorkPeriod,
                              &record.Reserved12To15[1]})
    *value = Duration(*value);
  for (std::int32_t* start : {&record.ActualStart, &record.TargetStart, &record.NudgeDate, &record.SavedNudgeDate,
                              &record.MeanStart, &record.Reserved12To15[0]})
    *start = Date(*start, false);
  for (std::int32_t* finish : {&record.ActualFinish, &record.TargetFinish, &record.MeanFinish})
    *finish = Date(*finish, true);
  // Relies on the finish constraints being numbered without a gap; a start constraint numbered
  // between these two would be converted as a finish.
  const bool finishConstraint =
      record.ConstraintType >= kConstraintFinishOn && record.ConstraintType <= kConstraintMustFinishOn;
  record.ConstraintDate = Date(record.ConstraintDate, finishConstraint);
  ConvertUserFieldValues(
      record, [this](int date, bool finish) { return Date(date, finish); },
      [this](int duration) { return Duration(duration); });
}

void PastedPlanningUnits::ConvertDurationRisk(CRisk& risk) const {
  if (risk.m_nKind != kRiskKindDuration) return;
  // Goes through an int, so parameters and points come out as whole periods even where the risk
  // held fractions.
  const auto convert = [this](double value) { return static_cast<double>(Duration(TruncateToInt(value))); };
  for (const int param : {kRiskParamMin, kRiskParamMostLikely, kRiskParamMax, kRiskParamStdDeviation, kRiskParamMean})
    risk.SetParam(param, convert(risk.Param(param)));
  // Only the points' values are durations; their other members stay as they are.
  for (CRiskPoints& point : risk.m_lstPoints) point.m_dValue = convert(point.m_dValue);
}

}  // namespace quel
