#pragma once
// A risk input's distribution as the table builders read it, and the range
// Trigen and Lognormal derive from it. Both are worked out from the record
// whenever they are asked for (a drawing of the distribution, a pre-run
// check), so no caller depends on a run having prepared the input.
#include "risk/sampling/distribution_tables.h"

namespace quel {

class CRisk;

// The tolerance, in percent, to which a Trigen range is solved.
inline constexpr double kTrigenTolerance = 0.01;

// The record's parameters and points, its whole-unit rule (task durations),
// its requested bins and the plan's Enhanced tail extensions. The points are
// read in place: the record must outlive the result.
DistributionInput MakeDistributionInput(const CRisk& risk);

// Trigen: the solved triangle, or Min .. Max (not solved) when the search
// does not converge. Lognormal: the values between its tail quantiles, ends
// truncated for task durations; 0 .. 0 (not solved) when the mean or the
// standard deviation is not positive. Other types: 0 .. 0, not solved.
DistributionRange DerivedRange(const CRisk& risk);

}  // namespace quel
