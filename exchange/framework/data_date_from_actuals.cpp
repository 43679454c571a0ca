/*
 * Derives a plan's data date from the actual dates of its tasks.
 */
#include "exchange/framework/data_date_from_actuals.h"
#include <algorithm>
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"

namespace quel {

void TakeDataDateFromActuals(CBrenmoDoc& plan) {
  int latest = 0;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    latest = std::max({latest, task.ActualStart, task.ActualFinish});
  }
  PlanInformation& info = plan.PlanInfo();
  // Zero stands for no actual date. With a start of 100, a latest of 120 gives 121, and 80 gives
  // 81, then raised to 100.
  info.TimeNow = latest != 0 ? latest + 1 : info.StartDate;
  if (info.TimeNow < info.StartDate) info.TimeNow = info.StartDate;
}

}  // namespace quel
