#pragma once
// The arithmetic of the scatter plot's two lines: which iterations lie left
// of the X line, below the Y line and in both (a point on a line counts as
// left of it or below it), the shares of the four quadrants, and the lock
// tables that keep the lower-left quadrant at a share of the iterations.
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace quel {

struct ScatterQuadrants {
  std::vector<int> left;   // x <= X line, ascending iteration order
  std::vector<int> below;  // y <= Y line
  std::vector<int> both;
};

// Percentages of all iterations; upper left = xShare - lowerLeft, lower
// right = yShare - lowerLeft.
struct ScatterShares {
  double xShare = 0;
  double yShare = 0;
  double lowerLeft = 0;
  double upperRight = 0;
  double UpperLeft() const { return xShare - lowerLeft; }
  double LowerRight() const { return yShare - lowerLeft; }
};

// Over the pairs both lists hold.
void ComputeScatterQuadrants(std::span<const double> x, std::span<const double> y, double xLine, double yLine,
                             ScatterQuadrants& sets);
ScatterShares ComputeScatterShares(const ScatterQuadrants& sets, std::size_t iterations);

// The value not exceeded with a probability (0-1) of one item.
using ScatterPercentile = std::function<double(double probability)>;

// A whole percentage 0-100 of one line to the whole percentage of the other
// at which the lower-left quadrant holds (iterations x lock / 100) of them.
struct ScatterLockTables {
  std::map<int, int> xToY;
  std::map<int, int> yToX;
};

// Percentiles of the values in ascending order: equal values share the
// highest percentile of their run (5, 5, 7 -> 66.67, 66.67, 100).
std::vector<double> ScatterRunPercentiles(std::span<const double> sortedValues);

// False (tables unchanged) for a lock outside 1-100.
bool BuildScatterLockTables(std::span<const double> x, std::span<const double> y, double lock,
                            const ScatterPercentile& xPercentile, const ScatterPercentile& yPercentile,
                            ScatterLockTables& tables);

}  // namespace quel
