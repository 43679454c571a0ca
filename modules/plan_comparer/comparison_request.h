#pragma once
// What one comparison run shares between the dialog, the report builder and
// the entry: the categories, the two plans' paths, and whether the module
// opened the plan to compare itself (then it holds that plan, to close it
// again by identity) or the dialog was cancelled. Kept while the module is
// loaded, as earlier runs' paths are.
#include <array>
#include <string>

#include "modules/plan_comparer/compare_categories.h"
#include "platform/automation/dispatch.h"

namespace quel::comparer {

struct ComparisonRequest {
  std::array<bool, kCategoryCount> categories{};
  std::string basePlanPath;
  std::string comparePlanPath;
  bool comparePlanOpened = false;
  bool dialogCancelled = false;
  // The plan the Open command opened in this run; null when none.
  Ref<Dispatch> openedPlan;

  bool Has(CompareCategory category) const { return categories[IndexOf(category)]; }
  bool AnyTaskCategory() const {
    for (std::size_t i = 0; i < kCategoryCount; ++i)
      if (IsTaskCategory(i) && categories[i]) return true;
    return false;
  }
};

}  // namespace quel::comparer
