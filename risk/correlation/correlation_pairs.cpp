/*
 * Stores rank coefficients between inputs and reads them back. A pair is written as two keyed
 * entries, one in either partner's map, while a group is built once and handed to its members'
 * maps as one shared object together with the member's index.
 */
#include "risk/correlation/correlation_pairs.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace quel {

void SetCorrelation(CRisk& risk, CRisk& other, double r) {
  const double clamped = std::clamp(r, -1.0, 1.0);
  risk.m_mapCorrelations.Set(other.m_strKey, clamped);
  other.m_mapCorrelations.Set(risk.m_strKey, clamped);
}

bool GetCorrelation(const CRisk& risk, const CRisk& other, double& r) {
  const double* found = risk.m_mapCorrelations.Find(other.m_strKey);
  r = found != nullptr ? *found : 0.0;
  return found != nullptr;
}

void SetGroupCorrelation(std::span<CRisk* const> risks, double r) {
  auto group = std::make_shared<CorrelationGroup>();
  group->coefficient = std::clamp(r, -1.0, 1.0);
  for (const CRisk* risk : risks)
    if (risk != nullptr) group->keys.push_back(risk->m_strKey);
  // Sorting serves both std::unique, which drops only adjacent duplicates, and the binary search
  // below that turns a key into its member index.
  std::sort(group->keys.begin(), group->keys.end());
  group->keys.erase(std::unique(group->keys.begin(), group->keys.end()), group->keys.end());
  // Two inputs with the same key leave one member here, and nothing is stored.
  if (group->keys.size() < 2) return;
  const std::shared_ptr<const CorrelationGroup> shared = std::move(group);
  for (CRisk* risk : risks) {
    if (risk == nullptr) continue;
    const auto place = std::lower_bound(shared->keys.begin(), shared->keys.end(), risk->m_strKey);
    risk->m_mapCorrelations.AddGroup(shared, static_cast<std::uint32_t>(place - shared->keys.begin()));
  }
}

}  // namespace quel
