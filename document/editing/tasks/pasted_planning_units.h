#pragma once
// Tasks pasted from a plan of other planning units (an hour plan into a day
// plan, or back): their dates, durations, user date and duration values,
// lags, assignment rates and duration risks are moved to the target's
// periods as changing the plan's own units would move them, on the target's
// working day. Split dates travel as dates and times in the stream's text,
// which the target reads in its own periods.
#include "document/planning_units/sub_unit_conversion.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class CTask;
struct TaskStream;

// Days from the first day of one month to the first day of another.
int DaysFromMonthToMonth(int fromYear, int fromMonth, int toYear, int toMonth);

class PastedPlanningUnits {
 public:
  PastedPlanningUnits(const CBrenmoDoc& target, const TaskStream& stream);

  // False when the stream names no units or the target's own: nothing to do.
  bool Converts() const { return converts_; }
  // The record's dates (moved to the target's axis as well) and durations,
  // its user fields' too.
  void ConvertTask(CTask& record) const;
  int Duration(int value) const;
  // The factor of a Normal assignment's amount per period.
  double RateFactor() const { return rateFactor_; }
  void ConvertDurationRisk(CRisk& risk) const;

 private:
  int Date(int date, bool finish) const;

  bool converts_ = false;
  int newUnits_ = 1;
  int oldUnits_ = 1;
  int oldMinutes_ = 0;
  int dayShift_ = 0;
  int axisLength_ = 0;
  double hoursPerDay_ = 8.0;
  double rateFactor_ = 1.0;
  DateConversionDay day_;
};

}  // namespace quel
