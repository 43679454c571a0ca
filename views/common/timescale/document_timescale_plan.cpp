#include "views/common/timescale/document_timescale_plan.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"

namespace quel {

TimescalePlan MakeTimescalePlan(const CBrenmoDoc& document) {
  TimescalePlan plan;
  const PlanDisplaySettings& display = document.Settings().display;
  plan.dates = &document.GetDates();
  plan.weekStartDay = std::clamp(display.m_nWeekDay, 0, 6);
  plan.firstWeekNumber = display.m_nStartWeek != 0 ? display.m_nStartWeek : 1;
  plan.planStart = document.PlanInfo().StartDate;
  plan.fiscalStartOffset = std::clamp(display.m_nFiscalStartMonth, 0, 11);
  if (!display.m_strWeekText.empty()) plan.weekWord = display.m_strWeekText;
  // Calendar weeks are numbered as the plan numbers them everywhere else.
  plan.weekOfYear = [&document](int time) { return document.GetWeekNumber(time); };
  return plan;
}

}  // namespace quel
