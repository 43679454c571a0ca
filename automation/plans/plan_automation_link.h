#pragma once
// What the automation layer keeps with one open plan, owned by the plan's
// document: the plan's life record (cleared when the document goes, so the
// objects clients still hold fail instead of reaching it), its one Plan
// object, made on first demand, and the document's hooks for the events of
// saving, closing, modifying and scheduling the plan. Each hook raises the
// plan's own event on the Plan object and the application's through the
// event hub.
#include <memory>

#include "automation/binding/plan_document_ref.h"
#include "document/document_hooks.h"
#include "document/document_shell.h"
#include "document/fields/task_field_writer_host.h"
#include "platform/automation/ref.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

class AutomationHost;
class CCOMPlan;

class PlanAutomationLink;

// The plan's field writer host while automation is attached: an ID change
// re-binds the Tasks collection's object of that task.
class PlanTaskFieldWriterHost final : public DocumentTaskFieldWriterHost {
 public:
  PlanTaskFieldWriterHost(CBrenmoDoc& plan, PlanAutomationLink& link)
      : DocumentTaskFieldWriterHost(plan), link_(link) {}
  void RefreshTaskObject(int task) override;

 private:
  PlanAutomationLink& link_;
};

class PlanAutomationLink final : public IPlanAutomationLink,
                                 private IPlanFileEvents,
                                 private IPlanEventSink,
                                 private ITimeAnalysisEvents {
 public:
  // The plan's link, attached (with the plan's hooks) when it has none.
  static PlanAutomationLink& Of(AutomationHost& host, CBrenmoDoc& plan);
  // Null when the plan has none.
  static PlanAutomationLink* Find(const CBrenmoDoc& plan);

  PlanAutomationLink(AutomationHost& host, CBrenmoDoc& plan);
  ~PlanAutomationLink() override;

  PlanDocumentRef DocumentRef() const { return PlanDocumentRef(life_); }
  // Made on first demand; the link holds one reference for the plan's life.
  CCOMPlan& PlanObject();
  // Null until someone asked for it: then no client can listen to it.
  CCOMPlan* PlanObjectIfMade() const;
  // While a script adds a task the addition raises no AfterTaskAdd: that
  // event tells scripts of the additions made in the plan's windows.
  void SetScriptAddingTask(bool adding) { scriptAddingTask_ = adding; }
  // The Tasks collection's object of the task follows its new ID.
  void RefreshTaskObject(int task);

 private:
  // IPlanFileEvents.
  void BeforeSave(CBrenmoDoc& plan, bool& cancel) override;
  void PlanBeforeSave(CBrenmoDoc& plan, bool& cancel) override;
  void AfterSave(CBrenmoDoc& plan) override;
  void PlanAfterSave(CBrenmoDoc& plan) override;
  void PlanBeforeClose(CBrenmoDoc& plan, bool& cancel) override;
  void BeforeClose(CBrenmoDoc& plan, bool& cancel) override;
  // IPlanEventSink.
  void AfterPlanModify(CBrenmoDoc& plan) override;
  void PlanAfterPlanModify(CBrenmoDoc& plan) override;
  // Carries the new task's object of the plan's Tasks collection.
  void AfterTaskAdd(CBrenmoDoc& plan, int task) override;
  // ITimeAnalysisEvents: through the hub, whose plan relay raises the
  // plan's event first (PlanEventRelay).
  void BeforeTimeAnalysis() override;
  void AfterTimeAnalysis() override;
  void BeforeRiskIteration(int iterationNumber) override;

  AutomationHost& host_;
  CBrenmoDoc& plan_;
  std::shared_ptr<PlanDocumentLife> life_;
  Ref<CCOMPlan> object_;
  PlanTaskFieldWriterHost fieldHost_;
  bool scriptAddingTask_ = false;
};

// The Plan object of the open plan (made on first demand).
Ref<Dispatch> PlanObjectOf(AutomationHost& host, CBrenmoDoc* plan);
// The Plan object when it was made; never makes one.
Ref<Dispatch> ExistingPlanObjectOf(const CBrenmoDoc* plan);

}  // namespace quel
