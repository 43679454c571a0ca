#pragma once
// The fixed rules behind an enterprise import's cost figures and risk
// inputs: the four cost categories with their mapping names, the loading a
// cost type gives, the text of a resource function and the plain number
// reading of the older interface.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/enterprise/settings/import_mappings.h"

namespace quel::enterprise {

inline constexpr int kLoadingDurationDependent = 2;    // Normal: a rate per period
inline constexpr int kLoadingDurationIndependent = 3;  // Spread: a lump sum

// One cost category (0 labor, 1 nonlabor, 2 materials, 3 expenses).
struct CostCategory {
  std::size_t costResourceSlot;  // entry of CostResourceIndexes
  std::string_view distributionFlag;
  std::string_view minimumKey;
  std::string_view mostLikelyKey;
  std::string_view maximumKey;
  std::string_view remainingConstant;
  std::string_view costType;
  // The activity's children: remaining, actual, first and second baseline.
  std::string_view remainingChild;
  std::string_view actualChild;
  std::string_view baselineChild;
  std::string_view baselineFallbackChild;
  // The task's cost user fields (string ids): remaining, actual, baseline.
  std::array<unsigned int, 3> costFields;
};
const std::array<CostCategory, 4>& CostCategories();
inline constexpr int kExpensesCategory = 3;
// The most likely duration that is the task's remaining duration.
inline constexpr std::string_view kRemainingDurationConstant = "QLRemDurField";

// A mapping value of the import settings: a mapping key ("" when absent)
// or an integer (its default when absent).
std::string MappingKey(const MappingValues& values, std::string_view name);
int MappingInteger(const MappingValues& values, std::string_view name);
// A mapping key that names something: neither absent nor "QLNothing".
bool IsMappedKey(std::string_view key);

// What the import settings' risk mappings decide for every task, read from
// the mapping values once (they do not change during an import).
struct RiskMappingChoices {
  bool taskFunction = false;          // "TaskFunc" names a field
  bool durationDistribution = false;  // "DurDistribution" is not 0
  bool mostLikelyRemaining = false;   // "DurML" is the remaining duration
  bool correlation = false;           // "Correlation", "Exists", "ProbTasks",
  bool existence = false;             // "CostFunc" name fields
  bool branches = false;
  bool costFunction = false;
  struct Category {
    bool distribution = false;         // its distribution flag is not 0
    bool mostLikelyRemaining = false;  // its most likely is the remaining cost
    int costType = 0;
  };
  std::array<Category, 4> categories;
};
RiskMappingChoices ReadRiskMappingChoices(const MappingValues& values);

// The loading of a category's cost: cost type 0 duration dependent, 1
// duration independent, any other the activity's "DurationType" (none when
// the task is not listed): 0 and 1 and none dependent, others independent.
int CostDurationKind(int costType, std::optional<int> activityDurationType);

// "Labor[Triangle(10.000000;20.000000;30.000000)]" appended to the text so
// far, ';'-separated.
std::string AppendResourceFunction(std::string text, std::string_view resourceId, std::string_view distribution,
                                   double minimum, double mostLikely, double maximum);

// The leading decimal number of a text, a full stop its decimal point:
// "1,200" reads 1, "12.5 USD" 12.5; a text not beginning with a number 0.
double LeadingDecimalNumber(std::string_view text);

}  // namespace quel::enterprise
