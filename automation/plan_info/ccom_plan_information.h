#pragma once
// A plan's PlanInformation object: its titles, people and notes, plan start
// and data date, week numbering, planning unit, cash-flow discounting and
// the calculated finish and cost sums. It keeps nothing of its own: every
// member reads or writes the plan at the call, so two such objects of one
// plan always agree. A client that keeps it after the plan closed gets 6880.
// Puts that would change a running risk analysis's schedule (plan start,
// data date, planning unit) are refused during it with 5005.
#include "automation/binding/ghost_plan.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMPlanInformation final : public PlanInformationStub, public CGhostPlan {
 public:
  static Ref<CCOMPlanInformation> Create(AutomationHost& host, PlanDocumentRef plan);

  HRESULT put_Title(const std::string& Value) override;
  HRESULT get_Title(std::string* result) override;
  HRESULT put_SubTitle1(const std::string& Value) override;
  HRESULT get_SubTitle1(std::string* result) override;
  HRESULT put_SubTitle2(const std::string& Value) override;
  HRESULT get_SubTitle2(std::string* result) override;
  HRESULT put_StartDate(double Value) override;
  HRESULT get_StartDate(double* result) override;
  HRESULT put_DataDate(double Value) override;
  HRESULT get_DataDate(double* result) override;
  HRESULT put_StartWeek(std::int32_t Value) override;
  HRESULT get_StartWeek(std::int32_t* result) override;
  HRESULT put_WeekStartDay(std::int32_t Value) override;
  HRESULT get_WeekStartDay(std::int32_t* result) override;
  HRESULT put_Planner(const std::string& Value) override;
  HRESULT get_Planner(std::string* result) override;
  HRESULT put_Company(const std::string& Value) override;
  HRESULT get_Company(std::string* result) override;
  HRESULT put_Manager(const std::string& Value) override;
  HRESULT get_Manager(std::string* result) override;
  HRESULT put_DCFCashDirection(std::int32_t Value) override;
  HRESULT get_DCFCashDirection(std::int32_t* result) override;
  HRESULT put_DCFDiscountRate(double Value) override;
  HRESULT get_DCFDiscountRate(double* result) override;
  HRESULT put_DCFPeriod(std::int32_t Value) override;
  HRESULT get_DCFPeriod(std::int32_t* result) override;
  HRESULT put_DCFStartDate(double Value) override;
  HRESULT get_DCFStartDate(double* result) override;
  HRESULT put_Notes(const std::string& Value) override;
  HRESULT get_Notes(std::string* result) override;
  HRESULT get_FinishDateCalculated(double* result) override;
  HRESULT get_CostTotal(double* result) override;
  HRESULT get_CostRemaining(double* result) override;
  HRESULT get_CostActual(double* result) override;
  HRESULT get_CostBudget(double* result) override;
  HRESULT put_PlanningUnit(std::int32_t Value) override;
  HRESULT get_PlanningUnit(std::int32_t* result) override;

 protected:
  bool IsRiskRunning() const override;
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMPlanInformation(AutomationHost& host) : m_host(host) {}
  // Every put ends here, taken or refused: the views are refreshed and a
  // refusal reported with the wrapper's number and text.
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

}  // namespace quel
