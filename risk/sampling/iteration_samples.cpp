/*
 * Each iteration's plan draws come first and its calendar draws second, all from one generator.
 * Draw adds a copy of the numbers to what DrawInPlace leaves in the draw state, and the two
 * generator copies in the output mark where the calendar draws begin and end.
 */
#include "risk/sampling/iteration_samples.h"

namespace quel {

RiskIterationSampler::RiskIterationSampler(std::span<CRisk* const> risks, std::span<const int> sameAsDepth,
                                           bool ignoreCorrelation, int calendarDraws, const RiskDrawState& prepared)
    : order_(std::make_shared<const RiskDrawOrder>(risks, ignoreCorrelation, sameAsDepth)), draws_(prepared), inputs_(risks.size()),
      calendarDraws_(calendarDraws) {
  // A state prepared for another list (or not at all) cannot be trusted
  // with strata: every input then draws plain numbers.
  if (draws_.Size() != inputs_) draws_.Prepare(inputs_, false, 0);
}

void RiskIterationSampler::Draw(int iteration, RiskRandomGenerator& generator, IterationSamples& out) {
  const std::span<const double> samples = DrawInPlace(iteration, generator, out);
  out.values.assign(samples.begin(), samples.end());
}

std::span<const double> RiskIterationSampler::DrawInPlace(int iteration, RiskRandomGenerator& generator,
                                                          IterationSamples& out) {
  order_->Draw(draws_, generator);
  out.iteration = iteration;
  // Copied before the loop below passes the calendar numbers, so the copy yields exactly those;
  // taken after it, it would yield the next iteration's.
  out.calendarDraws = generator;
  for (int d = 0; d < calendarDraws_; ++d) generator.NextRandom();
  out.after = generator;
  return draws_.Samples();
}

std::optional<std::uint64_t> RiskIterationSampler::FixedDrawsPerIteration() const {
  if (draws_.IsStratified()) return std::nullopt;
  // With 5 drawing inputs and 2 calendar draws, each iteration takes 7 numbers.
  return static_cast<std::uint64_t>(order_->DrawingCount()) + static_cast<std::uint64_t>(calendarDraws_);
}

}  // namespace quel
