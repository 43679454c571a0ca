#pragma once
// The cumulative table through which a distribution turns a uniform number
// into a value. Bin i covers values from start + i * width; entry i is the
// table's count up to and including bin i, so entries never decrease for a
// sound distribution, and `top` (entry bins - 1) is the whole. The absolute
// scale does not matter: a lookup works relative to top.
//
// Tables are built once per run; a lookup allocates nothing and, for a
// non-decreasing table, is a binary search.
#include <cstdint>
#include <vector>

namespace quel {

// The largest number of bins a run asks of a table ("NumHitsBins" has no
// limit of its own).
inline constexpr int kMaxRequestedBins = 100000;
// The most bins a whole-unit table gets; wider ranges use bins of several
// whole units (each of 8 bytes, so a table stays below 32 MB).
inline constexpr int kMaxWholeUnitBins = 1 << 22;

// Truncation toward zero as a C cast does it, but a value beyond the range
// saturates (at +-2^61, so that two entries always add without overflow) and
// NaN gives 0: garbage parameters give a useless table, never undefined
// behaviour.
std::int64_t TruncateToInt64(double value);
int TruncateToInt(double value);

struct SamplingTable {
  std::vector<std::int64_t> entries;  // bins + 1 entries
  int bins = 0;
  std::int64_t top = 0;
  double width = 0.0;
  double start = 0.0;
  // Task duration inputs give the lower edge of the chosen bin; other inputs
  // interpolate inside the bin.
  bool wholeUnits = false;
  // Set by Finish: whether the first `bins` entries never decrease (then
  // the lookup may search by halving with the same result as a scan).
  bool nonDecreasing = true;

  // bins + 1 zero entries; bins of at least 1.
  void Allocate(int binCount);
  // Releases the entries; a lookup then gives start.
  void Clear();
  // entry j += entry j - 1 for j = 1 .. bins - 1 (saturating), then Finish.
  void Cumulate();
  // top := entry bins - 1 and the non-decreasing test.
  void Finish();

  // The value for a uniform number u in [0, 1]: with e the integer part of
  // u * top, the first bin whose entry is at least e; a bin that holds
  // nothing (equal to the entry before it) is never chosen, even for e = 0.
  // No such bin (a broken table): the end of the table, bins * width + start.
  // A table with nothing in it gives start.
  double Lookup(double u) const;
  // The bin Lookup chooses for a count, found by scanning (the reference
  // the halving search must agree with); bins when none.
  int FindBinByScan(std::int64_t count) const;
  int FindBin(std::int64_t count) const;
};

// Layout of a whole-unit table over a range of values: the integer part of
// the range + 1 bins of width 1, at least one; when that is more than
// maxBins, fewer bins of a larger whole width.
void WholeUnitLayout(double range, int& bins, double& width, int maxBins = kMaxWholeUnitBins);
// Requested bins brought into 1 .. kMaxRequestedBins.
int ClampRequestedBins(int requested);

}  // namespace quel
