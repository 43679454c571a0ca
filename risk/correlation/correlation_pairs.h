#pragma once
// The correlation pairs of risk inputs: each input keeps, under its
// partners' keys, the rank coefficient it shares with them, and both
// partners hold the pair.
#include <span>

#include "risk/risk.h"

namespace quel {

// Clamps r to [-1, 1] and stores it in both maps: under the other's key in
// this map and under this key in the other's map.
void SetCorrelation(CRisk& risk, CRisk& other, double r);
// r := 0; false when this map holds no entry under the other's key,
// otherwise r := the stored coefficient.
bool GetCorrelation(const CRisk& risk, const CRisk& other, double& r);
// Correlates every two of the inputs with r clamped to [-1, 1], as
// SetCorrelation on each pair would, keeping the pairs as one shared group.
void SetGroupCorrelation(std::span<CRisk* const> risks, double r);

}  // namespace quel
