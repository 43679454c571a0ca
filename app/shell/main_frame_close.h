#pragma once
// The rules by which the main window may close: never while any open plan
// runs a risk analysis or an import fills one (both run event loops and
// would lose their document);
// not when a BeforeClose handler cancels; not when the user keeps a plan
// open. Once the plans are closed the resident modules are stopped and the
// program's own lock on the automation module is let go.
#include "app/shell/brenmo_module.h"
#include "core/app/application_events.h"

namespace quel {

class IMainFrameCloseHost {
 public:
  virtual ~IMainFrameCloseHost() = default;
  virtual bool IsAnyPlanRunningRiskAnalysis() const = 0;
  // An import is still filling a plan (its dialogs are open).
  virtual bool IsAnyPlanBeingImported() const = 0;
  // Asks to save modified plans and closes them; false when the user
  // cancelled.
  virtual bool CloseAllPlans() = 0;
  virtual bool IsAnyPlanOpen() const = 0;
  // Tells the risk factors and weather modules to stop, then lets them go.
  virtual void StopResidentModules() = 0;
};

enum class CloseOutcome {
  RiskAnalysisRunning,
  ImportRunning,
  CancelledByEvent,
  PlanKeptOpen,
  Closed,
};

// On Closed the window is gone for the user; whether the program ends now
// is the module's decision (an automation client may still hold it).
CloseOutcome CloseMainFrame(IMainFrameCloseHost& host, ApplicationEventHub& events, CBrenmoModule& module);

}  // namespace quel
