/*
 * Reads and writes one task's values through a plan reference and a task index, looking the record
 * up again on each call instead of keeping a pointer to it. Reads give zero, false or empty text
 * for a task that is gone and record no error. Field writes pass through WriteThrough to the field
 * helper, while the bookmark goes straight into the record and so needs AfterChange. A failed
 * write returns false and leaves a number and a text in the wrapper. Success clears only the
 * number, so the text means something only while the number or the false result says so.
 */
#include "automation/binding/task_wrapper.h"

#include <cmath>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/ghost_task.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_values.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kTaskValueOutOfRange = 5001;
constexpr int kLastTaskType = 5;
constexpr int kLastPercentCompleteDefinition = 4;
constexpr int kLastPriority = 100;

}  // namespace

// Any index is accepted, even one outside the table; it is tested when an operation looks the task
// up.
void CTaskWrapper::Init(int index, PlanDocumentRef document) {
  document_ = std::move(document);
  index_ = index;
  errorNumber_ = 0;
}

CTask* CTaskWrapper::GetTask() const {
  CBrenmoDoc* plan = document_.Get();
  // The index is compared with the current count on each call, since the table may have changed
  // after the wrapper was bound. With 10 tasks, index 9 passes and 10 gives null.
  if (plan == nullptr || index_ < 0 || index_ >= plan->GetTaskCount()) return nullptr;
  return plan->GetTask(index_);
}

const CTask* CTaskWrapper::Record() const {
  // Every read and check of a task object passes here: the store's checked
  // read, one bounds test.
  const CBrenmoDoc* plan = document_.Get();
  return plan != nullptr ? plan->GetRecords().TryGetTask(index_) : nullptr;
}

// The result is false in every case, so a setter can refuse and return in one statement. A later
// refusal replaces the earlier number and text.
bool CTaskWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

bool CTaskWrapper::OutOfRange() { return Refuse(kTaskValueOutOfRange, kStrAutomationValueOutOfRange); }

// The task is tested, not just the plan, so a closed plan and a missing task are refused with the
// same error. A non-null result means index_ was in range at that moment.
CBrenmoDoc* CTaskWrapper::OpenPlan() {
  if (GetTask() == nullptr) {
    Refuse(kErrorTaskNotValid, kStrAutomationTaskNotValid);
    return nullptr;
  }
  return document_.Get();
}

int CTaskWrapper::AfterChange(bool analyse, bool updateLinkEnds) {
  // Cleared first, so that a nonzero result can only come from this call: from OpenPlan or from
  // the analysis below.
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return errorNumber_;
  plan->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  if (updateLinkEnds) plan->UpdateTaskLinkEnds(index_);
  // The analysis comes last, after the link ends were brought up to date. Without `analyse` the
  // call is not made at all; with it, only a result above 0 counts as a problem. The caller then
  // gets a nonzero number although the record was already changed.
  if (analyse && plan->OnPlanDataChanged(0, plan->Context().IsTimeAnalysisSuspended()) > 0)
    Refuse(kErrorTaskAnalysisProblem, kStrAutomationProblemAnalyzingPlan);
  return errorNumber_;
}

// ---- Field access ------------------------------------------------------------

// Every field write: the task must be there, the helper's result becomes the
// error number, and a write that took ends with AfterFieldChange.
template <typename Set>
bool CTaskWrapper::WriteThrough(Set set) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  // A result of 0 means the write took. The lambdas below also pass errorText_ to the helper by
  // reference, so a failure's text is the helper's to fill in, not Refuse's.
  errorNumber_ = set(*plan);
  // The order matters: AfterFieldChange sets the error number to 0, so running it after a failed
  // write would wipe out the helper's number.
  return errorNumber_ == 0 && AfterFieldChange() == 0;
}

bool CTaskWrapper::WriteText(int fieldId, const std::string& value) {
  return WriteThrough(
      [&](CBrenmoDoc& plan) { return CCOMHelper::SetFieldText(plan, index_, fieldId, value, errorText_); });
}

bool CTaskWrapper::WriteBool(int fieldId, bool value) {
  return WriteThrough(
      [&](CBrenmoDoc& plan) { return CCOMHelper::SetFieldBool(plan, index_, fieldId, value, errorText_); });
}

bool CTaskWrapper::WriteLong(int fieldId, long value) {
  return WriteThrough(
      [&](CBrenmoDoc& plan) { return CCOMHelper::SetFieldLong(plan, index_, fieldId, value, errorText_); });
}

bool CTaskWrapper::WriteDouble(int fieldId, double value) {
  return WriteThrough(
      [&](CBrenmoDoc& plan) { return CCOMHelper::SetFieldDouble(plan, index_, fieldId, value, errorText_); });
}

bool CTaskWrapper::WriteDuration(int fieldId, int subUnits) {
  return WriteThrough(
      [&](CBrenmoDoc& plan) { return CCOMHelper::SetFieldDuration(plan, index_, fieldId, subUnits, errorText_); });
}

bool CTaskWrapper::WriteDate(int fieldId, double date, bool valid) {
  return WriteThrough(
      [&](CBrenmoDoc& plan) { return CCOMHelper::SetFieldDate(plan, index_, fieldId, date, valid, errorText_); });
}

// A numbered choice is written as its name, through the same text path as typed text. The token
// number is not checked here, so callers test the range first: task type 3 asks for token 3 of the
// type names and writes it in lower case.
bool CTaskWrapper::WriteListToken(int fieldId, unsigned int stringId, int token, bool lower) {
  const std::string name = GetHashToken(LoadResString(stringId), token);
  return WriteText(fieldId, lower ? MakeLower(name) : name);
}

// Every field read: a task that is gone reads as the value's zero.
template <typename Value, typename Get>
Value CTaskWrapper::ReadThrough(Get get) const {
  // Value-initialised, so a missing task, or a helper that writes nothing, gives 0, false or an
  // empty string. What the helper returns is not looked at.
  Value value{};
  if (const CBrenmoDoc* plan = document_.Get(); plan != nullptr && Record() != nullptr) get(*plan, value);
  return value;
}

std::string CTaskWrapper::Text(int fieldId) const {
  return ReadThrough<std::string>(
      [&](const CBrenmoDoc& plan, std::string& value) { CCOMHelper::GetFieldText(plan, index_, fieldId, value); });
}

bool CTaskWrapper::Flag(int fieldId) const {
  return ReadThrough<bool>(
      [&](const CBrenmoDoc& plan, bool& value) { CCOMHelper::GetFieldBool(plan, index_, fieldId, value); });
}

double CTaskWrapper::Number(int fieldId) const {
  return ReadThrough<double>(
      [&](const CBrenmoDoc& plan, double& value) { CCOMHelper::GetFieldDouble(plan, index_, fieldId, value); });
}

int CTaskWrapper::Whole(int fieldId) const {
  // The helper reads into a long; the cast narrows the number where long is wider than int.
  return static_cast<int>(ReadThrough<long>(
      [&](const CBrenmoDoc& plan, long& value) { CCOMHelper::GetFieldLong(plan, index_, fieldId, value); }));
}

int CTaskWrapper::Integer(int fieldId) const {
  // The record found once: the field's number, truncated as the helper's
  // whole-number read does.
  const CTask* task = Record();
  // A non-null record proves that the document reference is non-null, so it is used without
  // another test. Truncation goes toward zero: 7.9 reads as 7 and -1.5 as -1.
  return task != nullptr ? static_cast<int>(std::trunc(document_.Get()->GetTaskNumericField(fieldId, *task))) : 0;
}

// No date: 0.0, the automation's null date.
double CTaskWrapper::Date(int fieldId) const {
  return ReadThrough<double>(
      [&](const CBrenmoDoc& plan, double& value) { CCOMHelper::GetFieldDate(plan, index_, fieldId, value); });
}

// ---- Identity and texts --------------------------------------------------------

bool CTaskWrapper::SetID(const std::string& id) { return WriteText(task_field::kId, MakeUpper(id)); }
std::string CTaskWrapper::GetDescription() const { return Text(task_field::kDescription); }
bool CTaskWrapper::SetDescription(const std::string& text) { return WriteText(task_field::kDescription, text); }
std::string CTaskWrapper::GetWBS() const { return Text(task_field::kWbs); }
bool CTaskWrapper::SetWBS(const std::string& text) { return WriteText(task_field::kWbs, text); }
std::string CTaskWrapper::GetOBS() const { return Text(task_field::kObs); }
bool CTaskWrapper::SetOBS(const std::string& text) { return WriteText(task_field::kObs, text); }
std::string CTaskWrapper::GetComment() const { return Text(task_field::kComment); }
bool CTaskWrapper::SetComment(const std::string& text) { return WriteText(task_field::kComment, text); }
bool CTaskWrapper::SetCalendarName(const std::string& name) { return WriteText(task_field::kCalendar, name); }

// Read from the record itself, not through a field. 0 is also a real type, so the result alone
// does not tell a normal task from one that is gone.
int CTaskWrapper::GetTaskType() const {
  const CTask* task = Record();
  return task ? task->TaskType : 0;
}

bool CTaskWrapper::SetTaskType(int type) {
  // The range is tested before the task is looked up, so a bad type on a task that is gone reports
  // 5001, not 5100.
  if (type < 0 || type > kLastTaskType) return OutOfRange();
  return WriteListToken(task_field::kTaskType, kStrTaskTypeNames, type, true);
}

int CTaskWrapper::GetPercentCompleteDefinition() const {
  const CTask* task = Record();
  return task ? task->PercentCompleteDefinition : 0;
}

bool CTaskWrapper::SetPercentCompleteDefinition(int definition) {
  if (definition < 0 || definition > kLastPercentCompleteDefinition) return OutOfRange();
  // Unlike the task type, the name is written in the letter case of the string table's list.
  return WriteListToken(task_field::kPercentCompleteMethod, kStrPercentCompleteNames, definition, false);
}

int CTaskWrapper::GetExternalUniqueID() const {
  const CTask* task = Record();
  return task ? task->ExternalUnique : 0;
}

// ---- Yes/no values ---------------------------------------------------------------

bool CTaskWrapper::GetAlwaysCritical() const { return Flag(task_field::kAlwaysCritical); }
bool CTaskWrapper::SetAlwaysCritical(bool value) { return WriteBool(task_field::kAlwaysCritical, value); }
bool CTaskWrapper::GetIgnoreTask() const { return Flag(task_field::kIgnoreTask); }
bool CTaskWrapper::SetIgnoreTask(bool value) { return WriteBool(task_field::kIgnoreTask, value); }
bool CTaskWrapper::GetBookMark() const { return Flag(task_field::kBookmarked); }
// The critical field is read as text, and any text at all counts as yes; an empty one, which a
// missing task also gives, counts as no.
bool CTaskWrapper::GetCritical() const { return !Text(task_field::kCritical).empty(); }

bool CTaskWrapper::SetBookMark(bool value) {
  CTask* task = GetTask();
  if (task == nullptr) return Refuse(kErrorTaskNotValid, kStrAutomationTaskNotValid);
  // This write bypasses the field helper, so nothing has marked the plan modified yet; the
  // AfterChange call that follows does that. It asks for neither an analysis nor a link-end
  // update.
  task->Bookmark = value;
  return AfterChange(false, false) == 0;
}

// ---- Numbers, durations and floats --------------------------------------------------

double CTaskWrapper::GetPercentComplete() const { return Number(task_field::kPercentComplete); }

bool CTaskWrapper::SetPercentComplete(double percent) {
  // Written as a negated range so that NaN is refused too: both comparisons are false for it,
  // while a test for below 0 or above 100 would let it through. 0 and 100 themselves pass.
  if (!(percent >= 0.0 && percent <= 100.0)) return OutOfRange();
  return WriteDouble(task_field::kPercentComplete, percent);
}

double CTaskWrapper::GetPercentCompleteExpected() const { return Number(task_field::kExpectedPercentComplete); }
int CTaskWrapper::GetPriority() const { return Whole(task_field::kPriority); }

bool CTaskWrapper::SetPriority(int priority) {
  // Both ends are allowed: 100 is written, 101 is refused before the field helper is reached.
  if (priority < 0 || priority > kLastPriority) return OutOfRange();
  return WriteLong(task_field::kPriority, priority);
}

int CTaskWrapper::GetSummaryLevel() const { return Whole(task_field::kSummaryLevel); }
int CTaskWrapper::GetOriginalDuration() const { return Integer(task_field::kOriginalDuration); }
// No range is tested here, nor for the remaining duration; the field helper's result alone decides
// whether the value is taken.
bool CTaskWrapper::SetOriginalDuration(int subUnits) { return WriteDuration(task_field::kOriginalDuration, subUnits); }
int CTaskWrapper::GetRemainingDuration() const { return Integer(task_field::kRemainingDuration); }
bool CTaskWrapper::SetRemainingDuration(int subUnits) {
  return WriteDuration(task_field::kRemainingDuration, subUnits);
}
// The id comes from outside the task_field set but is read by the same numeric call as the other
// durations.
int CTaskWrapper::GetCalculatedDuration() const { return Integer(kCalculatedDurationValueId); }
// For this and the other floats, 0 may be a real float or a task that is gone, and no error number
// tells them apart; a caller that must know checks GetTask.
int CTaskWrapper::GetTotalStartFloat() const { return Integer(task_field::kTotalStartFloat); }
int CTaskWrapper::GetTotalFinishFloat() const { return Integer(task_field::kTotalFinishFloat); }
int CTaskWrapper::GetFreeStartFloat() const { return Integer(task_field::kFreeStartFloat); }
int CTaskWrapper::GetFreeFinishFloat() const { return Integer(task_field::kFreeFinishFloat); }

}  // namespace quel
