/*
 * Supplies number texts without asking the plan: decimals are held to 0 to 9, and style 4 appends
 * a percent sign without scaling the value.
 */
#include "risk/outputs/distribution_graph/distribution_graph_plan.h"

#include <algorithm>

#include "core/number_conversion.h"
#include "core/text_format.h"

namespace quel {

std::string IDistributionGraphPlan::FormatNumber(double value, int style, int decimals) {
  constexpr int kPercentStyle = 4;
  return FormatFixed(value, std::clamp(decimals, 0, 9)) + (style == kPercentStyle ? "%" : "");
}

std::string IDistributionGraphPlan::FormatDecimal(double value) { return Format("%g", value); }

}  // namespace quel
