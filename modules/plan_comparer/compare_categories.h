#pragma once
// The 21 things a comparison can look at: their settings keys (letter for
// letter as earlier runs stored them), sections, check box captions and
// whether they belong to the plan or to its tasks.
#include <array>
#include <cstddef>
#include <string_view>

namespace quel::comparer {

enum class CompareCategory : std::size_t {
  StartDate, TimeNow, PlanCalendar, PlanResources, PlanEscalution, PlanEscalutionVal,
  Description, RemDur, Calendar, Type, Constraints, Logic, RiskDur, ResAss, ParentTask,
  ScheduledDates, TaskUserFields, RiskExis, RiskProbBranch, RiskProbLinks, RiskResources,
};

inline constexpr std::size_t kCategoryCount = 21;

struct CategoryInfo {
  std::string_view key;
  std::string_view section;  // "Plan" or "Task"
  std::string_view caption;
};

// In the order of the settings (and of the CompareCategory values).
extern const std::array<CategoryInfo, kCategoryCount> kCompareCategories;

inline constexpr std::string_view kComparerSettingsModule = "ComparePlans";
inline constexpr std::string_view kComparerTitle = "Compare Plans";

constexpr std::size_t IndexOf(CompareCategory category) { return static_cast<std::size_t>(category); }
constexpr bool IsTaskCategory(std::size_t index) { return index >= IndexOf(CompareCategory::Description); }

}  // namespace quel::comparer
