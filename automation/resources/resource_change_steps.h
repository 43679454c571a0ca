#pragma once
// What follows a change of a plan's resource side made from a script: the
// failure record the resource, sub-resource and assignment wrappers share,
// their after-change step, and the step of the collections whose Add or
// Remove reshapes the resource table or a task's assignments.
//
// The resource calendars and the rolled-up costs per unit are rebuilt
// before the time analysis runs, as the Resources dialog does when it
// closes, so that the schedule and the costs the analysis computes already
// see the new values.
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;

class ResourceFamilyWrapper {
 public:
  virtual ~ResourceFamilyWrapper() = default;

  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

 protected:
  ResourceFamilyWrapper(PlanDocumentRef document, int analysisProblem, bool rebuildResources)
      : document_(std::move(document)), analysisProblem_(analysisProblem), rebuildResources_(rebuildResources) {}

  // Records the refusal; always false.
  bool Refuse(int number, unsigned int stringId);
  bool OutOfRange();
  // Marks the plan modified and schedules it (when automatic analysis is
  // on); a failed analysis records the family's number, the change stands.
  // Returns the error number.
  int AfterChange();

  PlanDocumentRef document_;
  int errorNumber_ = 0;
  std::string errorText_;

 private:
  int analysisProblem_;
  bool rebuildResources_;
};

// A resource or assignment added or removed, or the escalation table
// remade: the plan marked changed, the resource values rebuilt and the plan
// scheduled, then the views (resource lists included) refreshed. While a
// risk analysis runs only the modified mark is set: the run's plan is not
// rescheduled under it.
void AfterResourceTableChange(CBrenmoDoc& plan);

// The views told that the resources changed, so that lists of resources
// (the resource sheet's rows) drop or show them; nothing while a risk
// analysis holds the views.
void RefreshAfterResourceChange(CBrenmoDoc& plan);

}  // namespace quel
