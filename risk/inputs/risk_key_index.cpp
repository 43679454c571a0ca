/*
 * Finds a risk's position by key through a map that is built on demand and then kept up to date by
 * appends and key changes. One mutex guards the map, the set of dropped keys and the current flag;
 * Build takes no lock itself and relies on Find holding it.
 */
#include "risk/inputs/risk_key_index.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "risk/risk.h"

namespace quel {

void RiskKeyIndex::Build(std::span<const std::unique_ptr<CRisk>> risks) {
  first_.clear();
  unplaced_.clear();
  first_.reserve(risks.size());
  // emplace leaves an existing key alone, so the lowest position wins. Empty slots are skipped but
  // still count as positions.
  for (std::size_t i = 0; i < risks.size(); ++i)
    if (risks[i] != nullptr) first_.emplace(risks[i]->m_strKey, static_cast<int>(i));
  current_ = true;
  ++builds_;
}

int RiskKeyIndex::Find(std::span<const std::unique_ptr<CRisk>> risks, std::string_view key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!current_) Build(risks);
  const auto hit = first_.find(key);
  if (hit != first_.end()) {
    const auto at = static_cast<std::size_t>(hit->second);
    if (at < risks.size() && risks[at] != nullptr && risks[at]->m_strKey == key) return hit->second;
  } else if (!unplaced_.contains(key)) {
    return -1;
  }
  Build(risks);
  const auto again = first_.find(key);
  return again == first_.end() ? -1 : again->second;
}

void RiskKeyIndex::Invalidate() {
  const std::lock_guard<std::mutex> lock(mutex_);
  current_ = false;
  first_.clear();
}

void RiskKeyIndex::Appended(const CRisk& risk, int position) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // An earlier risk may hold this dropped key, so recording the appended position could hide it;
  // the next Find builds anew instead.
  if (current_ && unplaced_.contains(risk.m_strKey)) current_ = false;
  if (current_) first_.emplace(risk.m_strKey, position);
}

void RiskKeyIndex::KeyChanging(std::string_view oldKey, std::string_view key, int position) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!current_ || oldKey == key) return;
  // If risks 0 and 3 share a key and risk 0 changes, the entry goes and the next search for that
  // key rebuilds and finds 3.
  if (const auto old = first_.find(oldKey); old != first_.end() && old->second == position) {
    // A later risk may share the old key: the index no longer knows where.
    first_.erase(old);
    unplaced_.emplace(oldKey);
  }
  if (unplaced_.contains(key)) {
    current_ = false;
    return;
  }
  const auto held = first_.find(key);
  if (held == first_.end()) first_.emplace(std::string(key), position);
  else held->second = std::min(held->second, position);
}

}  // namespace quel
