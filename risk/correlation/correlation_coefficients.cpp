/*
 * Applies the sine formula and its inverse; 1 returns early so rounding cannot shift it, and rank
 * 0.5 gives about 0.518.
 */
#include "risk/correlation/correlation_coefficients.h"

#include <cmath>
#include <numbers>

namespace quel {

double RankToProductMoment(double rank) {
  if (rank == 1.0) return 1.0;
  return 2.0 * std::sin(std::numbers::pi * rank / 6.0);
}

double ProductMomentToRank(double productMoment) {
  if (productMoment == 1.0) return 1.0;
  return 6.0 / std::numbers::pi * std::asin(productMoment / 2.0);
}

}  // namespace quel
