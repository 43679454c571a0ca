/*
 * Maps a probability to its normal score in three parts: a middle one evaluated around 0.5 and two
 * tails that share one formula, the upper one mirrored by sign. Unusable input and the limits 0
 * and 1 are answered first, so neither logarithm is taken of zero.
 */
#include "risk/sampling/inverse_normal.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quel {

namespace {

// The published coefficients; each denominator ends with its constant 1.
constexpr double kCentralNumerator[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                        1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
constexpr double kCentralDenominator[] = {-5.447609879822406e+01, 1.615858368580409e+02,  -1.556989798598866e+02,
                                          6.680131188771972e+01,  -1.328068155288572e+01, 1.0};
constexpr double kTailNumerator[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                     -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
constexpr double kTailDenominator[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                       3.754408661907416e+00, 1.0};

constexpr double kLow = 0.02425;
constexpr double kHigh = 1.0 - kLow;

// c[0] x^(N-1) + ... + c[N-1], by Horner's rule.
template <std::size_t N>
double Polynomial(const double (&coefficients)[N], double x) {
  double value = coefficients[0];
  for (std::size_t i = 1; i < N; ++i) value = value * x + coefficients[i];
  return value;
}

// The lower tail, for q = sqrt(-2 ln p).
double Tail(double q) { return Polynomial(kTailNumerator, q) / Polynomial(kTailDenominator, q); }

}  // namespace

double InverseNormal(double p) {
  // Written as a negation so that a NaN, which fails both comparisons, lands here too.
  if (!(p >= 0.0 && p <= 1.0)) {
    errno = EDOM;
    return 0.0;
  }
  // Here the logarithm would be minus infinity and Tail would divide infinity by infinity.
  if (p == 0.0) {
    errno = ERANGE;
    return -std::numeric_limits<double>::infinity();
  }
  if (p == 1.0) {
    errno = ERANGE;
    return std::numeric_limits<double>::infinity();
  }
  if (p < kLow) return Tail(std::sqrt(-2.0 * std::log(p)));
  // For p = 0.99 the tail is evaluated at 0.01, and its result of about -2.326 becomes +2.326.
  if (p > kHigh) return -Tail(std::sqrt(-2.0 * std::log(1.0 - p)));
  // Only the factor q carries the sign, so p = 0.5 gives 0.
  const double q = p - 0.5;
  const double r = q * q;
  return Polynomial(kCentralNumerator, r) * q / Polynomial(kCentralDenominator, r);
}

}  // namespace quel
