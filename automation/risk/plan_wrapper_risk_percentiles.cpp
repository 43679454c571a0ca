// The plan wrapper's percentiles, statistics and cumulative percentages of
// the result distributions: read one, or write one of every task into a task
// user field or the plan's into a plan user value, where the field's type
// suits the value.
#include <optional>
#include <string>
#include <utility>

#include "automation/automation_host.h"
#include "automation/binding/plan_wrapper.h"
#include "automation/risk/risk_result_values.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_percentile_fields.h"
#include "document/risk/results/kept_risk_results.h"
#include "document/risk/risk_run_services.h"
#include "model/records/plan_records.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/automation/change_type.h"
#include "platform/automation/variant.h"
#include "platform/string_ids.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {

namespace {

// Answers a script's questions about risk results and copies such results into user fields. The
// script calls share one order: clear the error number, open the plan, check the type and the
// other ranges, check the target field or the task, and only then touch the results. Calls that
// use the plan's percentile services hold a PercentileHostScope meanwhile; the task reads and the
// cumulative percentages go to the plan's kept results or to a reader of their own. PutResultValue
// turns a raw double into the script's value, and ValueInResultUnits goes the opposite way for the
// cumulative percentages.
constexpr int kErrorValueOutOfRange = 5001;
constexpr int kPlanUserText = 0;
constexpr int kPlanUserInteger = 1;
constexpr int kPlanUserDecimal = 2;
constexpr int kPlanUserStartDate = 3;
constexpr int kPlanUserFinishDate = 4;
// Slots count from 0, so the last text slot is 29 and the last slot of the other kinds is 14.
constexpr int kPlanUserTextSlots = 30;
constexpr int kPlanUserOtherSlots = 15;
// The setters stop here and the getters go on to kLastReadStatistic, so 11 and 12 can be read but
// not written to a field.
constexpr int kLastWrittenStatistic = 10;  // the target probability
constexpr int kLastReadStatistic = 12;     // the iteration count
// The standard deviation to the target probability are plain numbers
// whatever the type measures.
constexpr int kFirstNumberStatistic = 5;

// This check and IsPlanType rely on the numeric order of the result type constants; a constant
// inserted between the bounds is accepted at once.
bool IsTaskType(int type) { return type >= kResultDuration && type <= kResultCost; }
bool IsPlanType(int type) { return type >= kResultResources && type < kResultTypeCount; }
// NaN fails both comparisons and is refused like a value outside 0 to 100.
bool IsPercentile(double percentile) { return percentile >= 0.0 && percentile <= 100.0; }

// The kind is checked before the slot because the slot limit depends on it: kind 0 with slot 29
// passes, kind 1 with slot 15 does not.
bool IsPlanSlot(int kind, int slot) {
  if (kind < kPlanUserText || kind > kPlanUserFinishDate) return false;
  return slot >= 0 && slot < (kind == kPlanUserText ? kPlanUserTextSlots : kPlanUserOtherSlots);
}

// Text counts as a number field here, so a plain number may be written to a text field as well.
bool IsNumberField(int fieldType) {
  return fieldType == kFieldTypeText || fieldType == kFieldTypeInteger || fieldType == kFieldTypeNumber;
}

// The task user field types that take a task percentile of the type.
bool TaskPercentileFits(int type, int fieldType) {
  switch (type) {
    case kResultDuration:
      return IsNumberField(fieldType) || fieldType == kFieldTypeDuration || fieldType == kFieldTypeCost;
    case kResultStart: return fieldType == kFieldTypeStartDate;
    case kResultFinish: return fieldType == kFieldTypeFinishDate;
    case kResultFloat: return IsNumberField(fieldType) || fieldType == kFieldTypeCost;
    case kResultCost: return IsNumberField(fieldType) || fieldType == kFieldTypeCost;
    default: return false;
  }
}

// From statistic 5 on a number field suits even the date types. With kResultStart and an integer
// field, statistic 5 passes on the first line, while statistic 2 reaches the switch and is refused
// because a start date field is required.
bool TaskStatisticFits(int type, int statistic, int fieldType) {
  if (statistic >= kFirstNumberStatistic && IsNumberField(fieldType)) return true;
  switch (type) {
    case kResultStart: return fieldType == kFieldTypeStartDate;
    case kResultFinish: return fieldType == kFieldTypeFinishDate;
    default: return IsNumberField(fieldType);
  }
}

// The plan user value kinds that take a plan percentile of the type.
bool PlanPercentileFits(int type, int kind) {
  switch (type) {
    case kResultDuration:
    case kResultFloat:
    case kResultCost: return kind == kPlanUserText || kind == kPlanUserInteger || kind == kPlanUserDecimal;
    case kResultStart: return kind == kPlanUserStartDate;
    case kResultFinish: return kind == kPlanUserFinishDate;
    default: return true;
  }
}

// The range test covers text, integer and decimal, which are the adjacent kinds 0 to 2. Lower
// statistics are in the type's own units and follow the percentile rule.
bool PlanStatisticFits(int type, int statistic, int kind) {
  if (statistic >= kFirstNumberStatistic && kind >= kPlanUserText && kind <= kPlanUserDecimal) return true;
  return PlanPercentileFits(type, kind);
}

// The percentile services read the results through the plan's percentile
// host; a script's call brings one when the program has none in place.
class ScriptPercentileHost final : public IRiskPercentileHost {
 public:
  explicit ScriptPercentileHost(CBrenmoDoc& plan) : services_(plan) {}
  // The pointer leads into this object, so it must not be used after the host is gone.
  IRiskResultsPlan* GetRiskResultsPlan() override { return &services_; }

 private:
  DocumentRiskRunServices services_;
};

// Guarantees a percentile host on the plan for the length of a block. It installs its own only
// when there is none, so scopes may nest and a host set by the program stays in place.
class PercentileHostScope {
 public:
  explicit PercentileHostScope(CBrenmoDoc& plan) : plan_(plan) {
    if (plan.GetRiskPercentileHost() != nullptr) return;
    host_.emplace(plan);
    plan.SetRiskPercentileHost(&*host_);
  }
  ~PercentileHostScope() {
    // An engaged host_ means this scope installed it, so only then is it removed. This body runs
    // before host_ is destroyed, so the plan lets go of the pointer while the object still exists,
    // also on an early return.
    if (host_) plan_.SetRiskPercentileHost(nullptr);
  }
  // The plan holds the address of host_ inside this object; a copy would carry a second host and
  // clear the plan's pointer when it ended.
  PercentileHostScope(const PercentileHostScope&) = delete;
  PercentileHostScope& operator=(const PercentileHostScope&) = delete;

 private:
  CBrenmoDoc& plan_;
  std::optional<ScriptPercentileHost> host_;
};

}  // namespace

bool CPlanWrapper::SetTaskPercentiles(int type, const std::string& fieldName, double percentile, bool showProgress) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsTaskType(type) || !IsPercentile(percentile)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  int field = -1;
  const CTaskFields& fields = plan->GetTaskFields();
  // The lookup fills field, and the short circuit keeps GetField from being called with -1 when
  // the name is unknown. An unknown name and an unsuited type get the same refusal.
  if (!fields.FindUserFieldByName(field, fieldName) || !TaskPercentileFits(type, fields.GetField(field).Type))
    return Refuse(kErrorPercentileFieldUnsuited, kStrAutomationPercentileFieldUnsuited);
  // Starts false, so success is reported only if the function given to WriteRiskResults has run
  // and the plan's service returned nonzero.
  bool done = false;
  host_.WriteRiskResults(*plan, [&] {
    const PercentileHostScope results(*plan);
    done = plan->SetTaskPercentiles(type, field, percentile, showProgress) != 0;
  });
  return done;
}

bool CPlanWrapper::GetTaskPercentile(const std::string& taskId, int type, double percentile, Variant& value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsTaskType(type) || !IsPercentile(percentile)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // std::as_const selects the const GetRecords, as looking up an ID needs no writable records.
  if (!std::as_const(*plan).GetRecords().HasTaskId(taskId))
    return Refuse(kErrorRiskTaskMissing, kStrAutomationTaskDoesNotExist);
  // Read from the kept results and not through the percentile services, so no PercentileHostScope
  // is set up here.
  const double raw = plan->GetKeptRiskResults().TaskPercentile(type, percentile, taskId);
  PutResultValue(*plan, type, raw, TaskPercentileForm(type), value);
  return true;
}

bool CPlanWrapper::SetPlanPercentiles(int type, int fieldKind, int slot, double percentile,
                                      const std::string& resource) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsPlanType(type) || !IsPlanSlot(fieldKind, slot) || !IsPercentile(percentile))
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Checked after the ranges, so a bad slot is reported as out of range and a valid slot of the
  // wrong kind as unsuited.
  if (!PlanPercentileFits(type, fieldKind))
    return Refuse(kErrorPercentileFieldUnsuited, kStrAutomationPercentileFieldUnsuited);
  const PercentileHostScope results(*plan);
  std::string error;
  // The service returns nonzero for success; on 0 the text it put in error becomes the call's
  // error text.
  if (plan->SetPlanPercentile(error, type, fieldKind, slot, percentile, resource) != 0) return true;
  return RefuseWithText(kErrorRiskResultsText, error);
}

bool CPlanWrapper::GetPlanPercentile(int type, double percentile, const std::string& resource, Variant& value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsPlanType(type) || !IsPercentile(percentile)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const PercentileHostScope results(*plan);
  std::string error;
  std::string text;
  double raw = 0.0;
  if (plan->GetPlanPercentile(error, raw, text, type, percentile, resource) == 0)
    return RefuseWithText(kErrorRiskResultsText, error);
  // The script's value is built from raw; text is passed only because the service asks for it.
  PutResultValue(*plan, type, raw, PlanPercentileForm(type), value);
  return true;
}

bool CPlanWrapper::SetTaskStatistics(int type, const std::string& fieldName, int statistic, bool showProgress) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsTaskType(type) || statistic < 0 || statistic > kLastWrittenStatistic)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  int field = -1;
  const CTaskFields& fields = plan->GetTaskFields();
  if (!fields.FindUserFieldByName(field, fieldName) || !TaskStatisticFits(type, statistic, fields.GetField(field).Type))
    return Refuse(kErrorPercentileFieldUnsuited, kStrAutomationPercentileFieldUnsuited);
  bool done = false;
  host_.WriteRiskResults(*plan, [&] {
    const PercentileHostScope results(*plan);
    done = plan->SetTaskStatistics(type, field, statistic, showProgress) != 0;
  });
  return done;
}

bool CPlanWrapper::GetTaskStatistic(const std::string& taskId, int type, int statistic, Variant& value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsTaskType(type) || statistic < 0 || statistic > kLastReadStatistic)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (!std::as_const(*plan).GetRecords().HasTaskId(taskId))
    return Refuse(kErrorRiskTaskMissing, kStrAutomationTaskDoesNotExist);
  KeptRiskResults& kept = plan->GetKeptRiskResults();
  CRiskFile& file = kept.Reader();
  // The key names what the value depends on: type 1, statistic 5 and task A10 give "statistic 1 5
  // A10". The ID is appended after formatting, so a percent sign in it is not taken as a format
  // code.
  const std::string key = Format("statistic %d %d ", type, statistic) + taskId;
  const double raw = kept.Remembered(key, [&] {
    // Stays 0 if the service writes nothing, and that 0 is then the result.
    double read = 0.0;
    CBrenmoDoc::GetTaskStatistic(file, type, statistic, taskId, read);
    return read;
  });
  PutResultValue(*plan, type, raw, StatisticForm(type, statistic), value);
  return true;
}

bool CPlanWrapper::SetPlanStatistics(int type, int fieldKind, int slot, int statistic, const std::string& resource) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsPlanType(type) || !IsPlanSlot(fieldKind, slot) || statistic < 0 || statistic > kLastWrittenStatistic)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (!PlanStatisticFits(type, statistic, fieldKind))
    return Refuse(kErrorPercentileFieldUnsuited, kStrAutomationPercentileFieldUnsuited);
  // Held until the method returns, so the host is in place for the whole service call.
  const PercentileHostScope results(*plan);
  std::string error;
  if (plan->SetPlanStatistic(error, type, fieldKind, slot, statistic, resource) != 0) return true;
  return RefuseWithText(kErrorRiskResultsText, error);
}

bool CPlanWrapper::GetPlanStatistic(int type, int statistic, const std::string& resource, Variant& value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsPlanType(type) || statistic < 0 || statistic > kLastReadStatistic)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const PercentileHostScope results(*plan);
  std::string error;
  std::string text;
  double raw = 0.0;
  if (plan->GetPlanStatistic(error, raw, text, type, statistic, resource) == 0)
    return RefuseWithText(kErrorRiskResultsText, error);
  PutResultValue(*plan, type, raw, StatisticForm(type, statistic), value);
  return true;
}

bool CPlanWrapper::GetCumulativePercentageAtTaskValue(const std::string& taskId, int type, const Variant& value,
                                                      double& percentage) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsTaskType(type)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (!std::as_const(*plan).GetRecords().HasTaskId(taskId))
    return Refuse(kErrorRiskTaskMissing, kStrAutomationTaskDoesNotExist);
  // The reader is shared with other calls, so the distribution has to be loaded before
  // GetConfidence asks about it.
  CRiskFile& file = plan->GetKeptRiskResults().Reader();
  // A task without result data has no distribution: 0.
  percentage = file.LoadTaskDistribution(type, taskId) ? file.GetConfidence(ValueInResultUnits(value, type)) : 0.0;
  return true;
}

// Uses its own reader, not the kept one. A missing resource and missing IRR, NPV or resource data
// are refused with a text, while other types without a distribution succeed with 0.
bool CPlanWrapper::GetCumulativePercentageAtPlanValue(int type, const Variant& value, const std::string& resource,
                                                      double& percentage) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsPlanType(type)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Declared before file, which is given its address, so it is destroyed after file.
  DocumentRiskRunServices services(*plan);
  CRiskFile file(&services);
  percentage = 0.0;
  bool selected = false;
  switch (type) {
    case kResultResources: {
      // Only the existence of the resource matters here; the distribution is then loaded by ID,
      // not by index.
      int index = -1;
      if (!plan->FindResourceIndexById(resource, index))
        return RefuseWithText(kErrorRiskResultsText, LoadResString(kStrResourceNameNotFound));
      if (!file.LoadResourceDistribution(resource)) return RefuseWithText(kErrorRiskResultsText, file.GetStatusText());
      selected = true;
      break;
    }
    case kResultIrr:
    case kResultNpv:
      if (!file.LoadNpvDistribution(type == kResultIrr))
        return RefuseWithText(kErrorRiskResultsText, LoadResString(type == kResultIrr ? kStrNoIrrData : kStrNoNpvData));
      selected = true;
      break;
    case kResultStart:
    case kResultFloat:
      // The plan has no distribution of its start or float.
      break;
    // A failed load leaves selected false, so the answer is 0 and not a refusal.
    default: selected = file.LoadTaskDistribution(type, ""); break;
  }
  if (selected) percentage = file.GetConfidence(ValueInResultUnits(value, type));
  return true;
}

// Converts a script's value to the raw units GetConfidence expects. Both callers have opened the
// document already, so it is fetched without OpenDocument. A value that cannot be converted counts
// as 0 and raises no error, so the percentage returned is the one at 0.
double CPlanWrapper::ValueInResultUnits(const Variant& value, int type) {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return 0.0;
  const bool finish = type == kResultFinish;
  switch (type) {
    case kResultDuration:
    case kResultFloat: {
      Variant text;
      // Goes through text so that a number is read as if typed: 5 becomes "5" and is parsed as a
      // duration. Text that is no duration gives 0.
      if (!Succeeded(ChangeType(text, value, VT_BSTR))) return 0.0;
      std::string typed = text.TextValue();
      return plan->DurationTextToSubUnits(typed, type == kResultFloat, false).value_or(0);
    }
    case kResultStart:
    case kResultFinish: {
      // A script's date is taken as the date it is; a text as the plan
      // reads a typed date.
      if (value.BaseType() == VT_DATE) {
        // An invalid date gives 0 before the plan's date conversion is asked. The finish flag goes
        // to both this path and the text path, so a finish is converted as a finish either way.
        const OleDateTime date(value.RealValue());
        return date.IsValid() ? plan->GetDates().OleDateToDate(date, finish) : 0.0;
      }
      Variant text;
      if (!Succeeded(ChangeType(text, value, VT_BSTR))) return 0.0;
      return plan->GetDates().ParseDateValue(text.TextValue(), false, finish);
    }
    case kResultResources:
    case kResultCost:
    case kResultIrr:
    case kResultNpv: {
      Variant number;
      // Numeric text is accepted as well: "1250" becomes 1250.0.
      return Succeeded(ChangeType(number, value, VT_R8)) ? number.RealValue() : 0.0;
    }
    default: return 0.0;
  }
}

}  // namespace quel
