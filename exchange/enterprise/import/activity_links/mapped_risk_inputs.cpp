// Risk inputs from the enterprise fields the import settings mapped: the
// duration function or distribution, correlation, existence and branch of
// a task, and the cost functions of its cost categories. Version 6 reads
// the mapped user fields of every task once all are in; version 4 reads
// the activity element while it appends the task.
#include <optional>
#include <string>
#include <unordered_map>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/import/activity_links/risk_input_rules.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "risk/string_ids.h"

namespace quel::enterprise {
namespace {

// The first distribution name of the plan's list: "Triangle".
std::string TriangleDistributionName() {
  const std::string names = LoadResString(kStrDistributionNames);
  // A list with no '#' comes back whole: find then gives npos, which substr takes as "to the end".
  return names.substr(0, names.find('#'));
}

}  // namespace

// Reads the choices on first use and keeps them in riskChoices_, so a later change to
// settings_.values has no effect while that copy is held.
const RiskMappingChoices& CVantryJImport::RiskChoices() const {
  if (!riskChoices_) riskChoices_ = ReadRiskMappingChoices(settings_.values);
  return *riskChoices_;
}

// The cost step and the risk rules both ask here, so a category's amount and its risk figures
// agree on whether they are per period. A category outside 0 to kExpensesCategory counts as
// duration dependent; a task missing from activityDurationTypes_ is passed on as having no type.
int CVantryJImport::GetCostDurationKind(const std::string& taskId, int category) const {
  if (category < 0 || category > kExpensesCategory) return kLoadingDurationDependent;
  const int costType = RiskChoices().categories[static_cast<std::size_t>(category)].costType;
  const auto listed = activityDurationTypes_.find(taskId);
  return CostDurationKind(costType, listed == activityDurationTypes_.end() ? std::nullopt
                                                                            : std::optional<int>(listed->second));
}

// Gives plan periods, with 0 for an empty text and for one that does not parse. Callers cannot
// tell these from a real zero; only the unparsable text is logged.
int CVantryJImport::ReadMappedDuration(const CTask& task, const std::string& text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return 0;
  const CBrenmoDoc& plan = *newPlan_;
  int periods = 0;
  if (!plan.ParseDuration(periods, trimmed, false, false, plan.GetDates().Settings().m_dHoursPerDay,
                          plan.Settings().display.m_dDaysPerWeek, durationsInDays_ ? kDurationDays : kDurationHours)) {
    LogProgress(kProgressLeaveBar, "%s", Format(LoadResString(kStrNotADuration), task.ID, trimmed), true);
    return 0;
  }
  return periods;
}

// Sets the inputs that belong to the task itself. A duration function wins over the three-point
// distribution, whose texts are read only when no function was found. Correlation and branch texts
// are only stored here, since the tasks they name may not be in the plan yet.
void CVantryJImport::ApplyTaskRiskRules(int index, const MappedTextOf& text) {
  CBrenmoDoc& plan = *newPlan_;
  const RiskMappingChoices& choices = RiskChoices();
  // A text the plan refuses leaves that input unset; the log says which.
  const auto write = [&](int fieldId, const std::string& value) {
    if (plan.SetTaskField(index, fieldId, nullptr, value, false) == kTaskFieldRefused)
      LogWithLastError(Format(LoadResString(kStrVantryRiskInputRefused), plan.GetTask(index)->ID, value));
  };
  if (plan.GetTask(index)->TaskType == kTaskNormal) {
    const std::string function = choices.taskFunction ? text("TaskFunc") : std::string();
    if (!function.empty()) {
      write(task_field::kDurationFunction, function);
    } else if (choices.durationDistribution) {
      const CTask& task = *plan.GetTask(index);
      const int minimum = ReadMappedDuration(task, text("DurMin"));
      // With mostLikelyRemaining set, the plan's own remaining duration stands in and the "DurML"
      // mapping is not read.
      const int mostLikely = choices.mostLikelyRemaining ? task.RemainingDuration
                                 : ReadMappedDuration(task, text("DurML"));
      const int maximum = ReadMappedDuration(task, text("DurMax"));
      // Two zeros mean no distribution, whatever the most likely value: 0, 40, 0 writes nothing,
      // while 0, 40, 80 is written.
      if (minimum != 0 || maximum != 0) {
        // Kept as read, but the risk analysis refuses a triple out of
        // order, so the planner hears of it now.
        if (minimum > mostLikely || mostLikely > maximum)
          LogProgress(kProgressLeaveBar, "%s",
                      Format(LoadResString(kStrUnorderedDurations), task.ID, plan.FormatDuration(minimum, false),
                             plan.FormatDuration(mostLikely, false), plan.FormatDuration(maximum, false)),
                      true);
        plan.SetTaskDurationRisk(minimum, mostLikely, maximum, index, true);
      }
    }
    // An empty text is stored as well; ApplyPendingTexts passes over it.
    if (choices.correlation) linkState_.pendingCorrelations[index] = text("Correlation");
    if (choices.existence) {
      const std::string exists = text("Exists");
      if (!exists.empty()) write(task_field::kTaskExistence, exists);
    }
  }
  // Outside the test for a normal task, so a task of another type can carry a branch too.
  if (choices.branches) linkState_.pendingBranches[index] = text("ProbTasks");
}

// Builds one function per cost category, joins them into a single text and writes that to the
// task. A null builtAmounts marks the pass over the finished plan: most likely costs then come
// from the assignments, and assignments that the write adds are set to zero. Otherwise the caller
// has just run the cost step and hands over its amounts.
void CVantryJImport::ApplyCostRiskRules(int index, const MappedTextOf& text, int divisor,
                                        const std::array<std::optional<double>, 4>* builtAmounts) {
  CBrenmoDoc& plan = *newPlan_;
  const RiskMappingChoices& choices = RiskChoices();
  const auto write = [&](const std::string& value) {
    if (plan.SetTaskField(index, task_field::kResourceFunctions, nullptr, value, false) == kTaskFieldRefused)
      LogWithLastError(Format(LoadResString(kStrVantryRiskInputRefused), plan.GetTask(index)->ID, value));
  };
  if (resourceCosts_ == 1 || resourceCosts_ == 2) {
    const std::string taskId = plan.GetTask(index)->ID;
    // Taken before the functions are written, because that write can add assignments and
    // afterwards old and new would look alike.
    std::array<bool, 4> hadAssignment{};
    for (std::size_t c = 0; c < CostCategories().size(); ++c) {
      const int resource = costResourceIndexes_[CostCategories()[c].costResourceSlot];
      hadAssignment[c] = resource >= 0 && plan.FindTaskAssignment(index, resource) != nullptr;
    }
    // Named once a function is made: most tasks have none.
    std::optional<std::string> distribution;
    std::string functions;
    for (int c = 0; c <= kExpensesCategory; ++c) {
      const CostCategory& category = CostCategories()[static_cast<std::size_t>(c)];
      const int resource = costResourceIndexes_[category.costResourceSlot];
      // The same split as in ImportActivityCosts: ResourceCosts 1 handles the expenses alone.
      const bool handled = c == kExpensesCategory || resourceCosts_ == 2;
      if (!handled || resource < 0 || !choices.categories[static_cast<std::size_t>(c)].distribution) continue;
      // Mapped figures are totals, so a duration-dependent cost is divided as the assignment's
      // amount is: a minimum of 800 over 40 periods becomes 20. With a divisor of 0 the total
      // stays.
      const bool perPeriod = GetCostDurationKind(taskId, c) == kLoadingDurationDependent && divisor != 0;
      const auto number = [&](std::string_view key) {
        const std::string mapped = text(key);
        const double value = builtAmounts != nullptr ? LeadingDecimalNumber(Trim(mapped))
                                                     : plan.ParseNumber(mapped, true);
        return perPeriod ? value / divisor : value;
      };
      const double minimum = number(category.minimumKey);
      const double maximum = number(category.maximumKey);
      double mostLikely = 0.0;
      if (choices.categories[static_cast<std::size_t>(c)].mostLikelyRemaining) {
        // The cost step's own amount: already per period where it is one.
        if (builtAmounts != nullptr) {
          // Not passed through number, which would divide it a second time. A category for which
          // the cost step made no assignment gives 0.
          mostLikely = (*builtAmounts)[static_cast<std::size_t>(c)].value_or(0.0);
        } else if (const CAssignment* cost = plan.FindTaskAssignment(index, resource)) {
          mostLikely = cost->Amount;
        } else {
          // No assignment to take the amount from, so the mapped text serves after all.
          mostLikely = number(category.mostLikelyKey);
        }
      } else {
        mostLikely = number(category.mostLikelyKey);
      }
      // As with durations, a zero minimum and maximum leave the category out even if its most
      // likely cost is not zero.
      if (minimum == 0.0 && maximum == 0.0) continue;
      if (!distribution) distribution = TriangleDistributionName();
      functions = AppendResourceFunction(std::move(functions), plan.GetResource(resource)->ID, *distribution, minimum,
                                         mostLikely, maximum);
    }
    // Reached even when no category gave a function; the text written is then empty.
    write(functions);
    if (builtAmounts == nullptr) {
      // Assignments the functions brought in carry no cost of their own.
      for (std::size_t c = 0; c < CostCategories().size(); ++c) {
        const int resource = costResourceIndexes_[CostCategories()[c].costResourceSlot];
        if (hadAssignment[c] || resource < 0) continue;
        if (CAssignment* added = plan.FindTaskAssignment(index, resource)) added->Amount = 0.0;
      }
    }
  }
  // Does not depend on resourceCosts_, and goes to the same field as the functions above, after
  // them.
  if (choices.costFunction) {
    const std::string function = text("CostFunc");
    if (!function.empty()) write(MakeUpper(function));
  }
}

// Runs the task rules and then the cost rules on each task in index order, reading the mapped
// values from the plan's user fields.
void CVantryJImport::ApplyMappedRiskInputs() {
  CBrenmoDoc& plan = *newPlan_;
  TimeAnalysisSuspension suspended(setup_.context);
  // Each mapping value names one plan user field, looked up once.
  std::unordered_map<std::string, std::string> fieldOf;
  int current = -1;
  const MappedTextOf text = [&](std::string_view name) {
    auto found = fieldOf.find(std::string(name));
    if (found == fieldOf.end()) {
      const std::string key = MappingKey(settings_.values, name);
      // An unmapped name is kept as an empty field name, so it too is looked up only once.
      found = fieldOf.emplace(std::string(name), key.empty() ? std::string() : GetMappedFieldName(key)).first;
    }
    if (found->second.empty()) return std::string();
    return plan.GetTaskUserFieldTextByName(*plan.GetTask(current), found->second);
  };
  // The loop must count with the outer variable: text captures it by reference to know which task
  // to read, and a new one declared here would leave it at -1.
  for (current = 0; current < plan.GetTaskCount(); ++current) {
    ApplyTaskRiskRules(current, text);
    ApplyCostRiskRules(current, text, plan.GetTask(current)->RemainingDuration, nullptr);
  }
}

std::string CVantryJImport::MappedActivityText(std::string_view name, const AnswerRecord& activity) const {
  // Only a user field has a value on the activity; constants and unmapped
  // values give none without a look at the stored mappings.
  const std::string key = MappingKey(settings_.values, name);
  return key.starts_with(kActivityFieldPrefix) ? ReadMappedUdfValue(key, activity) : std::string();
}

// ImportActivityCostStep calls this before the costs go in; nothing here depends on them.
void CVantryJImport::ApplyActivityTaskRiskInputs(const AnswerRecord& activity, int task) {
  TimeAnalysisSuspension suspended(setup_.context);
  ApplyTaskRiskRules(task, [&](std::string_view name) { return MappedActivityText(name, activity); });
}

// Must follow ImportActivityCosts and take the same divisor, so that all three figures share one
// scale: with 40 periods, a remaining cost of 1200 was built as 30, and a mapped maximum of 2000
// becomes 50.
void CVantryJImport::ApplyActivityCostRiskInputs(const AnswerRecord& activity, int task, int remainingDuration,
                                                 const std::array<std::optional<double>, 4>& builtAmounts) {
  TimeAnalysisSuspension suspended(setup_.context);
  ApplyCostRiskRules(
      task, [&](std::string_view name) { return MappedActivityText(name, activity); }, remainingDuration,
      &builtAmounts);
}

}  // namespace quel::enterprise
