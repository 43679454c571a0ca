// The plan wrapper's risk run and raw results: running the analysis, one
// iteration's value, the results file's state, the export of every
// iteration, samples of a risk's distribution and the plan's random
// generator.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "automation/risk/risk_result_values.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/risk/results/kept_risk_results.h"
#include "document/risk/risk_run_services.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/automation/variant.h"
#include "platform/string_ids.h"
#include "risk/inputs/risk_checks.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"
#include "risk/risk.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_random.h"

namespace quel {

// What the sampling table is built from, copied. Every writable access to a
// plan's risks counts a plan change, so while the plan's change count stands
// the same risk's points are taken as unchanged (their compare is what a
// call would cost); its kind, type and parameters, which code holding the
// risk from earlier may write with no notice, are compared at every call.
// After any change the whole distribution is compared, and the table is
// built again only when it differs.
struct CPlanWrapper::KeptSamplingTable {
  const CBrenmoDoc* plan = nullptr;
  int index = -1;
  const CRisk* risk = nullptr;
  std::uint64_t planChanges = 0;
  int kind = -1;
  int type = -1;
  decltype(CRisk::m_dParam) params{};
  std::vector<CRiskPoints> points;
  PreparedRiskInput input;

  // Parameters compared as bytes: equal bytes are equal inputs, and the
  // compare, which the compiler turns into a few wide ones, costs a
  // fraction of a value-by-value one.
  bool HoldsShapeOf(const CRisk& candidate) const {
    if (kind != candidate.m_nKind || type != candidate.m_nType || points.size() != candidate.m_lstPoints.size())
      return false;
    std::uint64_t differing = 0;
    for (std::size_t p = 0; p < params.size(); ++p) {
      std::uint64_t kept = 0;
      std::uint64_t now = 0;
      std::memcpy(&kept, &params[p], sizeof kept);
      std::memcpy(&now, &candidate.m_dParam[p], sizeof now);
      differing |= kept ^ now;
    }
    return differing == 0;
  }
  // Serves risk `at` of the plan with no look-up: the same risk asked for
  // again while the plan's change count stands (which the risk's removal
  // or any writable access to it would have moved) and its shape is the
  // same.
  bool ServesAgain(const CBrenmoDoc& asked, int at) const {
    return plan == &asked && index == at && planChanges == asked.GetChangeCount() && HoldsShapeOf(*risk);
  }
  // Whether the table still serves `candidate`, remembering the change count
  // it was last confirmed at.
  bool ServesUnchanged(const CRisk& candidate, std::uint64_t changes) {
    if (!HoldsShapeOf(candidate)) return false;
    if (risk == &candidate && planChanges == changes) return true;
    if (points != candidate.m_lstPoints) return false;
    risk = &candidate;
    planChanges = changes;
    return true;
  }
  // The call that finds the risk, checks it and keeps its table.
  [[gnu::noinline]] static bool SampleAfterLookUp(CPlanWrapper& wrapper, int index, double probability,
                                                  double& value);
};

namespace {

constexpr int kErrorValueOutOfRange = 5001;
constexpr std::string_view kEntirePlanItem = "<ENTIRE PLAN>";
constexpr int kCashFlowNpv = 0;
constexpr int kCashFlowIrr = 1;

// The items of a comma-separated list; empty items are skipped, the others
// kept as typed.
std::vector<std::string_view> ListItems(std::string_view list) {
  std::vector<std::string_view> items;
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    if (comma > from) items.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  return items;
}

// The task of that ID: exactly, else without regard to case (IDs may hold
// lower-case letters, which a script need not match).
bool FindTaskNoCase(const CBrenmoDoc& plan, std::string_view id, int& index) {
  if (plan.FindTaskIndexById(id, index)) return true;
  const PlanRecords& records = plan.GetRecords();
  for (int task = 0; task < records.GetTaskCount(); ++task) {
    const CTask* record = records.TryGetTask(task);
    if (record != nullptr && EqualsNoCase(record->ID, id)) {
      index = task;
      return true;
    }
  }
  return false;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool CPlanWrapper::Analyse() {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  AfterChange();
  ApplicationContext& context = plan->Context();
  std::string earlierError = std::exchange(context.m_strLastError, std::string());
  if (host_.RunRiskAnalysis(*plan)) {
    if (context.m_strLastError.empty()) context.m_strLastError = std::move(earlierError);
    return true;
  }
  // A run that cannot start says why in a message or in its list of input
  // errors; a script sees neither, so they become the call's error text.
  std::string reason = context.m_strLastError;
  for (const std::string& listed : plan->GetRiskRunState().inputErrors)
    reason += (reason.empty() ? "" : "\r\n") + listed;
  if (reason.empty()) return false;
  return RefuseWithText(kErrorPlanRiskText, std::move(reason));
}

bool CPlanWrapper::OpenCurrentResults(CRiskFile& file) {
  if (file.CheckStatus() == CRiskFile::kStatusCurrent) return true;
  return RefuseWithText(kErrorPlanRiskText, file.GetStatusText());
}

bool CPlanWrapper::SelectDistribution(CRiskFile& file, int type, const std::string& item) {
  bool selected = false;
  switch (type) {
    case kResultResources: selected = file.LoadResourceDistribution(item); break;
    case kResultIrr:
    case kResultNpv: selected = file.LoadNpvDistribution(type == kResultIrr); break;
    default:
      if (type >= kResultDuration && type <= kResultCost) selected = file.LoadTaskDistribution(type, item);
      break;
  }
  return selected ? true : RefuseWithText(kErrorRiskResultsText, file.GetStatusText());
}

bool CPlanWrapper::RiskResult(int iteration, int type, const std::string& item, Variant& value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  CRiskFile& file = plan->GetKeptRiskResults().Reader();
  if (!OpenCurrentResults(file)) return false;
  std::string error;
  double raw = 0.0;
  if (!file.GetIterationValue(iteration - 1, type, item, error, raw)) return RefuseWithText(kErrorPlanRiskText, error);
  PutResultValue(*plan, type, raw, IterationValueForm(type), value);
  return true;
}

bool CPlanWrapper::RskFileIsValid() {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  return plan->CheckRiskResults(errorText_);
}

bool CPlanWrapper::ExportRiskData(const std::string& path, const std::string& tasks, const std::string& resources,
                                  const std::string& cashFlows) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const int taskCount = plan->GetTaskCount();
  std::vector<int> taskItems;
  for (const std::string_view item : ListItems(tasks)) {
    int index = taskCount;
    if (!EqualsNoCase(item, kEntirePlanItem) && !FindTaskNoCase(*plan, item, index))
      return RefuseWithText(kErrorRiskResultsText, LoadResString(kStrTaskNotFound));
    // A column asked for twice is a typing slip, not a wish for two.
    if (Contains(taskItems, index)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
    taskItems.push_back(index);
  }
  std::vector<int> resourceItems;
  for (const std::string_view item : ListItems(resources)) {
    int index = -1;
    if (!plan->FindResourceIndexById(item, index))
      return Refuse(kErrorRiskResultsText, kStrAutomationResourceNotFound);
    if (Contains(resourceItems, index)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
    resourceItems.push_back(index);
  }
  std::vector<int> cashFlowItems;
  for (const std::string_view item : ListItems(cashFlows)) {
    const int code = EqualsNoCase(item, "NPV") ? kCashFlowNpv : (EqualsNoCase(item, "IRR") ? kCashFlowIrr : -1);
    if (code < 0 || Contains(cashFlowItems, code)) return Refuse(kErrorRiskResultsText, kStrAutomationInvalidCashFlowItem);
    cashFlowItems.push_back(code);
  }
  std::string error;
  if (plan->ExportRiskIterationData(error, path, taskItems, resourceItems, cashFlowItems) != 0) return true;
  return RefuseWithText(kErrorRiskResultsText, error.empty() ? plan->Context().m_strLastError : error);
}

bool CPlanWrapper::SampleFromDistribution(int index, double probability, double& value) {
  // A script sampling one risk many times: the table kept from the call
  // before serves at once.
  const KeptSamplingTable* kept = samplingTable_.get();
  const CBrenmoDoc* plan = document_.Get();
  if (kept != nullptr && plan != nullptr && probability >= 0.0 && probability <= 1.0 && kept->ServesAgain(*plan, index)) {
    errorNumber_ = 0;
    value = CCOMHelper::Round4(kept->input.InverseLookup(*kept->risk, probability));
    return true;
  }
  return KeptSamplingTable::SampleAfterLookUp(*this, index, probability, value);
}

bool CPlanWrapper::KeptSamplingTable::SampleAfterLookUp(CPlanWrapper& wrapper, int index, double probability,
                                                        double& value) {
  wrapper.errorNumber_ = 0;
  CBrenmoDoc* plan = wrapper.OpenDocument();
  if (plan == nullptr) return false;
  // Read through the const accessor, which counts no change.
  const CRisk* risk = std::as_const(*plan).GetRisk(index);
  if (risk == nullptr || !(probability >= 0.0 && probability <= 1.0))
    return wrapper.Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (!risk->HasDistribution()) return wrapper.Refuse(kErrorRiskNoDistribution, kStrAutomationRiskNoDistribution);
  KeptSamplingTable* kept = wrapper.samplingTable_.get();
  const std::uint64_t changes = plan->GetChangeCount();
  if (kept == nullptr || !kept->ServesUnchanged(*risk, changes)) {
    std::string message;
    if (!CheckRisk(*risk, message)) return wrapper.RefuseWithText(kErrorRiskDistributionInvalid, message);
    auto table = std::make_shared<KeptSamplingTable>();
    if (!table->input.BuildSamplingTable(*risk)) return wrapper.RefuseWithText(kErrorRiskDistributionInvalid, message);
    table->kind = risk->m_nKind;
    table->type = risk->m_nType;
    table->params = risk->m_dParam;
    table->points = risk->m_lstPoints;
    table->risk = risk;
    table->planChanges = changes;
    wrapper.samplingTable_ = table;
    kept = table.get();
  }
  kept->plan = plan;
  kept->index = index;
  value = CCOMHelper::Round4(kept->input.InverseLookup(*risk, probability));
  return true;
}

double CPlanWrapper::GetRand() {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return 0.0;
  RiskRandomGenerator& random = plan->GetRiskRandom();
  // A state outside 1 .. 2^31 - 2 would give 0 (or negatives) for ever.
  if (random.State() <= 0 || random.State() >= RiskRandomGenerator::kModulus) random.Seed(random.State());
  return random.NextRandom();
}

}  // namespace quel
