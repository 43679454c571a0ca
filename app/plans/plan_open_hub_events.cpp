/*
 * Forwards the plan opener's events to the application's event hub; the path of a plan about to
 * open is not passed on.
 */
#include "app/plans/plan_open_hub_events.h"

#include "core/app/application_events.h"

namespace quel {

void PlanOpenHubEvents::PlanBeforeOpen(const std::filesystem::path& /*path*/, bool& cancel) {
  hub_.FirePlanBeforeOpen(cancel);
}

void PlanOpenHubEvents::PlanAfterOpen(CBrenmoDoc& plan) { hub_.FirePlanAfterOpen(&plan); }

void PlanOpenHubEvents::PlanAfterCreate(CBrenmoDoc& plan) { hub_.FirePlanAfterCreate(&plan); }

}  // namespace quel
