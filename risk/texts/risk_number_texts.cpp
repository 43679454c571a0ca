/*
 * Passes number formatting and reading on to the plan's number format, or to one shared
 * default-constructed format when the plan pointer is null, so callers need no check.
 */
#include "risk/texts/risk_number_texts.h"

#include "model/dates/plan_number_format.h"
#include "risk/risk_plan.h"

namespace quel {

const PlanNumberFormat& RiskNumberFormat(const IRiskPlan* plan) {
  static const PlanNumberFormat builtIn;
  return plan ? plan->GetNumberFormat() : builtIn;
}

std::string RiskDecimalText(const IRiskPlan* plan, double value) {
  return RiskNumberFormat(plan).FormatDecimal(value);
}

double RiskParseNumber(const IRiskPlan* plan, std::string_view text) {
  return RiskNumberFormat(plan).ParseNumber(text, true);
}

}  // namespace quel
