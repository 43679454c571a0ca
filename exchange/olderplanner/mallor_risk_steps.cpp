// The risk inputs of an older-planner project from the codes and items the
// user mapped: durations, their correlation groups, branching, triangle
// costs, existence and assignment quantity risks.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/risk/document_risk_plan.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/olderplanner/mallor_risk_choice.h"
#include "exchange/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

// Turns the mapped codes and items of each task into risk inputs on the plan, one kind of input
// per pass over the tasks. CreateRisks sets the duration ranges first, because the correlation
// pass can only pair duration risks the plan already holds; branching, costs and existence follow.
// It ends with CreateAssignmentRisks, which ignores the user's choices and finds its values by
// fixed item codes. In both, a task or record without usable values is skipped and the rest go on.
constexpr int kMallorCostField = 138;
constexpr int kMallorExistenceField = 158;
constexpr std::string_view kMallorCostResource = "_COST";
constexpr int kMallorQuantityLoading = 3;
constexpr double kPercentForm = 99.0;
constexpr double kPercentOfBase = 100.0;

// A "0" counts as no value, just like an empty text.
bool IsUnset(const std::string& text) { return text.empty() || text == "0"; }

// The "mean sets the element's value" switch on for the cost step only,
// and back as it was on every way out.
class UpdateMostLikelyScope {
 public:
  // saved_ is read in the initialiser list, before the body switches the setting to 1; the
  // destructor puts that value back, so the plan must outlive the scope.
  explicit UpdateMostLikelyScope(DocumentRiskPlan& plan)
      : plan_(plan), saved_(plan.GetRiskProfileValues().updateMostLikely) {
    plan_.SetUpdateMostLikely(1);
  }
  ~UpdateMostLikelyScope() { plan_.SetUpdateMostLikely(saved_); }
  // A copy would write saved_ back a second time, possibly while the first scope is still in use.
  UpdateMostLikelyScope(const UpdateMostLikelyScope&) = delete;
  UpdateMostLikelyScope& operator=(const UpdateMostLikelyScope&) = delete;

 private:
  DocumentRiskPlan& plan_;
  int saved_;
};

// Moves base down (sign -1) or up (sign +1) by the leading integer of the text over the divisor,
// drops the fraction and formats the result as a duration text. With base 990, "10" and divisor 99
// the change is 100, giving 890 or 1090; with base 1000, "10P" and divisor 100 it gives 900 or
// 1100.
std::string Shifted(const CBrenmoDoc& plan, int base, const std::string& text, double divisor, int sign) {
  const double change = base * static_cast<double>(ParseIntPrefix(text)) / divisor;
  return plan.FormatDuration(static_cast<int>(std::trunc(base + sign * change)), false);
}

CRisk* DurationRiskOf(CBrenmoDoc& plan, int task) { return plan.GetRisk(plan.GetTask(task)->DurationRisk); }

}  // namespace

void MallorImport::CreateRisks(const MallorRiskChoices& choices) {
  const int tasks = plan_.GetTaskCount();
  Report(LoadResString(kStrMallorAddingRisks));
  for (int t = 0; t < tasks; ++t) {
    const std::string marker = GetSourceText(t, choices.Source(kMallorDistribution), true);
    std::string optimistic = GetSourceText(t, choices.Source(kMallorOptimistic), true);
    std::string mostLikely = GetSourceText(t, choices.Source(kMallorMostLikely), true);
    std::string pessimistic = GetSourceText(t, choices.Source(kMallorPessimistic), true);
    if (IsUnset(marker) && IsUnset(optimistic) && IsUnset(mostLikely) && IsUnset(pessimistic)) continue;
    // The ranges are taken from the remaining duration unless a most likely text is given and can
    // be read as a duration.
    int base = plan_.GetTask(t)->RemainingDuration;
    const auto baseFromMostLikely = [&] {
      // The conversion works on a copy, so mostLikely reaches SetMostLikelyText as it was read.
      std::string text = mostLikely;
      if (!mostLikely.empty()) base = plan_.DurationTextToSubUnits(text, false, false).value_or(base);
    };
    if (marker == "M") {
      // The percentage form: the ranges are parts of 99.
      baseFromMostLikely();
      optimistic = Shifted(plan_, base, optimistic, kPercentForm, -1);
      pessimistic = Shifted(plan_, base, pessimistic, kPercentForm, +1);
    } else {
      // Without a marker both ends of the range are needed; a most likely value alone makes no
      // risk.
      if (marker.empty() && (optimistic.empty() || pessimistic.empty())) continue;
      baseFromMostLikely();
      // Each end is judged by itself: one with a 'P' is a percentage of base, one without is
      // passed on as a duration text. "10P" and "15d" may therefore stand together.
      if (optimistic.find('P') != std::string::npos) optimistic = Shifted(plan_, base, optimistic, kPercentOfBase, -1);
      if (pessimistic.find('P') != std::string::npos) pessimistic = Shifted(plan_, base, pessimistic, kPercentOfBase, +1);
    }
    // A duration risk the task already has is reused and its range overwritten. The second lookup
    // fetches the one just added, and is null when none could be made.
    if (DurationRiskOf(plan_, t) == nullptr) plan_.AddQuickTaskRisk(t);
    CRisk* risk = DurationRiskOf(plan_, t);
    if (risk == nullptr) continue;
    risk->SetMinimumText(optimistic, false);
    risk->SetMaximumText(pessimistic, false);
    if (!mostLikely.empty()) risk->SetMostLikelyText(mostLikely, false);
    // A finished task keeps its range, but the risk is switched off.
    if (plan_.GetTask(t)->ActualFinish != 0) risk->m_bRiskOn = 0;
  }

  if (const int source = choices.Source(kMallorCorrelation); source != kMallorNoSource) {
    Report(LoadResString(kStrMallorCorrelatingRisks));
    std::vector<std::string> texts(static_cast<std::size_t>(tasks));
    std::vector<std::string> groups;
    // Maps a group name to its place in groups, which is also its place in anchors. The leading
    // '-' is removed first, so "A" and "-A" share a group: the texts "A", "-A", "B" give A place 0
    // and B place 1.
    std::map<std::string, std::size_t> groupOf;
    for (int t = 0; t < tasks; ++t) {
      texts[static_cast<std::size_t>(t)] = GetSourceText(t, source, false);
      std::string name = texts[static_cast<std::size_t>(t)];
      if (name.starts_with('-')) name.erase(0, 1);
      if (!name.empty() && groupOf.try_emplace(name, groups.size()).second) groups.push_back(name);
    }
    // Each group's first member with a risk is the anchor; the others
    // follow it, against it when their text begins with '-'.
    std::vector<CRisk*> anchors(groups.size(), nullptr);
    for (int t = 0; t < tasks; ++t) {
      std::string name = texts[static_cast<std::size_t>(t)];
      const bool negative = name.starts_with('-');
      if (negative) name.erase(0, 1);
      const auto group = groupOf.find(name);
      // An empty text, or a lone "-", belongs to no group.
      if (name.empty() || group == groupOf.end()) continue;
      CRisk* risk = DurationRiskOf(plan_, t);
      CRisk*& anchor = anchors[group->second];
      // A task without a risk stores null here, which leaves the place open for the group's next
      // member.
      if (anchor == nullptr) {
        anchor = risk;
      } else if (risk != nullptr) {
        SetCorrelation(*risk, *anchor, negative ? -1.0 : 1.0);
      }
    }
  }

  if (const int source = choices.Source(kMallorBranching); source != kMallorNoSource) {
    Report(LoadResString(kStrMallorBranching));
    for (int t = 0; t < tasks; ++t) {
      // Only the exact text "NODE" marks a branching task. The same source holds, on the tasks
      // listed in the branch risk, their probability: "30" there stores 30.
      if (GetSourceText(t, source, true) != "NODE") continue;
      CRisk* branch = plan_.AddBranchRisk(t);
      if (branch == nullptr) continue;
      for (CRiskTaskExist& entry : branch->m_lstTaskExist) {
        const std::string text = GetSourceText(entry.m_nTask, source, true);
        // An empty text leaves the probability that AddBranchRisk set.
        if (!text.empty()) entry.m_dProbability = ParseIntPrefix(text);
      }
    }
  }

  if (choices.costMode == 1) {
    Report(LoadResString(kStrMallorCostRisks));
    // Lives to the end of this block, so the existence and assignment steps below run with the
    // earlier setting again.
    const UpdateMostLikelyScope updateMostLikely(plan_.GetRiskPlan());
    // The distribution name comes from the resource string because the field text below must carry
    // it: low 100, likely 150 and high 200 give "_COST[", the name, then "(100;150;200)]".
    const std::string triangle = GetHashToken(LoadResString(kStrDistributionNames), 0);
    const int costResource = plan_.FindResourceById(kMallorCostResource);
    for (int t = 0; t < tasks; ++t) {
      const std::string type = GetSourceText(t, choices.Source(kMallorCostType), true);
      const std::string low = GetSourceText(t, choices.Source(kMallorCostMin), true);
      const std::string likely = GetSourceText(t, choices.Source(kMallorCostMostLikely), true);
      const std::string high = GetSourceText(t, choices.Source(kMallorCostMax), true);
      if (low.empty() && likely.empty() && high.empty()) continue;
      const std::string text =
          std::string(kMallorCostResource) + "[" + triangle + "(" + low + ";" + likely + ";" + high + ")]";
      // A refused text becomes a warning and does not stop the import; the assignments below are
      // still gone through.
      if (plan_.SetTaskField(t, kMallorCostField, nullptr, text, false) == 1) {
        run_.AddWarning(run_.Context().m_strLastError);
      }
      // Fetched after the field is set, so the assignment range read here is the task's current
      // one.
      const CTask& task = *plan_.GetTask(t);
      // A negative costResource means the resource was not found, and the loop then does not run.
      for (int a = 0; a < task.AssignmentCount && costResource >= 0; ++a) {
        CAssignment* assignment = plan_.GetAssignment(task.FirstAssignment + a);
        if (assignment == nullptr || assignment->Resource != costResource) continue;
        assignment->Amount = ParseDoublePrefix(likely);
        if (type.starts_with('R')) assignment->Loading = kLoadingNormal;
      }
    }
  }

  if (const int source = choices.Source(kMallorExistence); source != 0) {
    Report(LoadResString(kStrMallorExistence));
    for (int t = 0; t < tasks; ++t) {
      // The number only decides whether the task has a value; what goes into the field is the
      // text.
      if (GetSourceNumber(t, source) != 0) {
        plan_.SetTaskField(t, kMallorExistenceField, nullptr, GetSourceText(t, source, true), false);
      }
    }
  }
  CreateAssignmentRisks();
}

// Gives assignments their own ranges from the per-assignment records. An item's position in
// assignmentItems_ is also the slot of its value in each record, so the codes are resolved to
// slots once, before the records are read.
void MallorImport::CreateAssignmentRisks() {
  int low = -1;
  int likely = -1;
  int high = -1;
  int kind = -1;
  int correlation = -1;
  // Bounded by kMallorValueSlots as well, since a slot found here is later used as an index into
  // the record's values.
  for (std::size_t k = 0; k < assignmentItems_.size() && k < kMallorValueSlots; ++k) {
    const std::string& code = assignmentItems_[k].code;
    const int slot = static_cast<int>(k);
    if (code == "ROPT") low = slot;
    if (code == "RMST") likely = slot;
    if (code == "RPES") high = slot;
    if (code == "RESO") kind = slot;
    if (code == "RCOR") correlation = slot;
  }
  // The range and "RESO" are required; "RCOR" may be absent, and then nothing is correlated.
  if (low < 0 || likely < 0 || high < 0 || kind < 0) return;
  plan_.UpdateAssignmentProgress(false);
  std::map<std::string, int> firstRiskOfGroup;
  for (const CMallorCDIResAss& values : assignmentValues_) {
    const auto number = [&](int slot) { return values.values.numbers[static_cast<std::size_t>(slot)]; };
    const auto text = [&](int slot) { return values.values.texts[static_cast<std::size_t>(slot)]; };
    if (values.task < 0 || values.task >= plan_.GetTaskCount()) continue;
    // Three zeros mean that no range was given. One nonzero value is enough to go on.
    if (number(low) == 0 && number(likely) == 0 && number(high) == 0) continue;
    CTask& task = *plan_.GetTask(values.task);
    int index = -1;
    for (int a = 0; a < task.AssignmentCount; ++a) {
      const CAssignment* assignment = plan_.GetAssignment(task.FirstAssignment + a);
      const CResource* resource = assignment != nullptr ? plan_.GetResource(assignment->Resource) : nullptr;
      // The loop runs on after a match, so the task's last assignment of that resource is the one
      // used.
      if (resource != nullptr && CompareNoCase(resource->ID, values.resource) == 0) index = task.FirstAssignment + a;
    }
    if (index < 0) continue;
    CAssignment& assignment = *plan_.GetAssignment(index);
    // Any text but "U", an empty one included, moves the assignment to the quantity resource:
    // "LAB" goes to "LABQ".
    if (text(kind) != "U") {
      // Quantity resources: the same resource under its ID and "Q".
      const std::string id = values.resource + "Q";
      int target = -1;
      // The search also finds a resource appended for an earlier record, so each "Q" resource is
      // made once.
      for (int r = 0; r < plan_.GetRecords().GetResourceCount() && target < 0; ++r) {
        if (CompareNoCase(plan_.GetResource(r)->ID, id) == 0) target = r;
      }
      if (target < 0) {
        // Changing a copy leaves the original resource's ID and loading alone for its other
        // assignments.
        CResource copy = *plan_.GetResource(assignment.Resource);
        copy.ID = id;
        copy.DefaultLoading = kMallorQuantityLoading;
        if (plan_.AppendResource(copy)) target = plan_.GetRecords().GetResourceCount() - 1;
      }
      if (target >= 0) assignment.Resource = target;
      assignment.Amount = assignment.Remaining;
    }
    if (assignment.Risk < 0) plan_.AddQuickAssignmentRisk(task.ID, index);
    // The risk index is read from the plan again, as the line above may have just set it.
    CRisk* risk = plan_.GetRisk(plan_.GetAssignment(index)->Risk);
    if (risk == nullptr) continue;
    risk->SetMinimum(number(low));
    risk->SetMostLikely(number(likely));
    risk->SetMaximum(number(high));
    if (correlation < 0 || text(correlation).empty()) continue;
    // The first record of a group enters its risk index and becomes the anchor; each later one is
    // correlated with it at 1.0. The texts are compared whole, and a leading '-' has no special
    // meaning here.
    const auto [first, added] = firstRiskOfGroup.try_emplace(text(correlation), plan_.GetAssignment(index)->Risk);
    if (!added) {
      if (CRisk* anchor = plan_.GetRisk(first->second)) SetCorrelation(*risk, *anchor, 1.0);
    }
  }
}

}  // namespace quel
