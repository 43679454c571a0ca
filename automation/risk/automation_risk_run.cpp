// A risk run started from a script where the program shows no window: the
// run's events go to the host's event hub, so the plan's and the
// application's sinks hear the run as they hear one started from the menu.
#include "automation/automation_host.h"
#include "core/app/application_events.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_run_commands.h"
#include "document/risk/risk_run_host.h"

namespace quel {

namespace {

class HubRiskRunHost final : public IRiskRunHost {
 public:
  explicit HubRiskRunHost(ApplicationEventHub& events) : events_(events) {}
  void BeforeRiskAnalysis(CBrenmoDoc& plan) override { events_.FirePlanBeforeRiskAnalysis(&plan); }
  void AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) override {
    events_.FirePlanAfterRiskIteration(&plan, iterationNumber);
  }
  void AfterTimeAnalysis(CBrenmoDoc& plan) override { events_.FirePlanAfterTimeAnalysis(&plan); }

 private:
  ApplicationEventHub& events_;
};

}  // namespace

bool AutomationHost::RunRiskAnalysis(CBrenmoDoc& plan) {
  HubRiskRunHost host(EventHub());
  // The plan must never keep a pointer to this host, however the run ends.
  struct Restore {
    CBrenmoDoc& plan;
    ~Restore() { plan.SetRiskRunHost(nullptr); }
  } restore{plan};
  plan.SetRiskRunHost(&host);
  // A script's run never waits for a step.
  RiskRunDialogValues values = LoadRiskRunDialogValues(plan);
  values.stepThrough = false;
  return RunRiskAnalysisCommand(plan, values);
}

}  // namespace quel
