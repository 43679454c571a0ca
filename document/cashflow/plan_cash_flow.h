#pragma once
// The cash-flow services of one plan, over the plan's components: reporting
// periods, the per-period series of a resource, discounting, net present
// value and internal rate of return, the plan input fingerprint and the
// cash-flow analysis settings. The plan document owns one and forwards its
// cash-flow members here; the collection of a risk analysis (CPCFData) and
// the cash-flow window work through it.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/pending_number.h"
#include "document/cashflow/cash_flow_builder.h"
#include "document/cashflow/cash_flow_filter.h"
#include "document/cashflow/cash_flow_periods.h"
#include "document/resources/resource_usage_profiles.h"

namespace quel {

class CBrenmoDoc;
class CPCFData;
class PlanRecords;
class PlanDates;
class PlanCalendars;
class PlanTexts;
class TaskSplitTable;
class CTaskFields;
class IRiskPlan;
struct PlanSettings;
struct PlanInformation;

// The plan components the services read (and, for the fingerprint's fixed
// display settings, briefly change). All must outlive the services.
struct PlanCashFlowParts {
  PlanRecords& records;
  PlanDates& dates;
  const PlanCalendars& calendars;
  const TaskSplitTable& splits;
  PlanSettings& settings;
  PlanInformation& info;
  PlanTexts& texts;
  const CTaskFields* fields = nullptr;
  // The plan's risk inputs; null: none.
  const IRiskPlan* risks = nullptr;
  // The plan's resource usage profiles; null: the services compute them
  // from the records (PlanUsageProfiles).
  const IResourceUsageProfiles* profiles = nullptr;
  // Makes the plan's filters from their XML form; empty: the stored
  // stand-in (see cash_flow_filter.h).
  CashFlowFilterFactory filters = nullptr;
};

// The parts of a plan document, with the document's filters; its plan
// texts and risk list are given beside it.
PlanCashFlowParts MakePlanCashFlowParts(CBrenmoDoc& document, PlanTexts& texts, const IRiskPlan* risks);

// The plan's cash flow with its net present value and internal rate of
// return, by the plan's discounting settings.
struct PlanNetPresentValue {
  std::vector<double> series;
  std::vector<double> presentValues;
  double netPresentValue = 0.0;
  double irr = 0.0;
  int irrResult = 0;
  int latestFinish = 0;
};

class PlanCashFlow {
 public:
  explicit PlanCashFlow(const PlanCashFlowParts& parts);
  PlanCashFlow(const PlanCashFlow&) = delete;
  PlanCashFlow& operator=(const PlanCashFlow&) = delete;

  CashFlowPeriods& Periods() { return periods_; }
  CashFlowBuilder& Builder() { return builder_; }
  const IResourceUsageProfiles& Profiles() const { return *profiles_; }
  const PlanRecords& Records() const { return parts_.records; }
  const PlanDates& Dates() const { return parts_.dates; }

  // ---- Periods ----
  int AddPeriods(int n, int periodType, int start) const { return periods_.AddPeriods(n, periodType, start); }
  int GetPeriodIndex(int time, int periodType, bool aligned, int reference = -1) const {
    return periods_.GetPeriodIndex(time, periodType, aligned, reference);
  }
  void CachePeriodReference() { periods_.CachePeriodReference(); }
  void CachePeriodReference(int date) { periods_.CachePeriodReference(date); }
  int GetWeekdayOfTime(int time) const { return periods_.GetWeekdayOfTime(time); }
  // Reloads the custom boundaries from the plan text.
  void LoadCustomPeriods();
  // The entries of a period list (custom boundaries reloaded first) and the
  // position of the selected type (-1 when not offered).
  std::vector<PeriodChoice> FillPeriodCombo(int selectedType, bool offerCustom, int& selected);

  // ---- Series ----
  void BuildCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                     const ICashFlowFilter* filter, int& latestFinish, bool includeToDate) {
    builder_.BuildCashFlow(periodType, start, resource, series, filter, latestFinish, includeToDate);
  }
  bool BuildBaselineCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                             const ICashFlowFilter* filter, double& baselineToDate, int& earliestBaselineStart,
                             int& baselineSpan) {
    return builder_.BuildBaselineCashFlow(periodType, start, resource, series, filter, baselineToDate,
                                          earliestBaselineStart, baselineSpan);
  }
  bool BuildToDateCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                           const ICashFlowFilter* filter) {
    return builder_.BuildToDateCashFlow(periodType, start, resource, series, filter);
  }
  bool BuildActualCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                           const ICashFlowFilter* filter) {
    return builder_.BuildActualCashFlow(periodType, start, resource, series, filter);
  }

  // The plan's cost flow (all tasks, the cost resource, to date included)
  // from its discount start date in its discount periods, discounted with
  // its rate and first-period option, and its rate of return with its cash
  // direction. Without a cost resource the series is empty. The second form
  // reuses the result's storage (a risk analysis computes it every
  // iteration).
  PlanNetPresentValue ComputeNetPresentValue();
  void ComputeNetPresentValue(PlanNetPresentValue& result);

  // ---- Fingerprint and settings ----
  double ComputeInputFingerprint();
  PendingNumber BeginInputFingerprint();
  // The plan's collection period type and discount start date.
  int GetCollectionPeriodType() const;
  int GetDiscountStartDate() const;
  // The iterations a risk analysis of the plan runs.
  int GetRequestedIterations() const;
  // The index of the resource with exactly that ID; -1 when none.
  int FindResourceById(std::string_view id) const;
  // Stores the default analysis settings when the plan text is missing or
  // does not parse; true when it did.
  bool CreateDefaultPcfSettings();
  bool GetPcfSettingsResources(std::vector<int>& indexes);
  std::string GetPlanData(std::string_view name);

  // ---- Filters ----
  // Makes the plan's filters from their XML form; without a factory the
  // stored stand-in is used (see cash_flow_filter.h). Starts with the
  // parts' factory.
  void SetFilterFactory(CashFlowFilterFactory factory) { filterFactory_ = std::move(factory); }
  std::unique_ptr<ICashFlowFilter> MakeFilter(const XmlElement& form) const;

  // ---- The risk run's collection ----
  // The collection of the risk run in progress over this plan (its owner
  // sets it for the run); null outside a run or when the run collects
  // nothing.
  CPCFData* GetRunCollection() const { return runCollection_; }
  void SetRunCollection(CPCFData* collection) { runCollection_ = collection; }

 private:
  PlanCashFlowParts parts_;
  CashFlowPeriods periods_;
  std::unique_ptr<PlanUsageProfiles> ownProfiles_;
  const IResourceUsageProfiles* profiles_;
  CashFlowBuilder builder_;
  CashFlowFilterFactory filterFactory_;
  CPCFData* runCollection_ = nullptr;
};

}  // namespace quel
