#pragma once
// Textbook formulas of the distributions the risk tables stand for, written
// independently of the code under test: moments and quantiles.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <functional>
#include <utility>
#include <vector>

namespace quel {

namespace closed_forms {

struct Moments {
  double mean = 0.0;
  double sd = 0.0;
};

// Solves F(x) = p for a non-decreasing F on [lo, hi] by halving.
inline double Invert(const std::function<double(double)>& cdf, double p, double lo, double hi) {
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    (cdf(mid) < p ? lo : hi) = mid;
  }
  return (lo + hi) / 2.0;
}

// Triangle (a, c, b).
inline Moments TriangleMoments(double a, double c, double b) {
  return {(a + b + c) / 3.0, std::sqrt((a * a + b * b + c * c - a * b - a * c - b * c) / 18.0)};
}
inline double TriangleQuantile(double a, double c, double b, double p) {
  if (p < (c - a) / (b - a)) return a + std::sqrt(p * (b - a) * (c - a));
  return b - std::sqrt((1.0 - p) * (b - a) * (b - c));
}

// A distribution function that runs straight between knots (x, F).
struct PiecewiseLinear {
  std::vector<std::pair<double, double>> knots;

  Moments GetMoments() const {
    double mean = 0.0;
    double square = 0.0;
    for (std::size_t k = 1; k < knots.size(); ++k) {
      const auto [a, fa] = knots[k - 1];
      const auto [b, fb] = knots[k];
      const double mass = fb - fa;  // uniform on [a, b]
      mean += mass * (a + b) / 2.0;
      square += mass * (a * a + a * b + b * b) / 3.0;
    }
    return {mean, std::sqrt(square - mean * mean)};
  }
  double Quantile(double p) const {
    for (std::size_t k = 1; k < knots.size(); ++k) {
      const auto [a, fa] = knots[k - 1];
      const auto [b, fb] = knots[k];
      if (p <= fb && fb > fa) return a + (b - a) * (p - fa) / (fb - fa);
    }
    return knots.back().first;
  }
};

inline double StandardNormalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
inline double StandardNormalDensity(double z) { return std::exp(-z * z / 2.0) / std::sqrt(2.0 * std::numbers::pi); }

// Normal (mu, sigma) cut at mu +- k sigma.
inline Moments TruncatedNormalMoments(double mu, double sigma, double k) {
  const double mass = StandardNormalCdf(k) - StandardNormalCdf(-k);
  return {mu, sigma * std::sqrt(1.0 - 2.0 * k * StandardNormalDensity(k) / mass)};
}
inline double TruncatedNormalQuantile(double mu, double sigma, double k, double p) {
  const double lo = StandardNormalCdf(-k);
  const double mass = StandardNormalCdf(k) - lo;
  return mu + sigma * Invert(StandardNormalCdf, lo + p * mass, -k, k);
}

// Beta (alpha, beta) stretched over [lo, hi].
inline Moments BetaMoments(double alpha, double beta, double lo, double hi) {
  const double s = alpha + beta;
  return {lo + (hi - lo) * alpha / s, (hi - lo) * std::sqrt(alpha * beta / (s * s * (s + 1.0)))};
}
inline double BetaQuantile(double alpha, double beta, double lo, double hi, double p) {
  // The distribution function by Simpson's rule on the density (alpha, beta >= 1).
  const int steps = 20000;
  std::vector<double> cdf(steps + 1, 0.0);
  const auto density = [&](double x) { return std::pow(x, alpha - 1.0) * std::pow(1.0 - x, beta - 1.0); };
  const double h = 1.0 / steps;
  for (int i = 1; i <= steps; ++i) {
    const double x0 = (i - 1) * h;
    cdf[static_cast<std::size_t>(i)] =
        cdf[static_cast<std::size_t>(i - 1)] + h / 6.0 * (density(x0) + 4.0 * density(x0 + h / 2.0) + density(x0 + h));
  }
  const double total = cdf.back();
  const auto at = [&](double x) {
    const double pos = std::clamp(x, 0.0, 1.0) * steps;
    const auto i = static_cast<std::size_t>(std::min(pos, steps - 1.0));
    return (cdf[i] + (cdf[i + 1] - cdf[i]) * (pos - static_cast<double>(i))) / total;
  };
  return lo + (hi - lo) * Invert(at, p, 0.0, 1.0);
}

// Lognormal with the given mean and standard deviation of its values.
struct Lognormal {
  double mu;
  double sigma;
  Lognormal(double mean, double sd)
      : mu(std::log(mean * mean / std::sqrt(mean * mean + sd * sd))),
        sigma(std::sqrt(std::log(1.0 + sd * sd / (mean * mean)))) {}
  double Quantile(double p) const { return std::exp(mu + sigma * Invert(StandardNormalCdf, p, -10.0, 10.0)); }
};

}  // namespace closed_forms

}  // namespace quel
