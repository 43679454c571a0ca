#pragma once
// One iteration's draws, kept apart from the plan they change: the uniform
// number of every risk input (by its position in the plan's risk list) and
// the generator as the iteration's calendar risks find it. The run's sampler
// draws them in the order a run on one thread consumes its generator, so
// whoever applies them, the run itself or a worker beside it, schedules the
// same iteration.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/sample_all_risks.h"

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
// after the other. The sampler owns the run's draw state, so nothing it
// writes lies near what the appliers read.
class RiskIterationSampler {
 public:
  // `risks` and `sameAsDepth` as SampleAllRisks takes them; `calendarDraws`
  // the numbers the calendar risks take per iteration
  // (RiskSampleApplier::CalendarDrawCount); `prepared` the draw state as the
  // run's preparation left it (fresh strata, the last numbers the
  // correlated inputs drew), which the sampler takes a copy of.
  RiskIterationSampler(std::span<CRisk* const> risks, std::span<const int> sameAsDepth, bool ignoreCorrelation,
                       int calendarDraws, const RiskDrawState& prepared);

  // Draws the next iteration: every risk's number, then, past the numbers
  // the calendar risks will take from `out.calendarDraws`, the generator
  // stands where the next iteration begins.
  void Draw(int iteration, RiskRandomGenerator& generator, IterationSamples& out);
  // The same draws, left in the sampler rather than copied into
  // `out.values` (which stays as it was): a worker that applies its draws at
  // once keeps no second copy of every input's number. Valid until the
  // sampler draws again.
  std::span<const double> DrawInPlace(int iteration, RiskRandomGenerator& generator, IterationSamples& out);
  // How many numbers every iteration takes from the generator, when that
  // is fixed: with plain (Monte Carlo) sampling each drawing input takes
  // one and the calendar risks their count, so the generator at any later
  // iteration's start is a jump away (RiskRandomGenerator::Skip) and the
  // iterations may be drawn apart, in any order, with the same numbers.
  // None under Latin hypercube, whose draws take as many numbers as they
  // must reject and depend on the strata the earlier iterations used.
  std::optional<std::uint64_t> FixedDrawsPerIteration() const;

 private:
  // Read only once made: the copies a run's workers draw on share it.
  std::shared_ptr<const RiskDrawOrder> order_;
  RiskDrawState draws_;
  std::size_t inputs_;
  int calendarDraws_;
};

}  // namespace quel
