#pragma once
// Which risk factors occur in an iteration: each factor draws one number
// from the run's generator (every factor draws, whether it uses it or
// not); a factor correlated to another shares one number with it, so they
// occur together, whichever comes first in the list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/risk_factors/risk_factor.h"

namespace quel::riskfactors {

// The factors' correlation targets as the draws use them: a number that
// names no factor of the list counts as none (0), with one line each in
// `problems`.
std::vector<std::int32_t> CheckedCorrelations(const std::vector<clsRiskFactor>& factors,
                                              std::vector<std::string>& problems);

// Sets m_dCorRandom of every factor (after ResetRisk) with the numbers
// `next` gives, in list order.
void DrawRiskFactorNumbers(std::vector<clsRiskFactor>& factors, const std::vector<std::int32_t>& correlatedTo,
                           const std::function<double()>& next);

}  // namespace quel::riskfactors
