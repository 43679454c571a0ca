/*
 * Folds each iteration's duration and cost into running sums, tests both new means against the
 * preceding ones, and combines the two verdicts by the chosen method.
 */
#include "risk/run/monte_carlo_convergence.h"

#include <algorithm>

namespace quel {

void RiskConvergence::Update(Measure& measure, int iteration, double mean, double tolerance, int needed) {
  measure.mean = mean;
  const double band = measure.previous * tolerance / 100.0;
  // A negative previous mean makes the band negative: -200 at 0.1 percent gives -0.2, so min and
  // max restore the order, -200.2 to -199.8.
  const double low = std::min(measure.previous - band, measure.previous + band);
  const double high = std::max(measure.previous - band, measure.previous + band);
  if (!measure.converged && iteration >= needed && mean >= low && mean <= high) {
    ++measure.hits;
    measure.most = std::max(measure.most, measure.hits);
    if (measure.hits >= needed) {
      measure.converged = true;
      // With 100 needed, hits start at index 100 at the earliest, the hundredth falls on 199, and
      // this stores 200.
      measure.convergedAt = iteration + 1;
      return;  // the previous mean stays
    }
    measure.previous = mean;
    return;
  }
  // Also reached after convergence: hits restarts, but converged, convergedAt and most keep their
  // values.
  measure.hits = 0;
  measure.previous = mean;
}

void RiskConvergence::AddIteration(int iteration, std::int64_t planDuration, double planCost) {
  // Iterations must arrive from 0 without gaps, as the divisor comes from the index.
  const double n = static_cast<double>(iteration) + 1.0;
  durationSum_ += planDuration;
  costSum_ += planCost;
  Update(measures_[0], iteration, static_cast<double>(durationSum_) / n, options_.tolerance[0], options_.needed[0]);
  Update(measures_[1], iteration, costSum_ / n, options_.tolerance[1], options_.needed[1]);
}

bool RiskConvergence::Holds() const {
  // Convergence latches, so the measures may reach it at different iterations.
  const bool duration = measures_[0].converged;
  const bool cost = measures_[1].converged;
  switch (options_.method) {
    case 0:
      return duration || cost;
    case 1:
      return duration;
    case 2:
      return cost;
    default:
      return duration && cost;
  }
}

int RiskConvergence::GetProgressValue() const {
  const int duration = measures_[0].most;
  const int cost = measures_[1].most;
  switch (options_.method) {
    case 0:
      return std::max(duration, cost);
    case 1:
      return duration;
    case 2:
      return cost;
    default:
      return std::min(duration, cost);
  }
}

}  // namespace quel
