/*
 * Turns the import settings' mapping values and an activity's cost data into risk inputs, with no
 * state beyond one constant table. Two lookups read a mapping value as text or as an integer and
 * fall back differently when the entry is missing or of the other kind. ReadRiskMappingChoices
 * runs them over fixed names and over the category table and gathers the answers in one struct.
 * The other functions stand alone: they pick a cost's loading, append one distribution to a
 * function text and read a number off the front of a text.
 */
#include "exchange/enterprise/import/activity_links/risk_input_rules.h"

#include <cctype>
#include <charconv>

#include "core/text_format.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"

namespace quel::enterprise {

// The position in the table is the category number: ReadRiskMappingChoices uses entry c for
// choices.categories[c], and kExpensesCategory is 3 because expenses stand last. The strings of a
// row must keep the order of CostCategory's fields; they share one type, so a swap would still
// compile.
const std::array<CostCategory, 4>& CostCategories() {
  static const std::array<CostCategory, 4> categories = {{
      {CVantryJImport::kLaborSlot, "LabDistribution", "LabCostMin", "LabCostML", "LabCostMax", "QLRemLabCostField",
       "LabourCostType", "RemainingLaborCost", "ActualLaborCost", "Baseline1PlannedLaborCost",
       "BaselinePlannedLaborCost", {kStrVantryRemainingLaborCost, kStrVantryActualLaborCost, kStrVantryBaselineLaborCost}},
      {CVantryJImport::kNonLaborSlot, "NonLabDistribution", "NonLabCostMin", "NonLabCostML", "NonLabCostMax",
       "QLRemNonLabCostField", "NonLabourCostType", "RemainingNonLaborCost", "ActualNonLaborCost",
       "Baseline1PlannedNonLaborCost", "BaselinePlannedNonLaborCost",
       {kStrVantryRemainingNonLaborCost, kStrVantryActualNonLaborCost, kStrVantryBaselineNonLaborCost}},
      {CVantryJImport::kMaterialsSlot, "MaterialsDistribution", "MaterialsCostMin", "MaterialsCostML",
       "MaterialsCostMax", "QLRemMaterialsCostField", "MaterialsCostType", "RemainingMaterialCost",
       "ActualMaterialCost", "Baseline1PlannedMaterialCost", "BaselinePlannedMaterialCost",
       {kStrVantryRemainingMaterialCost, kStrVantryActualMaterialCost, kStrVantryBaselineMaterialCost}},
      {CVantryJImport::kExpensesSlot, "ExpDistribution", "ExpCostMin", "ExpCostML", "ExpCostMax", "QLRemExpCostField",
       "ExpenseCostType", "RemainingExpenseCost", "ActualExpenseCost", "Baseline1PlannedExpenseCost",
       "BaselinePlannedExpenseCost", {kStrVantryRemainingExpenseCost, kStrVantryActualExpenseCost, kStrVantryBaselineExpenseCost}},
  }};
  return categories;
}

// An entry that holds an integer counts as absent here and gives "".
std::string MappingKey(const MappingValues& values, std::string_view name) {
  const auto found = values.find(name);
  return found == values.end() || found->second.isInteger ? std::string() : found->second.text;
}

// A text entry is treated like a missing one and takes the default. A name without a default gives
// 0, which the distribution flags below read as off.
int MappingInteger(const MappingValues& values, std::string_view name) {
  const auto found = values.find(name);
  if (found != values.end() && found->second.isInteger) return found->second.number;
  for (const auto& [defaultName, value] : MappingValueDefaults())
    if (defaultName == name) return value.number;
  return 0;
}

bool IsMappedKey(std::string_view key) { return !key.empty() && key != "QLNothing"; }

RiskMappingChoices ReadRiskMappingChoices(const MappingValues& values) {
  RiskMappingChoices choices;
  choices.taskFunction = IsMappedKey(MappingKey(values, "TaskFunc"));
  choices.durationDistribution = MappingInteger(values, "DurDistribution") != 0;
  choices.mostLikelyRemaining = MappingKey(values, "DurML") == kRemainingDurationConstant;
  choices.correlation = IsMappedKey(MappingKey(values, "Correlation"));
  choices.existence = IsMappedKey(MappingKey(values, "Exists"));
  choices.branches = IsMappedKey(MappingKey(values, "ProbTasks"));
  choices.costFunction = IsMappedKey(MappingKey(values, "CostFunc"));
  for (std::size_t c = 0; c < choices.categories.size(); ++c) {
    const CostCategory& category = CostCategories()[c];
    // For labor, c is 0: "LabDistribution" gives the flag, the key under "LabCostML" is compared
    // with "QLRemLabCostField", and "LabourCostType" gives the cost type.
    choices.categories[c] = {MappingInteger(values, category.distributionFlag) != 0,
                             MappingKey(values, category.mostLikelyKey) == category.remainingConstant,
                             MappingInteger(values, category.costType)};
  }
  return choices;
}

int CostDurationKind(int costType, std::optional<int> activityDurationType) {
  if (costType == 0) return kLoadingDurationDependent;
  if (costType == 1) return kLoadingDurationIndependent;
  // Cost type 2 with duration type 3 gives independent here; with duration type 1, or with none,
  // it falls through to dependent.
  if (activityDurationType && *activityDurationType != 0 && *activityDurationType != 1)
    return kLoadingDurationIndependent;
  return kLoadingDurationDependent;
}

std::string AppendResourceFunction(std::string text, std::string_view resourceId, std::string_view distribution,
                                   double minimum, double mostLikely, double maximum) {
  // The same ';' parts the three numbers and the functions, so whoever splits the text must do so
  // outside the brackets.
  const std::string function = Format("%s[%s(%f;%f;%f)]", resourceId, distribution, minimum, mostLikely, maximum);
  return text.empty() ? function : text + ";" + function;
}

double LeadingDecimalNumber(std::string_view text) {
  if (text.empty()) return 0.0;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  // from_chars would also read "inf" and "nan", which are no numbers here.
  if (!std::isdigit(first) && first != '-' && first != '.') return 0.0;
  double value = 0.0;
  // Reading stops at the first character that does not fit, and the fixed format takes no
  // exponent: "1e3" reads 1.
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // A lone "-" or a value too large for a double fails and gives 0, which a caller cannot tell
  // from a written 0.
  return read.ec == std::errc() ? value : 0.0;
}

}  // namespace quel::enterprise
