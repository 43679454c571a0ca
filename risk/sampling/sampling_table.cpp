/*
 * Turns counts per bin into running totals and uniform numbers into values. Allocate must come
 * first, then the first `bins` entries are filled and either Cumulate adds them up or, for entries
 * already cumulative, Finish alone sets top and the search flag. Lookup relies on both, so entries
 * changed afterwards need Finish again.
 */
#include "risk/sampling/sampling_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quel {

namespace {

constexpr std::int64_t kSaturation = std::int64_t{1} << 61;

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

std::int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(kSaturation)) return kSaturation;
  if (value <= -static_cast<double>(kSaturation)) return -kSaturation;
  return static_cast<std::int64_t>(value);
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

void WholeUnitLayout(double range, int& bins, double& width, int maxBins) {
  maxBins = std::max(maxBins, 1);
  const double count = std::trunc(std::isnan(range) ? 0.0 : range) + 1.0;
  // A range of -1 or less lands here, for example -3.2, which truncates to -3 and gives a count of
  // -2.
  if (!(count >= 1.0)) {
    bins = 1;
    width = 1.0;
  } else if (count <= static_cast<double>(maxBins)) {
    bins = static_cast<int>(count);
    width = 1.0;
  } else {
    // Too wide for one bin per unit (or not finite): whole-unit bins of a
    // larger width keep the samples whole numbers.
    width = std::isfinite(count) ? std::ceil(count / maxBins) : 1.0;
    // With range 10 and maxBins 4 the count is 11, the width ceil(2.75) = 3 and the bins
    // ceil(3.67) = 4, which reach to 12.
    bins = std::isfinite(count) ? static_cast<int>(std::ceil(count / width)) : maxBins;
    bins = std::clamp(bins, 1, maxBins);
  }
}

int ClampRequestedBins(int requested) { return std::clamp(requested, 1, kMaxRequestedBins); }

void SamplingTable::Allocate(int binCount) {
  bins = std::max(binCount, 1);
  entries.assign(Index(bins) + 1, 0);
  top = 0;
  nonDecreasing = true;
}

void SamplingTable::Clear() {
  // Swapping with a temporary frees the memory, which clear() would keep as capacity.
  std::vector<std::int64_t>().swap(entries);
  bins = 0;
  top = 0;
  width = 0.0;
  start = 0.0;
  wholeUnits = false;
  nonDecreasing = true;
}

void SamplingTable::Cumulate() {
  for (int j = 1; j < bins; ++j) {
    std::int64_t& entry = entries[Index(j)];
    const std::int64_t before = entries[Index(j - 1)];
    entry = std::clamp(entry + before, -kSaturation, kSaturation);
  }
  Finish();
}

void SamplingTable::Finish() {
  top = bins > 0 ? entries[Index(bins - 1)] : 0;
  nonDecreasing = true;
  for (int j = 1; j < bins; ++j) {
    if (entries[Index(j)] < entries[Index(j - 1)]) {
      nonDecreasing = false;
      break;
    }
  }
}

int SamplingTable::FindBinByScan(std::int64_t count) const {
  for (int i = 0; i < bins; ++i) {
    if (entries[Index(i)] >= count) return i;
  }
  return bins;
}

int SamplingTable::FindBin(std::int64_t count) const {
  if (!nonDecreasing) return FindBinByScan(count);
  const auto first = entries.begin();
  return static_cast<int>(std::lower_bound(first, first + bins, count) - first);
}

// Entries 2, 5, 5, 9 with width 1 and start 0: u = 0.5 gives e = 4, bin 1 and 1 + (4 - 2) / 3 =
// 1.67; u = 0.7 gives e = 6, passes the empty bin 2 and yields 3 + (6 - 5) / 4 = 3.25.
double SamplingTable::Lookup(double u) const {
  if (bins <= 0 || top <= 0) return start;
  const std::int64_t e = TruncateToInt64(u * static_cast<double>(top));
  // Entries are whole counts, so asking for at least 1 skips the bins at
  // the front that hold nothing (a duration table zeroes the bins below 0).
  const int i = FindBin(std::max<std::int64_t>(e, 1));
  if (i >= bins) return bins * width + start;
  const double lowerEdge = start + i * width;
  if (wholeUnits) return lowerEdge;
  const std::int64_t before = i > 0 ? entries[Index(i - 1)] : 0;
  const std::int64_t inBin = entries[Index(i)] - before;
  if (inBin == 0) return lowerEdge;
  return lowerEdge + width * static_cast<double>(e - before) / static_cast<double>(inBin);
}

}  // namespace quel
