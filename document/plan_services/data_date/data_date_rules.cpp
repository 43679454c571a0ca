/*
 * Checks a proposed data date against the plan start and the tasks' actual dates, stores an
 * accepted one and supplies today as a plan time. CheckDataDate and SetPlanDataDate don't call
 * each other, so the caller must check before it stores.
 */
#include "document/plan_services/data_date/data_date_rules.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

int LatestActualDate(const CBrenmoDoc& plan) {
  int latest = -1;
  plan.GetRecords().Tasks().ForEach([&](const CTask& task) {
    if (task.ActualStart > 0) latest = std::max(latest, static_cast<int>(task.ActualStart));
    if (task.ActualFinish > 0) latest = std::max(latest, static_cast<int>(task.ActualFinish));
  });
  return latest;
}

int CheckDataDate(const CBrenmoDoc& plan, int planStart, int dataDate) {
  if (dataDate < planStart) return kDataDateBeforeStart;
  const int latest = LatestActualDate(plan);
  // With a latest actual date of 500, a data date of 500 passes and 499 is refused.
  if (latest >= 0 && latest > dataDate) return kDataDateBeforeActuals;
  return kDataDateAccepted;
}

void SetPlanDataDate(CBrenmoDoc& plan, int dataDate) {
  // Two copies of the date exist and must change together.
  plan.PlanInfo().TimeNow = dataDate;
  plan.GetDates().Settings().dataDate = dataDate;
}

int TodayAsPlanTime(const CBrenmoDoc& plan) {
  const OleDateTime now = OleDateTime::FromTimePoint(plan.Context().Clock().Now(), true);
  const PlanDates& dates = plan.GetDates();
  const int start = dates.GetDayStartMinutes();
  int date = 0;
  // A day start of 510 minutes is passed as 8 hours 30 minutes.
  if (!dates.PartsToDate(now.GetYear(), now.GetMonth(), now.GetDay(), start / 60, start % 60, false, date)) return 0;
  return date;
}

}  // namespace quel
