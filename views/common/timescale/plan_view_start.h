#pragma once
// Where a time-scaled view starts when the time it holds does not show the
// plan: a new plan, an import or a file whose view was left at the start of
// the time axis would otherwise open on an empty chart decades before its
// tasks.
#include <optional>

#include "views/common/timescale/timescale_header.h"

namespace quel {

class CBrenmoDoc;

// The dates of a plan a view may show.
struct PlanTimeSpan {
  // The plan's start; its earliest task start when it has none.
  int start = 0;
  // The earliest of the start and the task starts.
  int first = 0;
  // The latest of the start and the task finishes.
  int last = 0;
};

// Sub-units a view scrolls back by one arrow step and by one page.
struct ViewTimeSteps {
  int line = 1;
  int page = 1;
};

// None for a plan without a start and without dated tasks.
std::optional<PlanTimeSpan> FindPlanTimeSpan(const CBrenmoDoc& plan);

// `firstTime` when it lies from one page before the plan's first date to its
// last date; otherwise one arrow step before the plan's start, rounded to
// the unit as the view rounds its first time.
int FirstTimeShowingPlan(const TimescalePlan& timescale, const PlanTimeSpan& span, int firstTime,
                         const ViewTimeSteps& steps, int unit, char16_t style);

// The same for a view of the plan; a plan without dates keeps the time.
int FirstTimeShowingPlan(const CBrenmoDoc& plan, const TimescalePlan& timescale, int firstTime,
                         const ViewTimeSteps& steps, int unit, char16_t style);

}  // namespace quel
