#include "views/common/timescale/document_timescale_plan.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// A plan whose start was never set (plan time 0, as some imports leave it)
// counts its weeks from its first task instead of from the time axis' origin.
int TimescaleStartOf(const CBrenmoDoc& document) {
  const int start = document.PlanInfo().StartDate;
  if (start != 0 || document.GetTaskCount() == 0) return start;
  int first = document.GetTask(0)->Start;
  for (int task = 1; task < document.GetTaskCount(); ++task) first = std::min(first, document.GetTask(task)->Start);
  return first;
}

}  // namespace

TimescalePlan MakeTimescalePlan(const CBrenmoDoc& document) {
  TimescalePlan plan;
  const PlanDisplaySettings& display = document.Settings().display;
  plan.dates = &document.GetDates();
  plan.weekStartDay = std::clamp(display.m_nWeekDay, 0, 6);
  plan.firstWeekNumber = display.m_nStartWeek != 0 ? display.m_nStartWeek : 1;
  plan.planStart = TimescaleStartOf(document);
  plan.fiscalStartOffset = std::clamp(display.m_nFiscalStartMonth, 0, 11);
  if (!display.m_strWeekText.empty()) plan.weekWord = display.m_strWeekText;
  // Calendar weeks are numbered as the plan numbers them everywhere else.
  plan.weekOfYear = [&document](int time) { return document.GetWeekNumber(time); };
  return plan;
}

}  // namespace quel
