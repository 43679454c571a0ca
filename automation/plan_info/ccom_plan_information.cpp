/*
 * Exposes a plan's general information, such as titles, dates, discounting values and cost sums,
 * as automation properties. Each getter asks the plan wrapper and returns S_OK. Each setter hands
 * the value to the wrapper and passes the outcome to AfterPut, which refreshes the plan and turns
 * a refusal into an automation error. The class itself keeps no copy of the values and does no
 * range checks of its own.
 */
#include "automation/plan_info/ccom_plan_information.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "document/brenmo_doc.h"

namespace quel {

using InfoText = CPlanWrapper::InfoText;
using CostSum = CPlanWrapper::CostSum;

// Creation takes two steps: the constructor receives only the host, and Init then attaches the
// plan. Creating objects through here ensures that none is handed out without its plan.
Ref<CCOMPlanInformation> CCOMPlanInformation::Create(AutomationHost& host, PlanDocumentRef plan) {
  Ref<CCOMPlanInformation> object(new CCOMPlanInformation(host));
  object->Init(host, std::move(plan));
  return object;
}

// An object whose document is gone answers false here instead of failing.
bool CCOMPlanInformation::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

bool CCOMPlanInformation::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Shared ending of the setters. C++ evaluates the argument before the call, so the wrapper has
// already made or refused the change when this body starts. A refused week start day, for example,
// arrives as false, and the client gets the wrapper's error number and text.
HRESULT CCOMPlanInformation::AfterPut(bool done) {
  // The refresh runs for a refused change as well as an accepted one, and is skipped only when
  // there is no document. The error is fetched after it, so the refresh must leave the wrapper's
  // last error alone.
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// ---- Texts ----------------------------------------------------------------

HRESULT CCOMPlanInformation::put_Title(const std::string& Value) {
  // The text properties share one pair of wrapper calls and differ only in the InfoText selector.
  // A new text property needs its own selector, used alike in its setter and its getter; a
  // mismatch would still compile but would read or write another text.
  return AfterPut(GetWrapper()->SetInfoText(InfoText::Title, Value));
}
HRESULT CCOMPlanInformation::get_Title(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::Title);
  return S_OK;
}
HRESULT CCOMPlanInformation::put_SubTitle1(const std::string& Value) {
  return AfterPut(GetWrapper()->SetInfoText(InfoText::SubTitle1, Value));
}
HRESULT CCOMPlanInformation::get_SubTitle1(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::SubTitle1);
  return S_OK;
}
HRESULT CCOMPlanInformation::put_SubTitle2(const std::string& Value) {
  return AfterPut(GetWrapper()->SetInfoText(InfoText::SubTitle2, Value));
}
HRESULT CCOMPlanInformation::get_SubTitle2(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::SubTitle2);
  return S_OK;
}
HRESULT CCOMPlanInformation::put_Planner(const std::string& Value) {
  return AfterPut(GetWrapper()->SetInfoText(InfoText::Planner, Value));
}
HRESULT CCOMPlanInformation::get_Planner(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::Planner);
  return S_OK;
}
HRESULT CCOMPlanInformation::put_Company(const std::string& Value) {
  return AfterPut(GetWrapper()->SetInfoText(InfoText::Company, Value));
}
HRESULT CCOMPlanInformation::get_Company(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::Company);
  return S_OK;
}
HRESULT CCOMPlanInformation::put_Manager(const std::string& Value) {
  return AfterPut(GetWrapper()->SetInfoText(InfoText::Manager, Value));
}
HRESULT CCOMPlanInformation::get_Manager(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::Manager);
  return S_OK;
}
HRESULT CCOMPlanInformation::put_Notes(const std::string& Value) {
  return AfterPut(GetWrapper()->SetInfoText(InfoText::Notes, Value));
}
HRESULT CCOMPlanInformation::get_Notes(std::string* result) {
  *result = GetWrapper()->GetInfoText(InfoText::Notes);
  return S_OK;
}

// ---- Dates ----------------------------------------------------------------

HRESULT CCOMPlanInformation::put_StartDate(double Value) { return AfterPut(GetWrapper()->SetStartDate(Value)); }
HRESULT CCOMPlanInformation::get_StartDate(double* result) {
  *result = GetWrapper()->GetStartDate();
  return S_OK;
}
// The data date goes through ChangeDataDate, unlike the other two dates, which use plain Set
// calls. Its result is handled in the same way.
HRESULT CCOMPlanInformation::put_DataDate(double Value) { return AfterPut(GetWrapper()->ChangeDataDate(Value)); }
HRESULT CCOMPlanInformation::get_DataDate(double* result) {
  *result = GetWrapper()->GetDataDate();
  return S_OK;
}
HRESULT CCOMPlanInformation::put_DCFStartDate(double Value) {
  return AfterPut(GetWrapper()->SetDCFStartDate(Value));
}
HRESULT CCOMPlanInformation::get_DCFStartDate(double* result) {
  *result = GetWrapper()->GetDCFStartDate();
  return S_OK;
}
// Has no matching setter here: a client can read the calculated finish but cannot assign it.
HRESULT CCOMPlanInformation::get_FinishDateCalculated(double* result) {
  *result = GetWrapper()->GetFinishDateCalculated();
  return S_OK;
}

// ---- Weeks, discounting, planning unit ------------------------------------

HRESULT CCOMPlanInformation::put_StartWeek(std::int32_t Value) { return AfterPut(GetWrapper()->SetStartWeek(Value)); }
HRESULT CCOMPlanInformation::get_StartWeek(std::int32_t* result) {
  *result = GetWrapper()->GetStartWeek();
  return S_OK;
}
// The number is passed on unchecked. Whether it is a valid day is for the wrapper to decide, and
// its false becomes the client's error through AfterPut.
HRESULT CCOMPlanInformation::put_WeekStartDay(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetWeekStartDay(Value));
}
HRESULT CCOMPlanInformation::get_WeekStartDay(std::int32_t* result) {
  *result = GetWrapper()->GetWeekStartDay();
  return S_OK;
}
HRESULT CCOMPlanInformation::put_DCFCashDirection(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetDCFCashDirection(Value));
}
HRESULT CCOMPlanInformation::get_DCFCashDirection(std::int32_t* result) {
  *result = GetWrapper()->GetDCFCashDirection();
  return S_OK;
}
// No scaling takes place in either direction: a client's 7.5 reaches the wrapper as 7.5, and the
// getter returns the wrapper's number as it stands.
HRESULT CCOMPlanInformation::put_DCFDiscountRate(double Value) {
  return AfterPut(GetWrapper()->SetDCFDiscountRate(Value));
}
HRESULT CCOMPlanInformation::get_DCFDiscountRate(double* result) {
  *result = GetWrapper()->GetDCFDiscountRate();
  return S_OK;
}
HRESULT CCOMPlanInformation::put_DCFPeriod(std::int32_t Value) { return AfterPut(GetWrapper()->SetDCFPeriod(Value)); }
HRESULT CCOMPlanInformation::get_DCFPeriod(std::int32_t* result) {
  *result = GetWrapper()->GetDCFPeriod();
  return S_OK;
}
HRESULT CCOMPlanInformation::put_PlanningUnit(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetPlanningUnit(Value));
}
HRESULT CCOMPlanInformation::get_PlanningUnit(std::int32_t* result) {
  *result = GetWrapper()->GetPlanningUnit();
  return S_OK;
}

// ---- Cost sums ------------------------------------------------------------

HRESULT CCOMPlanInformation::get_CostTotal(double* result) {
  *result = GetWrapper()->GetCostSum(CostSum::Total);
  // The four cost sums use one wrapper call with a CostSum selector. They are read-only here, so
  // none of them goes through AfterPut or refreshes the plan.
  return S_OK;
}
HRESULT CCOMPlanInformation::get_CostRemaining(double* result) {
  *result = GetWrapper()->GetCostSum(CostSum::Remaining);
  return S_OK;
}
HRESULT CCOMPlanInformation::get_CostActual(double* result) {
  *result = GetWrapper()->GetCostSum(CostSum::Actual);
  return S_OK;
}
HRESULT CCOMPlanInformation::get_CostBudget(double* result) {
  *result = GetWrapper()->GetCostSum(CostSum::Budget);
  return S_OK;
}

}  // namespace quel
