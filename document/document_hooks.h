#pragma once
// What the plan document reaches outside itself when its data changes,
// besides its views: the window frames that show its title, and the
// automation layer that raises the plan's and the application's events.
// Both are optional; a headless document has neither.

namespace quel {

class CBrenmoDoc;

// The frames of the plan's windows.
class IDocumentFrameHost {
 public:
  virtual ~IDocumentFrameHost() = default;
  // Shows the plan's current title (with its modified mark) on every frame.
  virtual void UpdateFrameTitle(CBrenmoDoc& plan) = 0;
};

// Events for automation clients.
class IPlanEventSink {
 public:
  virtual ~IPlanEventSink() = default;
  // The plan object's AfterPlanModify.
  virtual void AfterPlanModify(CBrenmoDoc& plan) = 0;
  // The application's PlanAfterPlanModify, given the plan object.
  virtual void PlanAfterPlanModify(CBrenmoDoc& plan) = 0;
  // The plan object's AfterTaskAdd: the user added the task at `task`.
  virtual void AfterTaskAdd(CBrenmoDoc& /*plan*/, int /*task*/) {}
};

// What the automation layer keeps with a plan for the plan's whole life (its
// Plan object). The document destroys it before anything else when it goes,
// so that the objects clients still hold learn that their plan is gone.
class IPlanAutomationLink {
 public:
  virtual ~IPlanAutomationLink() = default;
};

}  // namespace quel
