/*
 * Asks the questions that change nothing first, so a refusal there leaves the plans untouched and
 * fires no event.
 */
#include "app/shell/main_frame_close.h"

namespace quel {

CloseOutcome CloseMainFrame(IMainFrameCloseHost& host, ApplicationEventHub& events, CBrenmoModule& module) {
  if (host.IsAnyPlanRunningRiskAnalysis())
    return CloseOutcome::RiskAnalysisRunning;
  if (host.IsAnyPlanBeingImported())
    return CloseOutcome::ImportRunning;
  bool cancel = false;
  events.FireBeforeClose(cancel);
  if (cancel)
    return CloseOutcome::CancelledByEvent;
  // Even after a successful closing, a plan that is still open stops the shutdown.
  if (!host.CloseAllPlans() || host.IsAnyPlanOpen())
    return CloseOutcome::PlanKeptOpen;
  host.StopResidentModules();
  // Must come before Unlock, which ends the program only once this is set.
  module.SetMainWindowClosed();
  module.Unlock();
  return CloseOutcome::Closed;
}

}  // namespace quel
