/*
 * Reduces one task's series and parallel risk factors to a single duration factor and a single
 * cost factor, with optional texts explaining them. CombineTaskFactors does the reduction and
 * builds its texts through AppendFactorItem. ScaleDuration separately applies a factor to a
 * whole-number duration.
 */
#include "modules/risk_factors/factor_combination.h"

#include <charconv>
#include <cmath>

namespace quel::riskfactors {

void AppendFactorItem(std::string& text, double factor, std::string_view description) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, factor * 100.0, std::chars_format::fixed, 1);
  text += " * ";
  text.append(buffer, written.ptr);
  text += "%(";
  text += description;
  text += ')';
}

void CombineTaskFactors(std::span<const AppliedFactor> series, std::span<const AppliedFactor> parallel,
                        bool withTexts, CombinedFactors& out) {
  out.durationText.clear();
  out.costText.clear();
  // Both products start at 1, the neutral factor, so an empty group leaves the cost unchanged.
  double seriesDuration = 1;
  double seriesCost = 1;
  for (const AppliedFactor& factor : series) {
    if (withTexts && factor.applied) {
      if (factor.duration != 1) AppendFactorItem(out.durationText, factor.duration, factor.description);
      if (factor.cost != 1) AppendFactorItem(out.costText, factor.cost, factor.description);
    }
    seriesDuration *= factor.duration;
    seriesCost *= factor.cost;
  }
  // The series' duration text waits in durationText; the parallel group's
  // largest factor gets its item only if it wins.
  double largest = 1;
  const AppliedFactor* largestFactor = nullptr;
  double parallelCost = 1;
  for (std::size_t i = 0; i < parallel.size(); ++i) {
    const AppliedFactor& factor = parallel[i];
    // The first parallel factor replaces the starting 1 even when it is smaller, so a lone 0.8 can
    // shorten the task.
    if (i == 0 || factor.duration > largest) {
      largest = factor.duration;
      if (factor.duration != 1) largestFactor = &factor;
    }
    parallelCost *= factor.cost;
    // The running product, as the explanation has always shown it.
    if (withTexts && parallelCost != 1) AppendFactorItem(out.costText, parallelCost, factor.description);
  }
  const bool hasSeries = !series.empty();
  const bool hasParallel = !parallel.empty();
  // Series 1.2 and 0.95 give 1.14, so a parallel 1.3 wins and a parallel 1.1 loses. The second
  // condition covers a task with no parallel factors, where a series result of 0.9 must stand
  // although it is below the initial 1.
  if ((hasSeries && largest <= seriesDuration) || (!hasParallel && largest >= seriesDuration)) {
    out.duration = seriesDuration;
  } else {
    out.duration = largest;
    if (withTexts) {
      out.durationText.clear();
      if (largestFactor != nullptr) AppendFactorItem(out.durationText, largestFactor->duration, largestFactor->description);
    }
  }
  out.cost = seriesCost * parallelCost;
}

std::int32_t ScaleDuration(std::int32_t duration, double factor) {
  const double scaled = std::nearbyint(static_cast<double>(duration) * factor);
  // A result that is not finite or lies beyond two billion leaves the duration unscaled, which
  // keeps the cast within 32 bits.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 2.0e9) return duration;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace quel::riskfactors
