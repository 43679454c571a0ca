#include "app/shell/status_pane_texts.h"

#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "outputs/string_ids.h"

namespace quel {

namespace {
}  // namespace

std::string PadStatusPaneText(const std::string& text) { return "  " + text + "  "; }

std::string FilterPaneText(const std::string& filterName) {
  return Format(LoadResString(kStrFilterFormat), filterName);
}

std::string SortPaneText(const std::string& sortName) { return Format(LoadResString(kStrSortFormat), sortName); }

std::string CostPaneText(double actual, double remaining, const std::function<std::string(double)>& formatCost) {
  return Format(LoadResString(kStrCostFormat), formatCost(actual), formatCost(remaining),
                formatCost(actual + remaining));
}

}  // namespace quel
