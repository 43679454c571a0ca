#pragma once
// The Plan object: one per open plan for the plan's whole life, held by the
// plan's automation link (so by the document) and by its clients. Through
// it a client reads and changes plan-level data, schedules, levels, saves,
// exports and closes the plan and hears the plan's events. A client that
// keeps it after the plan closed gets 6880 from every member.
#include "automation/binding/ghost_plan.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CCOMTasks;

class CCOMPlan final : public PlanStub, public CGhostPlan {
 public:
  static Ref<CCOMPlan> Create(AutomationHost& host, PlanDocumentRef plan);
  ~CCOMPlan() override;

  ConnectionPoint* Events() override { return &m_events; }

  HRESULT Baseline(std::int32_t CopyDatesTo, std::int16_t CopyRDurToODur, std::int16_t CopyRemainingCostToBudgetCost,
                   std::int16_t CopyRemRsrcesToBudgetRsrces) override;
  HRESULT get_Path(std::string* result) override;
  HRESULT get_Resources(Ref<Dispatch>* result) override;
  HRESULT Close(std::int16_t SaveChanges) override;
  HRESULT RefreshViews() override;
  HRESULT SubUnitsFromDateTime(double Date, std::int32_t* result) override;
  HRESULT DateFromDateTime(double Date, double* result) override;
  HRESULT get_Information(Ref<Dispatch>* result) override;
  HRESULT SaveAs(const std::string& FileName) override;
  HRESULT Save() override;
  HRESULT get_RiskAnalysis(Ref<Dispatch>* result) override;
  HRESULT get_Workspaces(Ref<Dispatch>* result) override;
  HRESULT get_Tasks(Ref<Dispatch>* result) override;
  HRESULT get_Calendars(Ref<Dispatch>* result) override;
  HRESULT TimeAnalyse() override;
  HRESULT put_AutoTimeAnalyse(std::int16_t Value) override;
  HRESULT get_AutoTimeAnalyse(std::int16_t* result) override;
  HRESULT get_UserFields(Ref<Dispatch>* result) override;
  HRESULT get_IsModified(std::int16_t* result) override;
  HRESULT GetWorkingTime(double Date1, double Date2, std::int32_t WorkingTimeDifference,
                         std::int32_t* result) override;
  HRESULT GetNextWorkingDate(double StartDate, std::int32_t Duration, std::int32_t WorkingUnit,
                             double* result) override;
  HRESULT get_VantryProjectID(std::int32_t* result) override;
  HRESULT EmptyUndoList() override;
  HRESULT ResourceLevel() override;
  HRESULT SaveCustomSetting(const std::string& Data, const std::string& Section, const std::string& Entry,
                            const std::string& Value) override;
  HRESULT GetCustomSetting(const std::string& Data, const std::string& Section, const std::string& Entry,
                           const std::string& Default, std::string* result) override;
  HRESULT SaveCustomData(const std::string& Data, const std::string& Value) override;
  HRESULT GetCustomData(const std::string& Data, std::string* result) override;
  HRESULT get_TaskUserFieldDefinitions(Ref<Dispatch>* result) override;
  HRESULT get_Options(Ref<Dispatch>* result) override;
  HRESULT get_ActiveView(Ref<Dispatch>* result) override;
  HRESULT FieldDescription(std::int32_t FieldName, std::string* result) override;
  HRESULT DeleteBookMarkedTasks() override;
  HRESULT get_ActiveGanttChart(Ref<Dispatch>* result) override;
  HRESULT get_ActiveResourceGraph(Ref<Dispatch>* result) override;
  HRESULT get_ActiveResourceSheet(Ref<Dispatch>* result) override;
  HRESULT get_ActivePrecedenceNetwork(Ref<Dispatch>* result) override;
  HRESULT Command(const std::string& Command, const std::string& Data1, const std::string& Data2,
                  std::string* result) override;
  HRESULT Export(const std::string& FileName) override;

  // The raise operations, called by the plan's hooks. An event raised again
  // while a sink of the same event of any plan runs is dropped.
  void RaiseAfterTimeAnalysis();
  void RaiseBeforeTimeAnalysis();
  // Iterations count from 1.
  void RaiseAfterRiskIteration(int iteration);
  void RaiseBeforeRiskIteration(int iteration);
  void RaiseAfterSave();
  void RaiseBeforeSave(bool& cancel);
  void RaiseBeforeClose(bool& cancel);
  void RaiseAfterOpen();
  // Null: no task object (Nothing).
  void RaiseAfterTaskAdd(Dispatch* task);
  // The Tasks collection's object of the task at `index`; null when none.
  Ref<Dispatch> TaskObjectAt(int index);
  // After the ID of the task at `index` changed (only a made collection).
  void RefreshTaskObject(int index);
  // The next demand makes and fills a new collection; the old one no
  // longer follows the plan.
  void ReleaseTasksCollection();
  void RaiseBeforeRiskAnalysis();
  void RaiseAfterRiskAnalysis();
  void RaiseAfterPlanModify();
  void RaiseAfterBuildImpactedRiskPlan();

  // Whether any Plan object has a sink of the risk iteration events: only
  // then does a risk run hand each iteration's plan over on one thread.
  static bool AnyHearsRiskIterations();

 protected:
  bool IsRiskRunning() const override;
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMPlan(AutomationHost& host);
  HRESULT ReportWrapperError();
  HRESULT ReportNotValid();
  HRESULT RefusedDuringRiskRun();
  void FollowConnections();
  template <typename Fire>
  void Raise(int event, Fire fire);

  AutomationHost& m_host;
  CProxy_PlanEvents m_events;
  bool m_bHearsIterations = false;
  Ref<CCOMTasks> m_tasks;
};

}  // namespace quel
