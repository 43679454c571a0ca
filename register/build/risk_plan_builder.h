#pragma once
// The impacted risk plan builder: for every checked risk plan of the
// register a copy of the source plan, written beside it, in which the
// chosen risks' task impacts become risk tasks and (after mitigation) the
// mitigation work becomes tasks. Headless: it reaches the user through the
// plan's prompt and the host's status line and plan windows.
#include <filesystem>
#include <vector>

#include "register/build/impacted_plan_state.h"

namespace quel {

class RiskPlanBuildSelections;

// What a build needs of the program around the plans.
class IRiskPlanBuildHost : public IRiskPlanBuildProgress {
 public:
  // Opens the written file as a plan of its own (in a window of its own);
  // null when it could not be opened.
  virtual CBrenmoDoc* OpenBuiltPlan(const std::filesystem::path& path) = 0;
  virtual std::vector<CBrenmoDoc*> OpenPlans() = 0;
  // Closes the open plan without saving it.
  virtual void ClosePlanUnsaved(CBrenmoDoc& plan) = 0;
  // The built plan raises its after-build event once the register closes.
  virtual void MarkBuiltPlan(CBrenmoDoc& /*plan*/) {}
  virtual void SetWaitCursor(bool /*on*/) {}
};

struct RiskPlanBuildInput {
  CBrenmoDoc& source;
  const RiskPlanBuildSelections& selections;
  const RR2Options& options;
  const UserFieldDefinitions& userFields;
};

// Builds every checked risk plan. False, with nothing built, when the
// source plan was never saved (it is offered the Save command); true
// otherwise, also when some plan was skipped.
bool BuildImpactedRiskPlans(const RiskPlanBuildInput& input, IRiskPlanBuildHost& host);

// Whether the target may be written: not too long, not an existing file
// that cannot be overwritten. A plan open on that file is closed unsaved.
bool RemoveExistingPlanFile(CBrenmoDoc& source, const std::filesystem::path& target, IRiskPlanBuildHost& host);

// One risk plan (index 0 pre-mitigated) of the open copy: its tasks,
// fields and settings; the copy is not saved.
void BuildImpactedPlanContents(CBrenmoDoc& source, CBrenmoDoc& copy, int planIndex, const std::string& planName,
                               const RiskPlanBuildInput& input, bool expandTasks, IRiskPlanBuildProgress& progress);

}  // namespace quel
