#pragma once
// The number texts of risk texts: the plan's decimal text and number reading,
// with the built-in number settings for a risk that has no plan (undo
// records), so that its texts still read as numbers.
#include <string>
#include <string_view>

namespace quel {

class IRiskPlan;
class PlanNumberFormat;

const PlanNumberFormat& RiskNumberFormat(const IRiskPlan* plan);
// Up to six decimals, trailing zeros removed, the plan's separators.
std::string RiskDecimalText(const IRiskPlan* plan, double value);
// The plan's lenient number reading (a trailing "%" is ignored).
double RiskParseNumber(const IRiskPlan* plan, std::string_view text);

}  // namespace quel
