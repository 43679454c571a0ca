#include "outputs/scatter/scatter_quadrants.h"

#include <algorithm>

namespace quel {
namespace {

struct ScatterLockPoint {
  double key = 0;    // the value the list is ordered by
  double other = 0;  // the other item's value, by which points leave
  double percentile = 0;
};

// The lock list of one item: points ordered by `keys`, each with the
// percentile of its key.
std::vector<ScatterLockPoint> MakeScatterLockList(std::span<const double> keys, std::span<const double> others) {
  std::vector<ScatterLockPoint> list(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) list[i] = {keys[i], others[i], 0};
  std::stable_sort(list.begin(), list.end(),
                   [](const ScatterLockPoint& a, const ScatterLockPoint& b) { return a.key < b.key; });
  std::vector<double> sorted(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) sorted[i] = list[i].key;
  const std::vector<double> percentiles = ScatterRunPercentiles(sorted);
  for (std::size_t i = 0; i < list.size(); ++i) list[i].percentile = percentiles[i];
  return list;
}

// For l = 100 down to 0: the points whose other value lies above the other
// item's value at l leave (one pass per step, the list only shrinks), and
// the entry is the percentile of the h-th remaining point.
void FillScatterLockTable(std::vector<ScatterLockPoint> list, std::size_t h, const ScatterPercentile& percentile,
                          std::map<int, int>& table) {
  for (double l = 100; l >= 0; l -= 1) {
    const double v = percentile(l / 100);
    list.erase(std::remove_if(list.begin(), list.end(), [v](const ScatterLockPoint& p) { return p.other > v; }),
               list.end());
    const double m = list.size() > h && h >= 2 ? list[h - 1].percentile : 100.0;
    table[static_cast<int>(l)] = static_cast<int>(m);
  }
}

}  // namespace

void ComputeScatterQuadrants(std::span<const double> x, std::span<const double> y, double xLine, double yLine,
                             ScatterQuadrants& sets) {
  sets.left.clear();
  sets.below.clear();
  sets.both.clear();
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool left = xLine >= x[i];
    const bool below = yLine >= y[i];
    if (left) sets.left.push_back(static_cast<int>(i));
    if (below) sets.below.push_back(static_cast<int>(i));
    if (left && below) sets.both.push_back(static_cast<int>(i));
  }
}

ScatterShares ComputeScatterShares(const ScatterQuadrants& sets, std::size_t iterations) {
  ScatterShares shares;
  if (iterations == 0) return shares;
  const double n = static_cast<double>(iterations);
  shares.xShare = 100.0 * static_cast<double>(sets.left.size()) / n;
  shares.yShare = 100.0 * static_cast<double>(sets.below.size()) / n;
  shares.lowerLeft = 100.0 * static_cast<double>(sets.both.size()) / n;
  shares.upperRight = 100.0 - shares.xShare - (shares.yShare - shares.lowerLeft);
  return shares;
}

std::vector<double> ScatterRunPercentiles(std::span<const double> sortedValues) {
  const std::size_t n = sortedValues.size();
  std::vector<double> percentiles(n);
  for (std::size_t k = n; k-- > 0;) {
    if (k + 1 < n && sortedValues[k] == sortedValues[k + 1])
      percentiles[k] = percentiles[k + 1];
    else
      percentiles[k] = static_cast<double>(k + 1) / static_cast<double>(n) * 100.0;
  }
  return percentiles;
}

bool BuildScatterLockTables(std::span<const double> x, std::span<const double> y, double lock,
                            const ScatterPercentile& xPercentile, const ScatterPercentile& yPercentile,
                            ScatterLockTables& tables) {
  if (lock < 1 || lock > 100) return false;
  const std::size_t n = std::min(x.size(), y.size());
  x = x.first(n);
  y = y.first(n);
  const auto h = static_cast<std::size_t>(static_cast<long long>(static_cast<double>(n) * lock) / 100);
  // X to Y walks the list ordered by y, dropping points right of the X line.
  FillScatterLockTable(MakeScatterLockList(y, x), h, xPercentile, tables.xToY);
  FillScatterLockTable(MakeScatterLockList(x, y), h, yPercentile, tables.yToX);
  return true;
}

}  // namespace quel
