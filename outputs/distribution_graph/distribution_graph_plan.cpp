/*
 * Supplies the fallback number texts and the totals flag for plans that do not override them.
 */
#include "outputs/distribution_graph/distribution_graph_plan.h"

#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "risk/results/risk_results_plan.h"

namespace quel {

// Decimals outside 0 to 9 are clamped, and a percent value is not scaled: 12.5 with one decimal
// becomes "12.5%".
std::string IDistributionGraphPlan::FormatNumber(double value, int style, int decimals) {
  return FormatFixed(value, std::clamp(decimals, 0, 9)) + (style == PlanNumberFormat::kStylePercent ? "%" : "");
}

std::string IDistributionGraphPlan::FormatDecimal(double value) { return Format("%g", value); }

bool IDistributionGraphPlan::ShowsTotals() { return ResultsPlan().GetRiskResultsOptions().addActuals; }

}  // namespace quel
