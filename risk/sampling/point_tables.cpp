// Tables of the distributions given by points: General (a density through
// the points), Cumulative (a distribution function through the points) and
// Discrete (no table: the points are walked).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "risk/sampling/distribution_tables.h"

namespace quel {

namespace {

constexpr std::int64_t kFullScale = 2147483647;

std::int64_t& Entry(SamplingTable& table, int j) { return table.entries[static_cast<std::size_t>(j)]; }

// (Min, first level), the points in list order, (Max, last level).
std::vector<CRiskPoints> Vertices(const DistributionInput& input, double firstLevel, double lastLevel) {
  std::vector<CRiskPoints> vertices;
  vertices.reserve(input.points.size() + 2);
  vertices.emplace_back(input.Param(kRiskParamMin), firstLevel);
  vertices.insert(vertices.end(), input.points.begin(), input.points.end());
  vertices.emplace_back(input.Param(kRiskParamMax), lastLevel);
  return vertices;
}

// Walks the straight segments between consecutive vertices and writes the
// level of the segment (times scale) at x_j = start + (j + offset) * width,
// taking each x in turn while it is not past the segment's end; a segment
// whose ends share a value writes 0. Entries past index bins are not
// written. Returns the number of positions taken.
int WalkSegments(const std::vector<CRiskPoints>& vertices, int offset, double scale, SamplingTable& table) {
  int j = 0;
  for (std::size_t k = 1; k < vertices.size() && j <= table.bins; ++k) {
    const CRiskPoints& a = vertices[k - 1];
    const CRiskPoints& b = vertices[k];
    double slope = 0.0;
    double intercept = 0.0;
    if (b.m_dValue != a.m_dValue) {
      slope = (b.m_dPercent - a.m_dPercent) / (b.m_dValue - a.m_dValue);
      intercept = a.m_dPercent - slope * a.m_dValue;
    }
    // Stopping once the table is full also ends the walk when the width is
    // 0 or negative, where x would never pass the segment.
    for (double x = table.start + (j + offset) * table.width; b.m_dValue >= x && j <= table.bins;
         x = table.start + (j + offset) * table.width) {
      Entry(table, j) = TruncateToInt64((slope * x + intercept) * scale);
      ++j;
    }
  }
  return j;
}

// Layout shared by General and Cumulative: the requested bins over Max - Min,
// or for durations whole periods over Max - Min + 1.
void PointTableLayout(const DistributionInput& input, SamplingTable& table, double& range) {
  range = input.Param(kRiskParamMax) - input.Param(kRiskParamMin);
  int bins = 0;
  if (input.wholeUnits) {
    double unused = 0.0;
    WholeUnitLayout(range, bins, unused);
    range += 1.0;
  } else {
    bins = ClampRequestedBins(input.requestedBins);
  }
  table.Allocate(bins);
  table.start = input.Param(kRiskParamMin);
  table.width = range / table.bins;
  table.wholeUnits = input.wholeUnits;
}

}  // namespace

bool BuildGeneralTable(const DistributionInput& input, SamplingTable& table) {
  double range = 0.0;
  PointTableLayout(input, table, range);
  if (input.points.empty()) {
    for (int j = 0; j < table.bins; ++j) Entry(table, j) = 1;
    table.Finish();
    return false;
  }
  double highest = input.points.front().m_dPercent;
  for (const CRiskPoints& point : input.points) highest = std::max(highest, point.m_dPercent);
  const double scale = highest > 0.0 ? static_cast<double>(kFullScale) / (table.bins * highest) : 0.0;
  WalkSegments(Vertices(input, 0.0, 0.0), 0, scale, table);
  table.Cumulate();
  return true;
}

bool BuildCumulativeTable(const DistributionInput& input, SamplingTable& table) {
  double range = 0.0;
  PointTableLayout(input, table, range);
  const std::int64_t scale = kFullScale / (std::int64_t{table.bins} * 100);
  // Entry j is the share at or below the value the lookup gives for it: the
  // lower edge of bin j for durations (which give that edge), the upper edge
  // otherwise (the lookup interpolates up to there). So the entered
  // percentages hold exactly and the table's top is 100 %.
  const int offset = input.wholeUnits ? 0 : 1;
  const int taken = WalkSegments(Vertices(input, 0.0, 100.0), offset, static_cast<double>(scale), table);
  // Positions past Max (rounding of the last edge) are all below it.
  for (int j = taken; j < table.bins; ++j) Entry(table, j) = 100 * scale;
  table.Finish();
  return true;
}

double DiscreteWidth(std::span<const CRiskPoints> points) {
  double sum = 0.0;
  for (const CRiskPoints& point : points) sum += point.m_dPercent;
  return sum > 0.0 ? 1.0 / sum : 0.0;
}

double DiscreteLookup(std::span<const CRiskPoints> points, double width, double u) {
  if (points.empty()) return 0.0;
  double running = 0.0;
  for (const CRiskPoints& point : points) {
    running += point.m_dPercent * width;
    if (u <= running) return point.m_dValue;
  }
  return points.back().m_dValue;
}

}  // namespace quel
