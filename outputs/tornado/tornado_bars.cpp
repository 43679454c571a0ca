/*
 * Tests single values against the filters, then turns the passing values into the counts, order
 * and extremes the chart needs. SelectTornadoBars does not repeat the negative and threshold
 * tests, so its candidates must have been filtered already, and it reorders the caller's span in
 * place.
 */
#include "outputs/tornado/tornado_bars.h"

#include <algorithm>
#include <cmath>

namespace quel {

bool PassesTornadoFilter(const TornadoFilter& filter, double value) {
  if (filter.ignoreNegatives && value < 0) return false;
  return !filter.threshold || std::fabs(value) >= filter.thresholdPercent;
}

TornadoSelection SelectTornadoBars(std::span<TornadoCandidate> candidates, const TornadoFilter& filter) {
  TornadoSelection selection;
  for (const TornadoCandidate& candidate : candidates) selection.total += std::fabs(candidate.value);
  const int count = static_cast<int>(candidates.size());
  selection.shown = count;
  // The edit of "Show top" takes any text: a negative count shows nothing.
  const int top = std::max(filter.topCount, 0);
  if (filter.topOnly && top < count) selection.shown = top;
  // With 250 candidates and a top count of 10, shown is 10 and kept is 110; without the top filter
  // both are 250.
  selection.kept = std::min(count, selection.shown + kTornadoExtraBars);

  const auto longer = [](const TornadoCandidate& a, const TornadoCandidate& b) {
    return std::fabs(a.value) > std::fabs(b.value);
  };
  const auto keptEnd = candidates.begin() + selection.kept;
  std::partial_sort(candidates.begin(), keptEnd, candidates.end(), longer);

  for (auto it = candidates.begin(); it != keptEnd; ++it) {
    selection.maxValue = std::max(selection.maxValue, it->value);
    selection.minValue = std::min(selection.minValue, it->value);
  }
  // The total includes bars that are not kept. Values 60 and -20 give a total of 80, hence
  // extremes of 75 and -25.
  if (filter.normalise && selection.total != 0) {
    selection.maxValue = selection.maxValue / selection.total * 100;
    selection.minValue = selection.minValue / selection.total * 100;
  }
  return selection;
}

}  // namespace quel
