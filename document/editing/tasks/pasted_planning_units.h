#pragma once
// Tasks pasted from a plan of other planning units (an hour plan into a day
// plan, or back): their dates, durations, user date and duration values,
// split dates, lags, assignment rates and duration risks are moved to the target's periods as changing the plan's
// own units would move them, on the target's working day.
#include <memory>
#include <string>

#include "document/planning_units/sub_unit_conversion.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class CTask;
class PlanDates;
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
  // The split text "pause,resume;..." as the source plan wrote it, in the
  // target's dates: a pause in finish sense, a resume in start sense. A
  // text that does not read as the source's dates comes back as it is (the
  // split field refuses it then).
  std::string SplitText(const std::string& text) const;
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
  const PlanDates* targetDates_ = nullptr;
  // The target's date formats over the source's periods and axis.
  std::shared_ptr<const PlanDates> sourceDates_;
};

}  // namespace quel
