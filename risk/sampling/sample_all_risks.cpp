/*
 * Sorts the risk list once into inputs that draw and inputs that copy, then replays both for an
 * iteration: draws first, copies after.
 */
#include "risk/sampling/sample_all_risks.h"

#include <algorithm>
#include <cstddef>

#include "risk/risk.h"
#include "risk/sampling/risk_draw_state.h"

namespace quel {

RiskDrawOrder::RiskDrawOrder(std::span<CRisk* const> risks, bool ignoreCorrelation,
                             std::span<const int> sameAsDepth) {
  for (std::size_t i = 0; i < risks.size(); ++i) {
    if (risks[i] != nullptr && !risks[i]->m_bPreDrawn) drawing_.push_back(static_cast<std::uint32_t>(i));
  }
  if (ignoreCorrelation) return;
  const std::span<const int> depths = sameAsDepth.first(std::min(risks.size(), sameAsDepth.size()));
  if (depths.empty()) return;
  const int deepest = *std::max_element(depths.begin(), depths.end());
  // Going depth by depth, a followed input has its final number before its follower copies it:
  // with 2 same as 7 and 7 same as 4, (7, 4) comes before (2, 7), and both end with 4's number.
  for (int depth = 1; depth <= deepest; ++depth) {
    for (std::size_t i = 0; i < depths.size(); ++i) {
      const CRisk* risk = risks[i];
      if (risk == nullptr || depths[i] != depth || risk->m_nKind != kRiskKindExistence) continue;
      const int parent = risk->m_nCorrelParent;
      if (parent < 0 || static_cast<std::size_t>(parent) >= risks.size()) continue;
      if (risks[static_cast<std::size_t>(parent)] == nullptr) continue;
      followers_.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(parent));
    }
  }
}

void RiskDrawOrder::Draw(RiskDrawState& draws, RiskRandomGenerator& generator) const {
  draws.DrawInputs(drawing_, generator);
  // A follower in drawing_ has drawn too; overwriting its number rather than skipping the draw
  // leaves every other input's numbers the same with and without correlation.
  for (const auto& [follower, followed] : followers_) draws.SetSample(follower, draws.Sample(followed));
}

void SampleAllRisks(std::span<CRisk* const> risks, RiskDrawState& draws, RiskRandomGenerator& generator,
                    bool ignoreCorrelation, std::span<const int> sameAsDepth) {
  RiskDrawOrder(risks, ignoreCorrelation, sameAsDepth).Draw(draws, generator);
}

}  // namespace quel
