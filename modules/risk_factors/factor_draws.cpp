/*
 * Gives the risk factors of an iteration their random numbers, letting correlated factors share
 * one. CheckedCorrelations first reduces the targets to valid list numbers or 0, and
 * DrawRiskFactorNumbers then indexes the list with them unchecked. In m_dCorRandom, 0 means that
 * no number has been set yet.
 */
#include "modules/risk_factors/factor_draws.h"

namespace quel::riskfactors {

std::vector<std::int32_t> CheckedCorrelations(const std::vector<clsRiskFactor>& factors,
                                              std::vector<std::string>& problems) {
  std::vector<std::int32_t> checked(factors.size(), 0);
  const auto count = static_cast<std::int64_t>(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const std::int32_t target = factors[i].m_nCorrelatedTo;
    if (target == 0) continue;
    if (target < 1 || target > count) {
      problems.push_back("Risk Factor " + std::to_string(i + 1) + " - " + factors[i].strDescription +
                         " is correlated to Risk Factor " + std::to_string(target) +
                         ", which does not exist: it is treated as independent.");
      continue;
    }
    checked[i] = target;
  }
  return checked;
}

void DrawRiskFactorNumbers(std::vector<clsRiskFactor>& factors, const std::vector<std::int32_t>& correlatedTo,
                           const std::function<double()>& next) {
  for (std::size_t i = 0; i < factors.size(); ++i) {
    clsRiskFactor& factor = factors[i];
    // Drawn before any test, so the generator advances once per factor whatever the correlations
    // are.
    const double r = next();
    const std::int32_t target = i < correlatedTo.size() ? correlatedTo[i] : 0;
    if (target == 0) {
      if (factor.m_dCorRandom == 0) factor.m_dCorRandom = r;
      continue;
    }
    if (factor.m_dCorRandom != 0) continue;
    clsRiskFactor& partner = factors[static_cast<std::size_t>(target - 1)];
    if (partner.m_dCorRandom != 0) {
      factor.m_dCorRandom = partner.m_dCorRandom;
    } else {
      // The partner may come later in the list. If factor 1 names factor 3, both take the first
      // draw, and factor 3 keeps it when its own turn comes.
      partner.m_dCorRandom = r;
      factor.m_dCorRandom = r;
    }
  }
}

}  // namespace quel::riskfactors
