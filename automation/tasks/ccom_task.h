#pragma once
// The Task object: one task of an open plan for as long as a client holds
// it. It is its own task handle, so it finds its task again after inserts,
// deletes and reorders, and fails with 5100 once the task is gone (deleted,
// or renamed through another object) or its plan closed. Every put refreshes
// the plan's views, whether the wrapper took the value or refused it.
#include <cstddef>

#include "automation/binding/ghost_task.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMTask final : public TaskStub, public CGhostTask {
 public:
  static Ref<CCOMTask> Create(AutomationHost& host, int index, PlanDocumentRef plan);
  // Task objects lie side by side in a pool of their own: a look-up of
  // task after task by ID touches a few pages, not one per task.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* object, std::size_t bytes) noexcept;

  HRESULT Baseline(std::int32_t CopyDatesTo, std::int16_t CopyRDurToODur, std::int16_t CopyRemainingCostToBudgetCost,
                   std::int16_t CopyRemRsrcesToBudgetRsrces) override;
  HRESULT get_SplitOptions(Ref<Dispatch>* result) override;
  HRESULT put_PercentCompleteDefinition(std::int32_t Value) override;
  HRESULT get_PercentCompleteDefinition(std::int32_t* result) override;
  HRESULT put_AlwaysCritical(std::int16_t Value) override;
  HRESULT get_AlwaysCritical(std::int16_t* result) override;
  HRESULT put_PercentComplete(double Value) override;
  HRESULT get_PercentComplete(double* result) override;
  HRESULT get_PercentCompleteExpected(double* result) override;
  HRESULT put_IgnoreTask(std::int16_t Value) override;
  HRESULT get_IgnoreTask(std::int16_t* result) override;
  HRESULT put_Priority(std::int32_t Value) override;
  HRESULT get_Priority(std::int32_t* result) override;
  HRESULT get_TotalFinishFloat(std::int32_t* result) override;
  HRESULT get_FreeFinishFloat(std::int32_t* result) override;
  HRESULT put_OriginalDuration(std::int32_t Value) override;
  HRESULT get_OriginalDuration(std::int32_t* result) override;
  // Nothing when the task has no calendar of its own; a new object each read.
  HRESULT get_Calendar(Ref<Dispatch>* result) override;
  // Nothing gives the task no calendar of its own.
  HRESULT putref_Calendar(const Ref<Dispatch>& Value) override;
  HRESULT put_Comment(const std::string& Value) override;
  HRESULT get_Comment(std::string* result) override;
  HRESULT put_OBS(const std::string& Value) override;
  HRESULT get_OBS(std::string* result) override;
  HRESULT put_WBS(const std::string& Value) override;
  HRESULT get_WBS(std::string* result) override;
  HRESULT put_RemainingDuration(std::int32_t Value) override;
  HRESULT get_RemainingDuration(std::int32_t* result) override;
  HRESULT put_TaskType(std::int32_t Value) override;
  HRESULT get_TaskType(std::int32_t* result) override;
  HRESULT put_Description(const std::string& Value) override;
  HRESULT get_Description(std::string* result) override;
  HRESULT put_ID(const std::string& Value) override;
  HRESULT get_ID(std::string* result) override;
  HRESULT GetValue(std::int32_t Field, std::string* result) override;
  HRESULT get_Style(Ref<Dispatch>* result) override;
  HRESULT get_Links(Ref<Dispatch>* result) override;
  HRESULT get_SplitDates(Ref<Dispatch>* result) override;
  HRESULT get_Costs(Ref<Dispatch>* result) override;
  HRESULT get_Dates(Ref<Dispatch>* result) override;
  HRESULT get_UserFields(Ref<Dispatch>* result) override;
  HRESULT get_ResourceAssignments(Ref<Dispatch>* result) override;
  HRESULT get_SubTasks(Ref<Dispatch>* result) override;
  HRESULT RiskBranch(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  HRESULT RiskLinks(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  // Deleting answers nothing; a risk to hand out waits for its object.
  HRESULT RiskRemainingDuration(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  HRESULT RiskExistence(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  HRESULT get_RiskStatistics(Ref<Dispatch>* result) override;
  // Nothing makes the task a top-level task; the new parent is named by its
  // ID in this plan, and an object whose task is gone is refused (5100).
  HRESULT putref_ParentTask(std::int16_t DeleteInvalidLinks, const Ref<Dispatch>& Value) override;
  // A new object, not the Tasks collection's; Nothing for a top-level task.
  HRESULT get_ParentTask(std::int16_t DeleteInvalidLinks, Ref<Dispatch>* result) override;
  HRESULT get_CalculatedDuration(std::int32_t* result) override;
  HRESULT GetWorkingTime(double Date1, double Date2, std::int32_t WorkingTimeDifference, std::int32_t WorkingTimeType,
                         std::int32_t* result) override;
  HRESULT GetNextWorkingDate(double StartDate, std::int32_t Duration, std::int32_t WorkingUnit,
                             double* result) override;
  HRESULT GetResourceDemand(const std::string& ResourceName, std::int32_t ResourceValue, double StartDate,
                            double FinishDate, std::int16_t TotalDemand, std::int32_t SummariseMode,
                            double* result) override;
  HRESULT get_ExternalUniqueID(std::int32_t* result) override;
  HRESULT get_Critical(std::int16_t* result) override;
  HRESULT get_FreeStartFloat(std::int32_t* result) override;
  HRESULT get_TotalStartFloat(std::int32_t* result) override;
  HRESULT put_BookMark(std::int16_t Value) override;
  HRESULT get_BookMark(std::int16_t* result) override;
  HRESULT get_SummaryLevel(std::int32_t* result) override;

  // Set by the plan's Tasks collection when it drops the object of a
  // deleted task: the object stays invalid even if a task of its ID comes.
  void MarkDeleted() { m_bDeleted = true; }

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override;

 private:
  explicit CCOMTask(AutomationHost& host) : m_host(host) {}
  // A put's ending: the views follow in any case, a refusal is reported.
  HRESULT AfterPut(bool done);
  HRESULT NotImplemented();
  HRESULT ReportWrapperError();

  AutomationHost& m_host;
  bool m_bDeleted = false;
};

}  // namespace quel
