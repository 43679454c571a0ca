#include "app/shell/status_pane_texts.h"

#include "core/resource_strings.h"
#include "core/text_format.h"

namespace quel {

namespace {
constexpr unsigned int kFilterFormatString = 8970;
constexpr unsigned int kSortFormatString = 8971;
constexpr unsigned int kCostFormatString = 8972;
}  // namespace

std::string PadStatusPaneText(const std::string& text) { return "  " + text + "  "; }

std::string FilterPaneText(const std::string& filterName) {
  return Format(LoadResString(kFilterFormatString), filterName);
}

std::string SortPaneText(const std::string& sortName) { return Format(LoadResString(kSortFormatString), sortName); }

std::string CostPaneText(double actual, double remaining, const std::function<std::string(double)>& formatCost) {
  return Format(LoadResString(kCostFormatString), formatCost(actual), formatCost(remaining),
                formatCost(actual + remaining));
}

}  // namespace quel
