#include "automation/plans/ccom_plan.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "automation/calendars/ccom_calendars.h"
#include "automation/plan_info/ccom_plan_information.h"
#include "automation/plan_info/ccom_plan_options.h"
#include "automation/plan_info/ccom_plan_user_fields.h"
#include "automation/resources/ccom_resources.h"
#include "automation/risk/ccom_risk_analysis.h"
#include "automation/task_fields/ccom_task_user_fields.h"
#include "automation/tasks/ccom_tasks.h"
#include "automation/views/ccom_view_kinds.h"
#include "automation/views/ccom_workspaces.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "model/dates/plan_dates.h"
#include "platform/string_ids.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
constexpr int kErrorNotDuringRiskRun = 5005;
constexpr int kLinkColourCount = 256;
constexpr int kLastBaselineDatesTarget = 16;

// One re-entrancy flag per plan event, shared by every Plan object.
std::array<bool, 13> g_raising{};
int g_iterationListeners = 0;

std::int16_t ToVariantBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

// A number as the C library reads a long: leading blanks and a sign, digits
// up to the first other character, none giving 0.
long ReadLong(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

Ref<CCOMPlan> CCOMPlan::Create(AutomationHost& host, PlanDocumentRef plan) {
  Ref<CCOMPlan> object(new CCOMPlan(host));
  object->Init(host, std::move(plan));
  return object;
}

// No server lock: the plan's document holds the object for the plan's life,
// and a program started for automation must still end with its last client
// while plans are open. A client's own hold counts through its connection.
CCOMPlan::CCOMPlan(AutomationHost& host) : m_host(host) {
  m_events.SetConnectionsChanged([this] { FollowConnections(); });
}

CCOMPlan::~CCOMPlan() {
  if (m_bHearsIterations) --g_iterationListeners;
}

void CCOMPlan::FollowConnections() {
  constexpr DispId kAfterRiskIteration = 2;
  constexpr DispId kBeforeRiskIteration = 3;
  const bool hears = m_events.AnySinkHears(kAfterRiskIteration) || m_events.AnySinkHears(kBeforeRiskIteration);
  if (hears != m_bHearsIterations) g_iterationListeners += hears ? 1 : -1;
  m_bHearsIterations = hears;
}

bool CCOMPlan::AnyHearsRiskIterations() { return g_iterationListeners > 0; }

bool CCOMPlan::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

bool CCOMPlan::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMPlan::ReportWrapperError() {
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMPlan::ReportNotValid() {
  return ReportErrorString(Interface(), kErrorPlanNotValid, kStrAutomationPlanNotValid);
}

HRESULT CCOMPlan::RefusedDuringRiskRun() {
  return ReportErrorString(Interface(), kErrorNotDuringRiskRun, kStrNotDuringRiskRun);
}

// ---- Members -----------------------------------------------------------------

HRESULT CCOMPlan::Baseline(std::int32_t CopyDatesTo, std::int16_t CopyRDurToODur,
                           std::int16_t CopyRemainingCostToBudgetCost, std::int16_t CopyRemRsrcesToBudgetRsrces) {
  // Copying the schedule into the baseline while a run rewrites it would
  // keep an iteration's dates.
  if (IsRiskRunning()) return RefusedDuringRiskRun();
  // A date set outside the plan's sixteen would be written outside them.
  if (CopyDatesTo < 0 || CopyDatesTo > kLastBaselineDatesTarget)
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  GetWrapper()->Baseline(CopyDatesTo, CopyRDurToODur != 0, CopyRemainingCostToBudgetCost != 0,
                         CopyRemRsrcesToBudgetRsrces != 0);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMPlan::get_Path(std::string* result) {
  *result = GetWrapper()->GetPath();
  return S_OK;
}

HRESULT CCOMPlan::Close(std::int16_t SaveChanges) {
  // The plan's own reference goes with its document; the caller's stays.
  Ref<Dispatch> keepAlive(this);
  GetWrapper()->ClosePlan(SaveChanges != 0, GetWrapper()->GetPath());
  return S_OK;
}

HRESULT CCOMPlan::RefreshViews() {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMPlan::SubUnitsFromDateTime(double Date, std::int32_t* result) {
  const PlanDates& dates = GetDocument()->GetDates();
  *result = dates.GetSubUnitOfDay(dates.OleDateToDate(OleDateTime(Date), false));
  return S_OK;
}

HRESULT CCOMPlan::DateFromDateTime(double Date, double* result) {
  const OleDateTime value(Date);
  *result = OleDateTime(value.GetYear(), value.GetMonth(), value.GetDay()).GetValue();
  return S_OK;
}

HRESULT CCOMPlan::SaveAs(const std::string& FileName) {
  return GetWrapper()->SavePlanAs(FileName, false, false) ? S_OK : ReportWrapperError();
}

HRESULT CCOMPlan::Save() {
  return GetWrapper()->SavePlanAs(GetWrapper()->GetPath(), true, false) ? S_OK : ReportWrapperError();
}

HRESULT CCOMPlan::Export(const std::string& FileName) {
  return GetWrapper()->SavePlanAs(FileName, false, true) ? S_OK : ReportWrapperError();
}

HRESULT CCOMPlan::TimeAnalyse() {
  // Without checks, so the validity test is the member's own.
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return ReportNotValid();
  plan->RunTimeAnalysis(0, 1);
  plan->SetModifiedAndUpdate(false, true, false, nullptr, kHintGeneral);
  return S_OK;
}

HRESULT CCOMPlan::put_AutoTimeAnalyse(std::int16_t Value) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return ReportNotValid();
  plan->GetTimeAnalysis().SetAutoTimeAnalyse(Value != 0);
  return S_OK;
}

HRESULT CCOMPlan::get_AutoTimeAnalyse(std::int16_t* result) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return ReportNotValid();
  *result = ToVariantBool(plan->GetTimeAnalysis().GetAutoTimeAnalyse());
  return S_OK;
}

HRESULT CCOMPlan::get_IsModified(std::int16_t* result) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return ReportNotValid();
  *result = ToVariantBool(plan->IsModified());
  return S_OK;
}

HRESULT CCOMPlan::GetWorkingTime(double Date1, double Date2, std::int32_t WorkingTimeDifference,
                                 std::int32_t* result) {
  if (WorkingTimeDifference < 0 || WorkingTimeDifference > 3)
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  int count = 0;
  if (!GetWrapper()->GetWorkingTime(Date1, Date2, WorkingTimeDifference, count)) return ReportWrapperError();
  *result = count;
  return S_OK;
}

HRESULT CCOMPlan::GetNextWorkingDate(double StartDate, std::int32_t Duration, std::int32_t WorkingUnit,
                                     double* result) {
  if (WorkingUnit < 0 || WorkingUnit > 1)
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  double date = 0.0;
  if (!GetWrapper()->GetNextWorkingDate(StartDate, Duration, WorkingUnit, date)) return ReportWrapperError();
  *result = date;
  return S_OK;
}

HRESULT CCOMPlan::get_VantryProjectID(std::int32_t* result) {
  *result = GetDocument()->GetFileCompanion().values.vantryProjectId;
  return S_OK;
}

HRESULT CCOMPlan::EmptyUndoList() {
  if (IsRiskRunning()) return RefusedDuringRiskRun();
  CBrenmoDoc& plan = *GetDocument();
  plan.ClearUndoList();
  // The common end of an edit: modified, and scheduled when automatic.
  plan.SetTaskField(-1, -1, nullptr, std::string(), false, 0, nullptr, true);
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMPlan::ResourceLevel() {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return ReportNotValid();
  // Levelling moves the tasks a running analysis is scheduling.
  if (plan->IsRiskRunning()) return RefusedDuringRiskRun();
  // The user's command without its options dialog and undo record: the
  // earlier levelling removed, the plan scheduled, then levelled.
  plan->ClearNudgeDatesAndAnalyse();
  plan->RunTimeAnalysis(1, 1);
  plan->RemoveSplitsAfter(plan->PlanInfo().TimeNow);
  plan->BeginLevelling();
  plan->LevelResources(false);
  plan->EndLevelling();
  plan->SetModifiedAndUpdate(false, true, false, nullptr, kHintGeneral);
  return S_OK;
}

HRESULT CCOMPlan::SaveCustomSetting(const std::string& Data, const std::string& Section, const std::string& Entry,
                                    const std::string& Value) {
  GetDocument()->SetPlanDataValue(Data, Section, Entry, Value);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMPlan::GetCustomSetting(const std::string& Data, const std::string& Section, const std::string& Entry,
                                   const std::string& Default, std::string* result) {
  *result = GetDocument()->GetPlanDataValue(Data, Section, Entry, Default);
  return S_OK;
}

HRESULT CCOMPlan::SaveCustomData(const std::string& Data, const std::string& Value) {
  GetDocument()->GetPlanTexts().SetPlanData(Data, Value);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMPlan::GetCustomData(const std::string& Data, std::string* result) {
  *result = GetDocument()->GetPlanTexts().GetPlanData(Data);
  return S_OK;
}

HRESULT CCOMPlan::FieldDescription(std::int32_t FieldName, std::string* result) {
  return GetWrapper()->GetFieldDescription(FieldName, *result) ? S_OK : ReportWrapperError();
}

HRESULT CCOMPlan::DeleteBookMarkedTasks() {
  if (IsRiskRunning()) return RefusedDuringRiskRun();
  GetDocument()->PurgeDeletedTasks(1, nullptr);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMPlan::Command(const std::string& Command, const std::string& Data1, const std::string& Data2,
                          std::string* result) {
  result->clear();
  const bool get = Command == "GETLINKCOLOR";
  if (!get && Command != "SETLINKCOLOR") return S_OK;
  // The plan keeps 256 link colours; any other number is refused rather
  // than read or written outside them.
  const long n = ReadLong(Data1);
  std::vector<ColourRef>& colours = GetDocument()->LinkColours();
  if (n < 0 || n >= kLinkColourCount || n >= static_cast<long>(colours.size()))
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (get)
    *result = std::to_string(colours[static_cast<std::size_t>(n)]);
  else
    colours[static_cast<std::size_t>(n)] = static_cast<ColourRef>(ReadLong(Data2));
  return S_OK;
}

// A new object at each call: it keeps nothing of its own.
HRESULT CCOMPlan::get_Information(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMPlanInformation::Create(m_host, GetDocumentRef()));
  return S_OK;
}
HRESULT CCOMPlan::get_RiskAnalysis(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMRiskAnalysis::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}
// A new collection on every call; the windows are read at each member.
HRESULT CCOMPlan::get_Workspaces(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMWorkspaces::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}
// A new collection on every call, filled from the plan's resources.
HRESULT CCOMPlan::get_Resources(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMResources::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}

// One collection for the plan's life, so a task's object stays the same.
HRESULT CCOMPlan::get_Tasks(Ref<Dispatch>* result) {
  if (!m_tasks) m_tasks = CCOMTasks::Create(m_host, GetDocumentRef());
  *result = Ref<Dispatch>(m_tasks);
  return S_OK;
}

Ref<Dispatch> CCOMPlan::TaskObjectAt(int index) {
  if (!m_tasks) m_tasks = CCOMTasks::Create(m_host, GetDocumentRef());
  return m_tasks->MemberAt(index);
}

void CCOMPlan::RefreshTaskObject(int index) {
  if (m_tasks) m_tasks->RefreshTaskObject(index);
}

void CCOMPlan::ReleaseTasksCollection() {
  if (!m_tasks) return;
  m_tasks->StopFollowing();
  m_tasks = Ref<CCOMTasks>();
}
// A new snapshot on every read.
HRESULT CCOMPlan::get_Calendars(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMCalendars::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}
// New objects at each call: they keep nothing of their own, and the
// definitions are a snapshot of the plan's task user fields.
HRESULT CCOMPlan::get_UserFields(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMPlanUserFields::Create(m_host, GetDocumentRef()));
  return S_OK;
}
HRESULT CCOMPlan::get_TaskUserFieldDefinitions(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMTaskUserFieldDefinitions::Create(m_host, GetDocumentRef()));
  return S_OK;
}
HRESULT CCOMPlan::get_Options(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMPlanOptions::Create(m_host, GetDocumentRef()));
  return S_OK;
}
// A new object of the active view's kind at each call; the kind getters
// give none when the active view is of another kind.
HRESULT CCOMPlan::get_ActiveView(Ref<Dispatch>* result) {
  *result = MakeActiveViewObject(m_host, GetDocumentRef(), -1);
  return S_OK;
}
HRESULT CCOMPlan::get_ActiveGanttChart(Ref<Dispatch>* result) {
  *result = MakeActiveViewObject(m_host, GetDocumentRef(), evtGanttChart);
  return S_OK;
}
HRESULT CCOMPlan::get_ActiveResourceGraph(Ref<Dispatch>* result) {
  *result = MakeActiveViewObject(m_host, GetDocumentRef(), evtResourceGraph);
  return S_OK;
}
HRESULT CCOMPlan::get_ActiveResourceSheet(Ref<Dispatch>* result) {
  *result = MakeActiveViewObject(m_host, GetDocumentRef(), evtResourceSheet);
  return S_OK;
}
HRESULT CCOMPlan::get_ActivePrecedenceNetwork(Ref<Dispatch>* result) {
  *result = MakeActiveViewObject(m_host, GetDocumentRef(), evtPrecedenceNetwork);
  return S_OK;
}

// ---- Events ------------------------------------------------------------------

template <typename Fire>
void CCOMPlan::Raise(int event, Fire fire) {
  bool& raising = g_raising[static_cast<std::size_t>(event)];
  if (raising || !m_events.HasConnections()) return;
  Ref<Dispatch> keepAlive(this);
  raising = true;
  fire();
  raising = false;
}

void CCOMPlan::RaiseAfterTimeAnalysis() { Raise(0, [&] { m_events.Fire_AfterTimeAnalysis(); }); }
void CCOMPlan::RaiseBeforeTimeAnalysis() { Raise(1, [&] { m_events.Fire_BeforeTimeAnalysis(); }); }
void CCOMPlan::RaiseAfterRiskIteration(int iteration) {
  Raise(2, [&] { m_events.Fire_AfterRiskIteration(iteration); });
}
void CCOMPlan::RaiseBeforeRiskIteration(int iteration) {
  Raise(3, [&] { m_events.Fire_BeforeRiskIteration(iteration); });
}
void CCOMPlan::RaiseAfterSave() { Raise(4, [&] { m_events.Fire_AfterSave(); }); }

void CCOMPlan::RaiseBeforeSave(bool& cancel) {
  Raise(5, [&] {
    std::int16_t flag = ToVariantBool(cancel);
    m_events.Fire_BeforeSave(&flag);
    cancel = flag != 0;
  });
}

void CCOMPlan::RaiseBeforeClose(bool& cancel) {
  Raise(6, [&] {
    std::int16_t flag = ToVariantBool(cancel);
    m_events.Fire_BeforeClose(&flag);
    cancel = flag != 0;
  });
}

void CCOMPlan::RaiseAfterOpen() { Raise(7, [&] { m_events.Fire_AfterOpen(); }); }
void CCOMPlan::RaiseAfterTaskAdd(Dispatch* task) {
  Raise(8, [&] { m_events.Fire_AfterTaskAdd(Ref<Dispatch>(task)); });
}
void CCOMPlan::RaiseBeforeRiskAnalysis() { Raise(9, [&] { m_events.Fire_BeforeRiskAnalysis(); }); }
void CCOMPlan::RaiseAfterRiskAnalysis() { Raise(10, [&] { m_events.Fire_AfterRiskAnalysis(); }); }
void CCOMPlan::RaiseAfterPlanModify() { Raise(11, [&] { m_events.Fire_AfterPlanModify(); }); }
void CCOMPlan::RaiseAfterBuildImpactedRiskPlan() { Raise(12, [&] { m_events.Fire_AfterBuildImpactedRiskPlan(); }); }

}  // namespace quel
