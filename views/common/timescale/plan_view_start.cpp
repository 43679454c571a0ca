/*
 * Finds the dates a plan covers and moves a view's first time only when it would miss them. The
 * overload for a plan takes the span from FindPlanTimeSpan and hands it to the overload for a
 * span.
 */
#include "views/common/timescale/plan_view_start.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"

namespace quel {

std::optional<PlanTimeSpan> FindPlanTimeSpan(const CBrenmoDoc& plan) {
  const int planStart = plan.PlanInfo().StartDate;
  int first = planStart > 0 ? planStart : 0;
  int last = first;
  for (int index = 0; index < plan.GetTaskCount(); ++index) {
    const CTask* task = plan.GetTask(index);
    // A start of 0 counts as undated and must not become the earliest date; while `first` is still
    // 0, the first dated task sets it.
    if (task->Start > 0) first = first > 0 ? std::min(first, task->Start) : task->Start;
    last = std::max({last, task->Start, task->Finish});
  }
  if (first <= 0) return std::nullopt;
  return PlanTimeSpan{planStart > 0 ? planStart : first, first, std::max(last, first)};
}

int FirstTimeShowingPlan(const TimescalePlan& timescale, const PlanTimeSpan& span, int firstTime,
                         const ViewTimeSteps& steps, int unit, char16_t style) {
  // The step is taken before rounding and held at 0: a time of 20 less a page of 30 gives 0, not
  // -10.
  const auto before = [&](int time, int step) { return RoundToUnit(timescale, std::max(time - step, 0), unit, style); };
  if (firstTime >= before(span.first, steps.page) && firstTime <= span.last) return firstTime;
  return before(span.start, steps.line);
}

int FirstTimeShowingPlan(const CBrenmoDoc& plan, const TimescalePlan& timescale, int firstTime,
                         const ViewTimeSteps& steps, int unit, char16_t style) {
  const std::optional<PlanTimeSpan> span = FindPlanTimeSpan(plan);
  return span.has_value() ? FirstTimeShowingPlan(timescale, *span, firstTime, steps, unit, style) : firstTime;
}

}  // namespace quel
