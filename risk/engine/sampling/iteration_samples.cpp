/*
 * Fills one iteration's record from the run's generator, risk samples first and calendar numbers
 * after them, and leaves the generator at the start of the next iteration.
 */
#include "risk/engine/sampling/iteration_samples.h"

#include "risk/engine/sampling/sample_all_risks.h"

namespace quel {

RiskIterationSampler::RiskIterationSampler(std::span<CRisk* const> risks, std::span<const int> sameAsDepth,
                                           bool ignoreCorrelation, int calendarDraws)
    : risks_(risks), sameAsDepth_(sameAsDepth), ignoreCorrelation_(ignoreCorrelation), calendarDraws_(calendarDraws) {}

void RiskIterationSampler::Draw(int iteration, RiskRandomGenerator& generator, IterationSamples& out) const {
  SampleAllRisks(risks_, generator, ignoreCorrelation_, sameAsDepth_);
  out.iteration = iteration;
  out.values.resize(risks_.size());
  for (std::size_t r = 0; r < risks_.size(); ++r) out.values[r] = risks_[r] != nullptr ? risks_[r]->GetSample() : 0.0;
  out.calendarDraws = generator;
  // The copy has to be taken before this loop: with calendarDraws_ at 2, the run's generator skips
  // two numbers that the copy will still yield.
  for (int d = 0; d < calendarDraws_; ++d) generator.NextRandom();
  out.after = generator;
}

}  // namespace quel
