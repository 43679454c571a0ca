/*
 * Carries out plan-level operations on a document that may have closed since the wrapper was made.
 * An operation that can refuse fetches the plan through OpenDocument, which records the refusal
 * when the plan is gone; opening and creating plans go through the host instead. Failures leave a
 * number and a text in the wrapper for the caller to read, and date arguments pass through
 * PlaceOnAxis before any arithmetic on plan time.
 */
#include "automation/binding/plan_wrapper.h"

#include <sys/stat.h>

#include <filesystem>
#include <span>

#include "automation/automation_host.h"
#include "automation/binding/ghost_plan.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
constexpr int kLastBuiltInDescribedField = 190;

// The file exists and may be written by us.
bool IsWritableFile(const std::string& path) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
  return (status.st_mode & S_IWUSR) != 0;
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool CPlanWrapper::Refuse(int number, unsigned int stringId) { return RefuseWithText(number, LoadResString(stringId)); }

// Returning false lets a caller refuse in one return statement. Only the latest refusal is kept.
bool CPlanWrapper::RefuseWithText(int number, std::string text) {
  errorNumber_ = number;
  errorText_ = std::move(text);
  return false;
}

CBrenmoDoc* CPlanWrapper::OpenDocument() {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) Refuse(kErrorPlanNotValid, kStrAutomationPlanNotValid);
  return plan;
}

// Clearing the number first makes 0 mean success here, even after an earlier refusal.
int CPlanWrapper::AfterChange() {
  errorNumber_ = 0;
  CBrenmoDoc* open = OpenDocument();
  if (open == nullptr) return errorNumber_;
  CBrenmoDoc& plan = *open;
  plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
  if (plan.OnPlanDataChanged(0, plan.Context().IsTimeAnalysisSuspended()) > 0)
    Refuse(kErrorPlanAnalysisProblem, kStrAutomationProblemAnalyzingPlan);
  return errorNumber_;
}

bool CPlanWrapper::SavePlanAs(const std::string& path, bool plainSave, bool keepPath) {
  CBrenmoDoc* open = OpenDocument();
  if (open == nullptr) return false;
  if (path.empty()) return Refuse(kErrorPlanNeedsName, kStrAutomationPlanNeedsName);
  CBrenmoDoc& plan = *open;
  bool saved = false;
  if (plainSave && !IsWritableFile(path)) {
    // The plan's own Save decides where a plan without a writable file goes.
    plan.SavePlan();
    saved = FileExists(plan.GetPathName());
  } else {
    // An export writes a copy: the plan itself stays as modified as it was.
    const bool wasModified = plan.IsModified();
    // The copy flag must be set before OnSaveDocument and cleared right after, so that it covers
    // this one save.
    plan.SetSaveCopyOnce(keepPath);
    saved = plan.OnSaveDocument(path);
    plan.SetSaveCopyOnce(false);
    if (saved && keepPath) plan.SetModifiedFlag(wasModified);
    if (saved && !keepPath) plan.SetPathName(path, true);
  }
  plan.UpdateFrameTitle();
  return saved ? true : Refuse(kErrorPlanNotSaved, kStrAutomationPlanNotSaved);
}

bool CPlanWrapper::ClosePlan(bool save, const std::string& path) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (save) SavePlanAs(path, true, false);
  host_.ClosePlanDocument(*plan);
  return true;
}

bool CPlanWrapper::OpenPlan(const std::string& path, bool suppressNotes, CBrenmoDoc*& opened) {
  ApplicationContext& context = host_.Context();
  context.m_bSuppressPlanNotes = suppressNotes;
  opened = host_.OpenPlanDocument(path);
  context.m_bSuppressPlanNotes = false;
  if (opened != nullptr && opened->IsLoadFailed()) {
    // A plan whose load failed is still an open document, so it is closed before the pointer is
    // dropped.
    host_.ClosePlanDocument(*opened);
    opened = nullptr;
  }
  return opened != nullptr ? true : Refuse(kErrorPlanCannotOpen, kStrAutomationPlanCannotOpen);
}

bool CPlanWrapper::NewPlan(CBrenmoDoc*& created) {
  host_.RunNewPlanCommand();
  created = host_.ActivePlanDocument();
  // No active plan afterwards: refused rather than handing out a plan that
  // does not exist.
  return created != nullptr ? true : Refuse(kErrorPlanCannotOpen, kStrAutomationPlanCannotOpen);
}

// Const, so it records no refusal: a closed plan simply gives an empty path.
std::string CPlanWrapper::GetPath() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->GetPathName().string() : std::string();
}

bool CPlanWrapper::Baseline(int datesTarget, bool remainingToOriginalDuration, bool remainingToBudgetCost,
                            bool remainingToBudgetResources) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  // Target 0 passes false and -1; 1 passes true and index 0, the baseline dates; 4 passes index 3,
  // user dates 3.
  plan->SetBaseline(-1, 0, datesTarget > 0, datesTarget - 1, remainingToOriginalDuration, remainingToBudgetCost,
                         remainingToBudgetResources, nullptr, std::span<const int>());
  return true;
}

// Plan time 0 stands for no date, so a result of 0 is accepted only for the value 0.0; any other
// value that lands there is refused.
bool CPlanWrapper::PlaceOnAxis(const PlanDates& dates, double value, bool finish, int& time) {
  time = 0;
  // The zero date is no date: plan time 0.
  if (value == 0.0) return true;
  const OleDateTime date(value);
  time = date.IsValid() ? dates.OleDateToDate(date, finish) : 0;
  if (time != 0) return true;
  return RefuseWithText(kErrorInvalidDate, LoadResString(kStrCalendarRangeWarning));
}

// Kinds 2 and 3 read the first date as a finish, kinds 1 and 3 the second. When a date is refused,
// `count` keeps its old value.
bool CPlanWrapper::GetWorkingTime(double first, double second, int kind, int& count) {
  const CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const PlanDates& dates = plan->GetDates();
  int a = 0;
  int b = 0;
  // The first date is checked first.
  if (!PlaceOnAxis(dates, first, kind == 2 || kind == 3, a) || !PlaceOnAxis(dates, second, kind == 1 || kind == 3, b))
    return false;
  int difference = b - a;
  // Counted from the later date the start-to-finish and finish-to-start
  // adjustments trade places, so swapping the dates only changes the sign.
  int effectiveKind = kind;
  // For kind 1 from 10 to 14 the result is 4 + 1 = 5. From 14 to 10 the kind becomes 3 - 1 = 2 and
  // the result is -4 - 1 = -5.
  if (a > b && (kind == 1 || kind == 2)) effectiveKind = 3 - kind;
  if (effectiveKind == 1) ++difference;
  if (effectiveKind == 2) --difference;
  count = difference;
  return true;
}

bool CPlanWrapper::GetNextWorkingDate(double start, int duration, int unit, double& date) {
  const CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const PlanDates& dates = plan->GetDates();
  int from = 0;
  if (!PlaceOnAxis(dates, start, false, from)) return false;
  // With 24 sub-units a day, 3 days become a step of 72; any unit other than 0 takes the duration
  // as sub-units. A start of 0.0 counts from plan time 0.
  const int step = unit == 0 ? duration * dates.GetUnitsPerDay() : duration;
  date = dates.DateToOleDate(from + step, false, true).GetValue();
  return true;
}

bool CPlanWrapper::GetFieldDescription(int fieldId, std::string& text) {
  // Checked before the plan is fetched, so a field ID out of range gives 5001 even when the plan
  // is closed.
  if (fieldId < 0 || fieldId > kLastBuiltInDescribedField)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  text = plan->GetTaskFields().GetField(fieldId).LongName;
  return true;
}

}  // namespace quel
