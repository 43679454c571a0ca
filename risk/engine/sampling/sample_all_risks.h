#pragma once
// One iteration's draws for every risk input of a plan.
#include <span>

#include "risk/engine/risk.h"
#include "risk/engine/sampling/risk_random.h"

namespace quel {

// Every input of the list (on or not) without pre-drawn numbers draws its
// sample, in list order. Then, unless correlation is ignored, existence
// inputs that are "same as" another input take its sample, by increasing
// depth of their chain (sameAsDepth parallel to the list, 0 for inputs that
// follow nothing), so a whole chain shares the sample of its root. Null
// entries are skipped.
void SampleAllRisks(std::span<CRisk* const> risks, RiskRandomGenerator& generator, bool ignoreCorrelation,
                    std::span<const int> sameAsDepth);

}  // namespace quel
