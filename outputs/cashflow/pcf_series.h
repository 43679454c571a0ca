#pragma once
// The seven deterministic and earned-value series of the cash-flow window,
// per collection period, with their earned-value measures.
#include <array>
#include <functional>
#include <vector>

namespace quel {

class ICashFlowFilter;
class IPcfPlan;

inline constexpr int kPcfSeriesCount = 7;
enum PcfSeries : int { kPcfScheduled, kPcfEarly, kPcfLate, kPcfActual, kPcfPlanned, kPcfEarned, kPcfEstimated };

struct PcfSeriesValues {
  std::vector<double> perPeriod;
  std::vector<double> cumulative;
  int finish = 0;
};

struct PcfEarnedValue {
  double acwp = 0.0, bcwp = 0.0, bcws = 0.0, bac = 0.0;
  double cpi = 0.0, eac = 0.0, spi = 0.0;
  int plannedStart = 0, plannedDuration = 0;
  bool estimated = false;
  int estimatedFinish = 0;
};

struct PcfSeriesInput {
  int collectionPeriod = 0;
  int start = 0;
  int resource = -1;
  const ICashFlowFilter* filter = nullptr;
  // Discounts a per-period series in place (as one iteration of the data).
  std::function<void(std::vector<double>&)> discount;
};

struct PcfSeriesSet {
  std::array<PcfSeriesValues, kPcfSeriesCount> series;
  PcfEarnedValue ev;
};

// Builds the series. The early and late series move every task's nudge
// date and analyse the plan; the nudge dates are put back and the plan
// analysed again on every path, also when an exception leaves.
PcfSeriesSet BuildPcfSeries(IPcfPlan& plan, const PcfSeriesInput& input);

// The earned-value ratios without dividing by zero: CPI 0 when ACWP is 0,
// EAC = BAC when CPI is 0, SPI 0 when BCWS is 0.
void ComputeEarnedValueRatios(PcfEarnedValue& ev);

// Adds the source over [s0, s1] onto the target periods [t0, t1],
// stretched linearly; the target grows as needed.
void SpreadPcfSeries(const std::vector<double>& source, double s0, double s1, std::vector<double>& target, double t0,
                     double t1);
// The sum of a per-period series over a fractional range of periods.
double SumPcfSeriesRange(const std::vector<double>& series, double x0, double x1);

}  // namespace quel
