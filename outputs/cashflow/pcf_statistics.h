#pragma once
// The arithmetic of the probabilistic cash-flow window: the percentile
// list, the per-period statistics over iterations, running sums, which
// display periods a collection period can be shown in, regrouping into
// display periods and the period tables.
//
// Per-iteration values are laid out period by period: the value of
// iteration i in period j is at j * N + i.
#include <functional>
#include <string_view>
#include <vector>

namespace quel {

// Percentages 0..100 from a comma-separated text, fraction dropped, sorted
// ascending; an empty or non-numeric entry counts as 0, entries outside
// 0..100 are dropped. An empty text gives an empty list.
std::vector<int> ParsePercentileList(std::string_view text);

// The sorted index a percentile takes among n values.
inline int PercentileIndex(int percentile, int n) { return percentile * (n - 1) / 100; }

// One table of (percentiles + 1) rows by `periods` columns: row 0 the mean,
// row k the k-th percentile (of 100 - p when `reverse`). Empty when there
// are no iterations or no periods (no probabilistic data).
struct PcfStatistics {
  int periods = 0;
  std::vector<std::vector<double>> rows;
  bool Empty() const { return rows.empty(); }
  double Mean(int period) const { return rows[0][static_cast<std::size_t>(period)]; }
  double Percentile(int k, int period) const { return rows[static_cast<std::size_t>(k) + 1][static_cast<std::size_t>(period)]; }
};
PcfStatistics ComputePcfStatistics(const std::vector<double>& values, int iterations, int periods,
                                   const std::vector<int>& percentiles, bool reverse);

// Each iteration's running sums along the periods, in place.
void AccumulateIterations(std::vector<double>& values, int iterations, int periods);

// Whether every period of the display type is a whole number of
// collection periods.
bool IsPeriodCompatible(int collectionPeriod, int displayPeriod);

// Replaces the values of `periods` collection periods by their sums per
// display period (displayOf[j] the display period of collection period j);
// returns the number of display periods that received data.
int AggregateToDisplayPeriods(std::vector<double>& values, int iterations, int periods,
                              const std::vector<int>& displayOf);

// The window's period tables.
struct PcfPeriodTables {
  int collectionCount = 0;             // M
  int displayCount = 0;                // display periods of all collection periods
  int dataDisplayCount = 0;            // display periods of the data count
  std::vector<int> collectionBounds;   // M + 1 boundaries
  std::vector<int> displayBounds;      // displayCount + 1 boundaries
  std::vector<int> displayOf;          // display period of each collection period
  std::vector<int> discountOf;         // discount period of each collection period
  int shortestPeriod = 0;
};
// boundary(n, type): start of the n-th period of the type from the start.
using PcfBoundary = std::function<int(int n, int periodType)>;
// False (tables empty) when there are no collection periods (M <= 0).
bool BuildPcfPeriodTables(int collectionCount, int dataCount, int collectionType, int displayType,
                          int discountType, const PcfBoundary& boundary, PcfPeriodTables& tables);

// A deterministic series by collection period grouped into display periods.
struct PcfSeriesDisplay {
  std::vector<double> perPeriod;
  std::vector<double> cumulative;
};
PcfSeriesDisplay GroupSeriesToDisplay(const std::vector<double>& perPeriod, const std::vector<double>& cumulative,
                                      const std::vector<int>& displayOf);

// Running sums of a series.
std::vector<double> CumulativeOf(const std::vector<double>& perPeriod);

}  // namespace quel
