#pragma once
// The parts of a plan that the task field reader consults. The document
// owns all of them; the reader only reads them (the working-time object
// keeps its calendar-set cache, which is why it is not const).
#include "document/plan_settings.h"
#include "document/risk/task_risk_info.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/fields/task_fields.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/calendars/task_working_time.h"

namespace quel {

class CRisk;

struct TaskFieldReaderSources {
  const PlanRecords& records;
  const PlanCalendars& calendars;
  const TaskSplitTable& splits;
  const PlanDates& dates;
  const PlanNumberFormat& numbers;
  const CTaskFields& fields;
  const PlanSettings& settings;
  // The data date is its TimeNow.
  const PlanInformation& planInfo;
  TaskWorkingTime& workingTime;
  // Null: the plan has no risk inputs.
  const ITaskRiskInfo* risks = nullptr;

  // The risk at that index of the plan's list; null when there is none.
  const CRisk* Risk(int index) const;
  // The plan's duration text as its settings stand now.
  DurationText Durations() const;
  // The calendar's duration day and week (24 hours and 7 days for an index
  // that names no calendar).
  DurationPeriods CalendarPeriods(int calendar) const;
  TaskWorkingTimeSources WorkingTimeSources() const { return {records, calendars, splits}; }
};

// The duration settings of a plan: the units per day and working day of its
// dates, the duration display of its settings, the axis length as the
// largest duration.
DurationSettings MakePlanDurationSettings(const PlanDates& dates, const PlanDisplaySettings& display);

}  // namespace quel
