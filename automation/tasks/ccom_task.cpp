/*
 * Turns a client's calls on one task into calls on the task's wrapper, and the wrapper's answers
 * into results or automation errors. The object is itself a CGhostTask, so index, plan and wrapper
 * come from its own handle, and sub-objects are made from that handle. Simple puts run the
 * wrapper's setter and end in AfterPut, which refreshes the views and reports a refusal. The
 * parent and calendar puts first check the object they are given, and refresh only after success.
 * Much of the code uses the plan pointer without a null test, so the handle must be valid before a
 * call gets here.
 */
#include "automation/tasks/ccom_task.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/packed_block_pool.h"
#include "automation/binding/task_wrapper.h"
#include "automation/calendars/calendar_wrapper.h"
#include "automation/calendars/ccom_calendars.h"
#include "automation/resources/ccom_resource_assignments.h"
#include "automation/risk/ccom_risk_distribution.h"
#include "automation/risk/ccom_task_risk_branch.h"
#include "automation/risk/ccom_task_risk_existence.h"
#include "automation/risk/ccom_task_risk_links.h"
#include "automation/risk/ccom_task_risk_statistics.h"
#include "automation/styles/ccom_individual_task_style.h"
#include "automation/tasks/ccom_sub_tasks.h"
#include "automation/tasks/ccom_links.h"
#include "automation/tasks/ccom_split_dates.h"
#include "automation/tasks/ccom_task_dates.h"
#include "automation/tasks/ccom_user_fields.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kTaskNotImplemented = 5003;
constexpr int kTaskValueOutOfRange = 5001;
// The highest accepted CopyDatesTo, itself included: 0 and 16 pass, -1 and 17 are refused with
// 5001.
constexpr int kLastTaskBaselineDatesTarget = 16;

// VARIANT_TRUE is -1, not 1. Clients that compare with their own True, or apply a bitwise Not,
// need that value, so a bare bool must not be stored in a result.
std::int16_t TaskVariantBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

PackedBlockPool& TaskObjectPool() {
  // The pool is told the size of a block but no alignment, so a member with stricter alignment
  // than plain new provides must stop the build here.
  static_assert(alignof(CCOMTask) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  // Never destroyed: an object a client still holds at exit goes back to it.
  static PackedBlockPool* const pool = new PackedBlockPool(sizeof(CCOMTask));
  return *pool;
}

}  // namespace

// The class is final, so a single new asks for exactly sizeof(CCOMTask), the size the pool was
// made with. A derived class would break that match.
void* CCOMTask::operator new(std::size_t bytes) { return TaskObjectPool().Take(bytes); }

void CCOMTask::operator delete(void* object, std::size_t bytes) noexcept { TaskObjectPool().Give(object, bytes); }

Ref<CCOMTask> CCOMTask::Create(AutomationHost& host, int index, PlanDocumentRef plan) {
  // The constructor sets only the host, which is held by reference and must outlive the object.
  // The handle stands for no task until Init has run, so construction stays private and goes
  // through here.
  Ref<CCOMTask> task(new CCOMTask(host));
  task->Init(index, std::move(plan));
  return task;
}

bool CCOMTask::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMTask::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  // With no plan there is no analysis to wait for, so the answer is false and the validity check
  // is left to report the closed plan.
  return plan != nullptr && plan->IsRiskRunning();
}

// Finding the task again moves the remembered index: the check is the
// handle's own revalidation.
bool CCOMTask::IsObjectValid() const { return !m_bDeleted && const_cast<CCOMTask*>(this)->Revalidate(); }

// The setter has already run when this is entered, as its result is the argument. The error is
// read after the refresh, so the refresh must leave the wrapper's last error in place.
HRESULT CCOMTask::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// For calls that do not end in AfterPut: it reports the wrapper's last error and leaves the views
// alone. Call it straight after the refusal, before another wrapper call can replace the error.
HRESULT CCOMTask::ReportWrapperError() {
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMTask::NotImplemented() {
  return ReportErrorString(Interface(), kTaskNotImplemented, kStrAutomationNotImplemented);
}

// ---- Sub-objects -----------------------------------------------------------------

HRESULT CCOMTask::get_Costs(Ref<Dispatch>* result) {
  *result = CCOMCosts::Create(m_host, *this);
  return S_OK;
}

// As in get_Costs, the new object copies only the CGhostTask part of this one. It can therefore
// outlive this object, and it does not take over m_bDeleted.
HRESULT CCOMTask::get_Dates(Ref<Dispatch>* result) {
  *result = CCOMDates::Create(m_host, *this);
  return S_OK;
}

HRESULT CCOMTask::get_Style(Ref<Dispatch>* result) {
  *result = CCOMIndividualTaskStyle::Create(m_host, *this);
  return S_OK;
}

// No test is made that the task is a summary. The collection keeps its own copy of the handle and
// reads the children when it is used.
HRESULT CCOMTask::get_SubTasks(Ref<Dispatch>* result) {
  *result = CCOMSubTasks::Create(m_host, *this);
  return S_OK;
}

// ---- Summary hierarchy -------------------------------------------------------

HRESULT CCOMTask::get_ParentTask(std::int16_t, Ref<Dispatch>* result) {
  // A negative index means the task has no parent, which is answered with Nothing and S_OK, not an
  // error. The DeleteInvalidLinks argument has no effect on a read.
  const int parent = GetDocument()->GetParentTaskIndex(GetIndex());
  *result = parent < 0 ? Ref<Dispatch>() : Ref<Dispatch>(CCOMTask::Create(m_host, parent, GetDocumentRef()));
  return S_OK;
}

HRESULT CCOMTask::putref_ParentTask(std::int16_t DeleteInvalidLinks, const Ref<Dispatch>& Value) {
  // Stays empty when Value is Nothing, and in that form tells SetParentTask that no parent is
  // wanted.
  std::string parentId;
  if (Value) {
    // A client can pass any automation object, so the cast must be able to fail. Revalidate comes
    // before GetID so that the ID is read through an up-to-date index.
    auto* parent = dynamic_cast<CCOMTask*>(Value.Get());
    // Only the object's task counts, not whether its collection dropped it.
    if (parent == nullptr || !parent->Revalidate())
      return ReportErrorString(Interface(), kErrorTaskNotValid, kStrAutomationTaskNotValid);
    parentId = parent->GetWrapper()->GetID();
  }
  // The link flag is a 16-bit automation Boolean, and any nonzero value counts as true. A refusal
  // leaves before the refresh, unlike the puts that end in AfterPut.
  if (!GetWrapper()->SetParentTask(parentId, DeleteInvalidLinks != 0)) return ReportWrapperError();
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMTask::Baseline(std::int32_t CopyDatesTo, std::int16_t CopyRDurToODur,
                           std::int16_t CopyRemainingCostToBudgetCost, std::int16_t CopyRemRsrcesToBudgetRsrces) {
  // A date set outside the plan's sixteen would be written outside them.
  if (CopyDatesTo < 0 || CopyDatesTo > kLastTaskBaselineDatesTarget)
    return ReportErrorString(Interface(), kTaskValueOutOfRange, kStrAutomationValueOutOfRange);
  // No result of the wrapper's call is looked at, so once the range check is passed the client
  // gets S_OK.
  GetWrapper()->Baseline(CopyDatesTo, CopyRDurToODur != 0, CopyRemainingCostToBudgetCost != 0,
                         CopyRemRsrcesToBudgetRsrces != 0);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMTask::get_Calendar(Ref<Dispatch>* result) {
  const CBrenmoDoc& plan = *GetDocument();
  // A null record is the case of a task without a calendar of its own. Otherwise the object is
  // made from the calendar's name, not from the record's address.
  const CalendarRecord* calendar = plan.GetCalendars().GetCalendar(GetTask()->Calendar);
  *result = calendar ? Ref<Dispatch>(CCOMCalendar::Create(m_host, calendar->Name, GetDocumentRef()).Get())
                     : Ref<Dispatch>();
  return S_OK;
}

HRESULT CCOMTask::putref_Calendar(const Ref<Dispatch>& Value) {
  // Clearing the calendar takes the same path as setting one: the resource text for no calendar is
  // sent to SetCalendarName as if it were a name.
  std::string name = LoadResString(kStrNoCalendar);
  if (Value) {
    // The tests below run in a fixed order: the cast result must be known to be non-null before
    // IsValid and GetDocument are called on it.
    auto* calendar = dynamic_cast<CCOMCalendar*>(Value.Get());
    // A calendar of another plan names nothing here, even under a name this
    // plan has too.
    if (calendar == nullptr || !calendar->IsValid() || calendar->GetDocument() != GetDocument())
      return ReportErrorString(Interface(), kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
    name = calendar->GetKey();
  }
  if (!GetWrapper()->SetCalendarName(name)) return ReportWrapperError();
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return S_OK;
}

// ---- Risk inputs -------------------------------------------------------------

HRESULT CCOMTask::RiskRemainingDuration(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  // Starts as false so that Nothing is answered unless the wrapper reports a risk. Both outcomes
  // return S_OK, so a client has to test the object, not the error.
  bool exists = false;
  // The action has to run before the object is made, because it settles whether there is a risk to
  // hand out.
  GetWrapper()->RiskRemainingDuration(RiskObjectAction, exists);
  *result = exists ? Ref<Dispatch>(CCOMRiskDistribution::CreateForTask(m_host, GetIndex(), GetDocumentRef()).Get())
                   : Ref<Dispatch>();
  return S_OK;
}

// The temporary Ref from Create lives to the end of the statement, so the object cannot be freed
// before the Ref<Dispatch> made from its raw pointer holds it. Storing the raw pointer first and
// wrapping it in a later statement would lose that.
HRESULT CCOMTask::get_SplitOptions(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMSplitOptions::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMTask::get_SplitDates(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMSplitDates::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMTask::get_UserFields(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMUserFields::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMTask::get_Links(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMTaskLinks::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMTask::get_ResourceAssignments(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMResourceAssignments::Create(m_host, *this).Get());
  return S_OK;
}

// Their objects come with their own parts of the object model.
HRESULT CCOMTask::RiskBranch(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  bool exists = false;
  // The same pattern as RiskRemainingDuration, but the object is made from the whole handle rather
  // than from an index and a plan.
  GetWrapper()->RiskBranch(RiskObjectAction, exists);
  *result = exists ? Ref<Dispatch>(CCOMTaskRiskBranch::Create(m_host, *this).Get()) : Ref<Dispatch>();
  return S_OK;
}
HRESULT CCOMTask::RiskLinks(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  bool exists = false;
  GetWrapper()->RiskLinks(RiskObjectAction, exists);
  *result = exists ? Ref<Dispatch>(CCOMTaskRiskLinks::Create(m_host, *this).Get()) : Ref<Dispatch>();
  return S_OK;
}
HRESULT CCOMTask::RiskExistence(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  bool exists = false;
  GetWrapper()->RiskExistence(RiskObjectAction, exists);
  *result = exists ? Ref<Dispatch>(CCOMTaskRiskExistence::Create(m_host, *this).Get()) : Ref<Dispatch>();
  return S_OK;
}
// Takes no action argument and makes its object unconditionally, so unlike the three calls above
// it does not answer Nothing.
HRESULT CCOMTask::get_RiskStatistics(Ref<Dispatch>* result) {
  *result = CCOMTaskRiskStatistics::Create(m_host, *this);
  return S_OK;
}

// ---- Values ----------------------------------------------------------------------

HRESULT CCOMTask::put_PercentCompleteDefinition(std::int32_t Value) {
  // The model for the simple puts below. The value is passed on unchecked, the wrapper decides
  // whether to take it, and its bool becomes S_OK or the wrapper's own error.
  return AfterPut(GetWrapper()->SetPercentCompleteDefinition(Value));
}
HRESULT CCOMTask::get_PercentCompleteDefinition(std::int32_t* result) {
  *result = GetWrapper()->GetPercentCompleteDefinition();
  return S_OK;
}
HRESULT CCOMTask::put_AlwaysCritical(std::int16_t Value) {
  // Testing against zero accepts both -1 and 1 as true. Comparing with VARIANT_TRUE would turn a
  // client's 1 into false.
  return AfterPut(GetWrapper()->SetAlwaysCritical(Value != 0));
}
HRESULT CCOMTask::get_AlwaysCritical(std::int16_t* result) {
  *result = TaskVariantBool(GetWrapper()->GetAlwaysCritical());
  return S_OK;
}
HRESULT CCOMTask::put_PercentComplete(double Value) { return AfterPut(GetWrapper()->SetPercentComplete(Value)); }
HRESULT CCOMTask::get_PercentComplete(double* result) {
  *result = GetWrapper()->GetPercentComplete();
  return S_OK;
}
HRESULT CCOMTask::get_PercentCompleteExpected(double* result) {
  *result = GetWrapper()->GetPercentCompleteExpected();
  return S_OK;
}
HRESULT CCOMTask::put_IgnoreTask(std::int16_t Value) { return AfterPut(GetWrapper()->SetIgnoreTask(Value != 0)); }
HRESULT CCOMTask::get_IgnoreTask(std::int16_t* result) {
  *result = TaskVariantBool(GetWrapper()->GetIgnoreTask());
  return S_OK;
}
HRESULT CCOMTask::put_Priority(std::int32_t Value) { return AfterPut(GetWrapper()->SetPriority(Value)); }
HRESULT CCOMTask::get_Priority(std::int32_t* result) {
  *result = GetWrapper()->GetPriority();
  return S_OK;
}
// Like the other float and duration reads, this passes the wrapper's integer on with no change of
// unit.
HRESULT CCOMTask::get_TotalFinishFloat(std::int32_t* result) {
  *result = GetWrapper()->GetTotalFinishFloat();
  return S_OK;
}
HRESULT CCOMTask::get_FreeFinishFloat(std::int32_t* result) {
  *result = GetWrapper()->GetFreeFinishFloat();
  return S_OK;
}
HRESULT CCOMTask::put_OriginalDuration(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetOriginalDuration(Value));
}
HRESULT CCOMTask::get_OriginalDuration(std::int32_t* result) {
  *result = GetWrapper()->GetOriginalDuration();
  return S_OK;
}
HRESULT CCOMTask::put_Comment(const std::string& Value) { return AfterPut(GetWrapper()->SetComment(Value)); }
HRESULT CCOMTask::get_Comment(std::string* result) {
  *result = GetWrapper()->GetComment();
  return S_OK;
}
HRESULT CCOMTask::put_OBS(const std::string& Value) { return AfterPut(GetWrapper()->SetOBS(Value)); }
HRESULT CCOMTask::get_OBS(std::string* result) {
  *result = GetWrapper()->GetOBS();
  return S_OK;
}
HRESULT CCOMTask::put_WBS(const std::string& Value) { return AfterPut(GetWrapper()->SetWBS(Value)); }
HRESULT CCOMTask::get_WBS(std::string* result) {
  *result = GetWrapper()->GetWBS();
  return S_OK;
}
HRESULT CCOMTask::put_RemainingDuration(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetRemainingDuration(Value));
}
HRESULT CCOMTask::get_RemainingDuration(std::int32_t* result) {
  *result = GetWrapper()->GetRemainingDuration();
  return S_OK;
}
HRESULT CCOMTask::put_TaskType(std::int32_t Value) { return AfterPut(GetWrapper()->SetTaskType(Value)); }
HRESULT CCOMTask::get_TaskType(std::int32_t* result) {
  *result = GetWrapper()->GetTaskType();
  return S_OK;
}
HRESULT CCOMTask::put_Description(const std::string& Value) {
  return AfterPut(GetWrapper()->SetDescription(Value));
}
HRESULT CCOMTask::get_Description(std::string* result) {
  *result = GetWrapper()->GetDescription();
  return S_OK;
}
HRESULT CCOMTask::put_ID(const std::string& Value) {
  // Init is given the present index, so this relies on SetID leaving the task at its place in the
  // plan. After a refusal the handle is not touched and goes on standing for the old ID.
  const bool done = GetWrapper()->SetID(Value);
  // The object follows its own task under the new ID.
  if (done) Init(GetIndex(), GetDocumentRef());
  // Comes after Init because AfterPut reaches the plan and the wrapper through the handle, which
  // by then must know the new ID.
  return AfterPut(done);
}
HRESULT CCOMTask::get_ID(std::string* result) {
  *result = GetWrapper()->GetID();
  return S_OK;
}
HRESULT CCOMTask::GetValue(std::int32_t Field, std::string* result) {
  // Cleared first so that a caller's old text cannot pass for the field's value if nothing is
  // written. No failure is reported for the field number.
  result->clear();
  CCOMHelper::GetFieldText(*GetDocument(), GetIndex(), Field, *result);
  return S_OK;
}
HRESULT CCOMTask::get_CalculatedDuration(std::int32_t* result) {
  *result = GetWrapper()->GetCalculatedDuration();
  return S_OK;
}
HRESULT CCOMTask::GetWorkingTime(double Date1, double Date2, std::int32_t WorkingTimeDifference,
                                 std::int32_t WorkingTimeType, std::int32_t* result) {
  int count = 0;
  // The wrapper takes the type before the difference, the reverse of this method's own order. Both
  // are 32-bit integers here, so the compiler is unlikely to notice a swap. On a refusal *result
  // is left as the caller had it.
  if (!GetWrapper()->GetWorkingTime(Date1, Date2, WorkingTimeType, WorkingTimeDifference, count))
    return ReportWrapperError();
  *result = count;
  return S_OK;
}
HRESULT CCOMTask::GetNextWorkingDate(double StartDate, std::int32_t Duration, std::int32_t WorkingUnit,
                                     double* result) {
  // A separate variable, so that whatever a refused call leaves in it does not reach the client.
  double date = 0.0;
  // A refused start answers the null date with its error.
  *result = 0.0;
  if (!GetWrapper()->GetNextWorkingDate(StartDate, Duration, WorkingUnit, date)) return ReportWrapperError();
  *result = date;
  return S_OK;
}
HRESULT CCOMTask::GetResourceDemand(const std::string& ResourceName, std::int32_t ResourceValue, double StartDate,
                                    double FinishDate, std::int16_t TotalDemand, std::int32_t SummariseMode,
                                    double* result) {
  // As with GetNextWorkingDate, a refusal gives 0.0 together with an error. A demand of zero is
  // therefore told from a failure only by the HRESULT.
  double demand = 0.0;
  *result = 0.0;
  if (!GetWrapper()->GetResourceDemand(ResourceName, ResourceValue, StartDate, FinishDate, TotalDemand != 0,
                                       SummariseMode, demand))
    return ReportWrapperError();
  *result = demand;
  return S_OK;
}
HRESULT CCOMTask::get_ExternalUniqueID(std::int32_t* result) {
  *result = GetWrapper()->GetExternalUniqueID();
  return S_OK;
}
HRESULT CCOMTask::get_Critical(std::int16_t* result) {
  *result = TaskVariantBool(GetWrapper()->GetCritical());
  return S_OK;
}
HRESULT CCOMTask::get_FreeStartFloat(std::int32_t* result) {
  *result = GetWrapper()->GetFreeStartFloat();
  return S_OK;
}
HRESULT CCOMTask::get_TotalStartFloat(std::int32_t* result) {
  *result = GetWrapper()->GetTotalStartFloat();
  return S_OK;
}
HRESULT CCOMTask::put_BookMark(std::int16_t Value) { return AfterPut(GetWrapper()->SetBookMark(Value != 0)); }
HRESULT CCOMTask::get_BookMark(std::int16_t* result) {
  *result = TaskVariantBool(GetWrapper()->GetBookMark());
  return S_OK;
}
HRESULT CCOMTask::get_SummaryLevel(std::int32_t* result) {
  *result = GetWrapper()->GetSummaryLevel();
  return S_OK;
}

}  // namespace quel
