/*
 * Turns a task's imported costs into resource assignments and, where mapped, into a risk function
 * on the task. Add is the entry point: it books the fixed cost, then the rest of the remaining
 * cost, and sets the function last. The fixed cost resource is created when first needed and its
 * index is kept for later tasks, so one object should serve a whole import. Assignments of zero
 * cost are not made.
 */
#include "exchange/msproject/dbimport/msp_db_task_costs.h"

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/risk/document_risk_plan.h"
#include "exchange/msp_xml/msp_xml_parameters.h"
#include "exchange/msproject/dbimport/msp_mapped_fields.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

// The risk code reads the switch "a mean also sets the element's value"
// when a function is set: on for the cost functions, back as it was after.
class MspUpdateMostLikelyOn {
 public:
  // Reads the present switch value before turning it on, so the destructor can put the same value
  // back on every way out of the scope.
  explicit MspUpdateMostLikelyOn(DocumentRiskPlan& risks)
      : risks_(risks), saved_(risks.GetRiskProfileValues().updateMostLikely) {
    risks_.SetUpdateMostLikely(1);
  }
  ~MspUpdateMostLikelyOn() { risks_.SetUpdateMostLikely(saved_); }
  // A copy would restore the switch a second time when destroyed, so copying is ruled out.
  MspUpdateMostLikelyOn(const MspUpdateMostLikelyOn&) = delete;
  MspUpdateMostLikelyOn& operator=(const MspUpdateMostLikelyOn&) = delete;

 private:
  DocumentRiskPlan& risks_;
  int saved_;
};

}  // namespace

MspTaskCosts::MspTaskCosts(CBrenmoDoc& plan, const MspImportMappings& mappings)
    : plan_(plan), mappings_(mappings) {}

// The cached index has two special values: -2 means not tried yet, -1 means tried without success.
int MspTaskCosts::FixedCostResource() {
  if (fixedCostResource_ != -2) return fixedCostResource_;
  // Set before the attempt so that a refusal is remembered and later tasks do not try again.
  fixedCostResource_ = -1;
  CResource resource;
  // False means the plan already has the ID; that resource is used as it stands, with its own
  // loading and sub-resources.
  if (!plan_.GetResourceOrDefaults(kMspFixedCostResource, resource)) {
    plan_.FindResourceIndexById(kMspFixedCostResource, fixedCostResource_);
    return fixedCostResource_;
  }
  resource.DefaultLoading = kLoadingSpread;
  resource.Calendar = -1;
  resource.Description = kMspFixedCostResource;
  const int index = plan_.GetRecords().GetResourceCount();
  if (!plan_.AppendResource(resource)) return fixedCostResource_;
  fixedCostResource_ = index;
  const int expenses = plan_.GetDefaultCostResource(kExpensesResource);
  // A rate of 1.0 makes one unit of the assignment cost one currency unit, so an amount can be the
  // cost itself.
  if (expenses >= 0) plan_.AddSubResource(index, expenses, 1.0, kSubResourceConstant);
  return fixedCostResource_;
}

// Drops a zero amount, and also a negative index, which is how a resource that is missing or was
// refused arrives here. Negative amounts are inserted.
void MspTaskCosts::AddCost(int task, int resource, double amount) {
  if (amount == 0.0 || resource < 0) return;
  CAssignment assignment;
  plan_.NewAssignmentFromDefaults(assignment, resource);
  assignment.Amount = amount;
  plan_.InsertAssignment(task, assignment, kAssignmentGroupResources);
}

void MspTaskCosts::SetResourceFunction(int task, const std::string& text) {
  const MspUpdateMostLikelyOn on(plan_.GetRiskPlan());
  plan_.SetTaskField(task, task_field::kResourceFunctions, nullptr, text, false);
}

// The task must already be in the plan with its remaining duration set, because the per-period
// cost is worked out from it.
void MspTaskCosts::Add(int task, double fixedCost, double remainingCost, MspMappedFieldReader& mapped) {
  // The fixed cost goes to a resource of its own, the one the cost
  // distribution below names.
  if (fixedCost != 0.0) AddCost(task, FixedCostResource(), fixedCost);
  double rest = 0.0;
  if (mappings_.costRes) {
    // The fixed cost is taken off because it is already booked above. A fixed cost of 200 in a
    // remaining cost of 1000 leaves 800: definition type 1 books 800 on the non-labour resource,
    // while other types book it per period on materials, 80 over 10 periods. A zero duration takes
    // the undivided 800.
    rest = remainingCost - fixedCost;
    if (mappings_.costDefType == 1) {
      AddCost(task, plan_.GetDefaultCostResource(kNonLabourResource), rest);
    } else {
      const int duration = plan_.GetTask(task)->RemainingDuration;
      AddCost(task, plan_.GetDefaultCostResource(kMaterialsResource), duration != 0 ? rest / duration : rest);
    }
  }
  const CTask& record = *plan_.GetTask(task);
  if (mappings_.createFixedCost) {
    // A limit without a mapped value falls back to the rest, which is 0 when only the fixed cost
    // was booked.
    const std::string fallback = plan_.FormatDecimalTrimmed(rest);
    const std::string low = mapped.GetMappedFieldValue(mappings_.costMin, record, fallback);
    const std::string likely = mapped.GetMappedFieldValue(mappings_.costMl, record, fallback);
    const std::string high = mapped.GetMappedFieldValue(mappings_.costMax, record, fallback);
    const double lowValue = plan_.ParseNumber(low, true);
    const double likelyValue = plan_.ParseNumber(likely, true);
    const double highValue = plan_.ParseNumber(high, true);
    // Three equal values are no distribution; limits out of order none
    // the plan can hold.
    if ((low != likely || high != likely) && lowValue <= likelyValue && likelyValue <= highValue) {
      // Called for its effect: the function text names this resource, which must exist even when
      // the task had no fixed cost.
      FixedCostResource();
      // Limits of 100, 200 and 400 give "ZFIXED[<name>(100;200;400)]", the name being the first of
      // the "#"-separated distribution names. The original texts are passed on, not the parsed
      // numbers.
      SetResourceFunction(task, Format("%s[%s(%s;%s;%s)]", kMspFixedCostResource,
                                       GetToken(LoadResString(kStrDistributionNames), 0, U'#'), low, likely, high));
    }
  }
  // Written to the same task field as the distribution above, and after it.
  if (IsChosenMspField(mappings_.costFunc)) {
    const std::string function = mapped.GetMappedFieldValue(mappings_.costFunc, *plan_.GetTask(task), "");
    if (!function.empty()) SetResourceFunction(task, function);
  }
}

}  // namespace quel
