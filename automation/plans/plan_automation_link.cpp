#include "automation/plans/plan_automation_link.h"

#include "automation/automation_host.h"
#include "automation/plans/ccom_plan.h"
#include "core/app/application_events.h"
#include "document/brenmo_doc.h"

namespace quel {

PlanAutomationLink& PlanAutomationLink::Of(AutomationHost& host, CBrenmoDoc& plan) {
  if (PlanAutomationLink* link = Find(plan)) return *link;
  auto link = std::make_unique<PlanAutomationLink>(host, plan);
  PlanAutomationLink& attached = *link;
  plan.SetAutomationLink(std::move(link));
  return attached;
}

PlanAutomationLink* PlanAutomationLink::Find(const CBrenmoDoc& plan) {
  return dynamic_cast<PlanAutomationLink*>(plan.GetAutomationLink());
}

PlanAutomationLink::PlanAutomationLink(AutomationHost& host, CBrenmoDoc& plan)
    : host_(host), plan_(plan), life_(std::make_shared<PlanDocumentLife>()), fieldHost_(plan, *this) {
  life_->document = &plan;
  // A host someone else set (a plan of several projects) keeps its place.
  if (plan.GetTaskFieldWriterHost() == nullptr) plan.SetTaskFieldWriterHost(&fieldHost_);
  plan.SetPlanFileEvents(this);
  plan.SetPlanEventSink(this);
  plan.GetTimeAnalysis().SetEvents(this);
}

PlanAutomationLink::~PlanAutomationLink() {
  // The Tasks collection stops hearing the plan's records while they stand.
  if (object_) object_->ReleaseTasksCollection();
  if (plan_.GetTaskFieldWriterHost() == &fieldHost_) plan_.SetTaskFieldWriterHost(nullptr);
  // The document is going: every object bound to it fails from now on.
  life_->document = nullptr;
  plan_.SetPlanFileEvents(nullptr);
  plan_.SetPlanEventSink(nullptr);
  plan_.GetTimeAnalysis().SetEvents(nullptr);
}

CCOMPlan& PlanAutomationLink::PlanObject() {
  if (!object_) object_ = CCOMPlan::Create(host_, DocumentRef());
  return *object_;
}

CCOMPlan* PlanAutomationLink::PlanObjectIfMade() const { return object_.Get(); }

void PlanAutomationLink::RefreshTaskObject(int task) {
  if (object_) object_->RefreshTaskObject(task);
}

void PlanTaskFieldWriterHost::RefreshTaskObject(int task) { link_.RefreshTaskObject(task); }

void PlanAutomationLink::BeforeSave(CBrenmoDoc&, bool& cancel) {
  if (object_) object_->RaiseBeforeSave(cancel);
}

void PlanAutomationLink::PlanBeforeSave(CBrenmoDoc& plan, bool& cancel) {
  host_.EventHub().FirePlanBeforeSave(&plan, cancel);
}

void PlanAutomationLink::AfterSave(CBrenmoDoc&) {
  if (object_) object_->RaiseAfterSave();
}

void PlanAutomationLink::PlanAfterSave(CBrenmoDoc& plan) { host_.EventHub().FirePlanAfterSave(&plan); }

void PlanAutomationLink::PlanBeforeClose(CBrenmoDoc& plan, bool& cancel) {
  host_.EventHub().FirePlanBeforeClose(&plan, cancel);
}

void PlanAutomationLink::BeforeClose(CBrenmoDoc&, bool& cancel) {
  if (object_) object_->RaiseBeforeClose(cancel);
}

void PlanAutomationLink::AfterPlanModify(CBrenmoDoc&) {
  if (object_) object_->RaiseAfterPlanModify();
}

void PlanAutomationLink::AfterTaskAdd(CBrenmoDoc&, int task) {
  if (!object_ || scriptAddingTask_) return;
  const Ref<Dispatch> added = object_->TaskObjectAt(task);
  object_->RaiseAfterTaskAdd(added.Get());
}

void PlanAutomationLink::PlanAfterPlanModify(CBrenmoDoc& plan) { host_.EventHub().FirePlanAfterPlanModify(&plan); }

void PlanAutomationLink::BeforeTimeAnalysis() { host_.EventHub().FirePlanBeforeTimeAnalysis(&plan_); }
void PlanAutomationLink::AfterTimeAnalysis() { host_.EventHub().FirePlanAfterTimeAnalysis(&plan_); }
void PlanAutomationLink::BeforeRiskIteration(int iterationNumber) {
  host_.EventHub().FirePlanBeforeRiskIteration(&plan_, iterationNumber);
}

Ref<Dispatch> PlanObjectOf(AutomationHost& host, CBrenmoDoc* plan) {
  if (plan == nullptr) return Ref<Dispatch>();
  return Ref<Dispatch>(&PlanAutomationLink::Of(host, *plan).PlanObject());
}

Ref<Dispatch> ExistingPlanObjectOf(const CBrenmoDoc* plan) {
  const PlanAutomationLink* link = plan ? PlanAutomationLink::Find(*plan) : nullptr;
  return Ref<Dispatch>(link ? link->PlanObjectIfMade() : nullptr);
}

}  // namespace quel
