#pragma once
// The convergence rule of a Monte Carlo run. After every iteration the
// running means of the plan duration and of the plan cost are compared with
// their previous values: a mean within the tolerance (a percentage of the
// previous mean, both bounds inclusive) is a hit, anything else ends the run
// of hits. A measure converges when its run of consecutive hits reaches the
// needed count; hits are only counted from the iteration index equal to
// that count on.
#include <cstdint>

namespace quel {

struct RiskConvergenceOptions {
  double tolerance[2] = {0.1, 0.1};  // m_dRiskConvergenceTol: duration, cost (percent)
  int needed[2] = {100, 100};        // m_nRiskConvergenceIncs
  // m_nConvergeMethod: 0 either measure, 1 plan duration, 2 plan cost, 3 both.
  int method = 3;
};

class RiskConvergence {
 public:
  static constexpr int kDuration = 0;
  static constexpr int kCost = 1;

  explicit RiskConvergence(const RiskConvergenceOptions& options) : options_(options) {}

  // Adds iteration i (from 0): its plan duration in sub-units and plan cost.
  void AddIteration(int iteration, std::int64_t planDuration, double planCost);

  bool IsConverged(int measure) const { return measures_[Slot(measure)].converged; }
  // Iteration number (from 1) at which the measure converged; 0 if not.
  int GetConvergedAt(int measure) const { return measures_[Slot(measure)].convergedAt; }
  // The rule of the options' method holds.
  bool Holds() const;
  // The hits value the progress window shows: by method the larger, the
  // duration's, the cost's or the smaller of the two longest runs so far.
  int GetProgressValue() const;
  double GetMean(int measure) const { return measures_[Slot(measure)].mean; }

 private:
  struct Measure {
    double mean = 0.0;
    double previous = 0.0;
    int hits = 0;
    int most = 0;
    bool converged = false;
    int convergedAt = 0;
  };
  static int Slot(int measure) { return measure == kCost ? 1 : 0; }
  void Update(Measure& measure, int iteration, double mean, double tolerance, int needed);

  RiskConvergenceOptions options_;
  std::int64_t durationSum_ = 0;
  double costSum_ = 0.0;
  Measure measures_[2];
};

}  // namespace quel
