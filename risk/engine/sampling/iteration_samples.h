#pragma once
// One iteration's draws, kept apart from the plan they change: the uniform
// number of every risk input (by its position in the plan's risk list) and
// the generator as the iteration's calendar risks find it. The run's sampler
// draws them in the order a run on one thread consumes its generator, so
// whoever applies them, the run itself or a worker beside it, schedules the
// same iteration.
#include <span>
#include <vector>

#include "risk/engine/sampling/risk_random.h"

namespace quel {

class CRisk;

struct IterationSamples {
  int iteration = 0;
  std::vector<double> values;
  RiskRandomGenerator calendarDraws;
  // The run's generator after this iteration's draws: where a run that
  // ends after this iteration leaves it.
  RiskRandomGenerator after;
};

// Draws the iterations' numbers from the run's generator, one iteration
// after the other.
class RiskIterationSampler {
 public:
  // `risks` and `sameAsDepth` as SampleAllRisks takes them (their samples
  // are the sampler's scratch); `calendarDraws` the numbers the calendar
  // risks take per iteration (RiskSampleApplier::CalendarDrawCount).
  RiskIterationSampler(std::span<CRisk* const> risks, std::span<const int> sameAsDepth, bool ignoreCorrelation,
                       int calendarDraws);

  // Draws the next iteration: every risk's number, then, past the numbers
  // the calendar risks will take from `out.calendarDraws`, the generator
  // stands where the next iteration begins.
  void Draw(int iteration, RiskRandomGenerator& generator, IterationSamples& out) const;

 private:
  std::span<CRisk* const> risks_;
  std::span<const int> sameAsDepth_;
  bool ignoreCorrelation_;
  int calendarDraws_;
};

}  // namespace quel
