/*
 * Gives the inputs their samples in two passes, independent draws first and copies along "same as"
 * chains second.
 */
#include "risk/engine/sampling/sample_all_risks.h"

#include <algorithm>
#include <cstddef>

namespace quel {

void SampleAllRisks(std::span<CRisk* const> risks, RiskRandomGenerator& generator, bool ignoreCorrelation,
                    std::span<const int> sameAsDepth) {
  // Followers draw too, although their number may be replaced below, so the same draws are made
  // whether or not correlation is ignored.
  for (CRisk* risk : risks) {
    if (risk != nullptr && !risk->m_bPreDrawn) risk->DrawSample(generator);
  }
  if (ignoreCorrelation) return;
  const std::span<const int> depths = sameAsDepth.first(std::min(risks.size(), sameAsDepth.size()));
  if (depths.empty()) return;
  const int deepest = *std::max_element(depths.begin(), depths.end());
  // If A follows B and B follows C, B copies C at depth 1 before A copies B at depth 2.
  for (int depth = 1; depth <= deepest; ++depth) {
    for (std::size_t i = 0; i < depths.size(); ++i) {
      CRisk* risk = risks[i];
      if (risk == nullptr || depths[i] != depth || risk->m_nKind != kRiskKindExistence) continue;
      const int parent = risk->m_nCorrelParent;
      if (parent < 0 || static_cast<std::size_t>(parent) >= risks.size()) continue;
      const CRisk* followed = risks[static_cast<std::size_t>(parent)];
      if (followed != nullptr) risk->SetSample(followed->GetSample());
    }
  }
}

}  // namespace quel
