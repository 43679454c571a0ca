#include "risk/correlation/correlation_map_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "risk/risk.h"

namespace quel {

namespace {

// The group the last map read on this thread joined: the members of a
// correlated group are written one after the other, each naming all others.
thread_local std::weak_ptr<const CorrelationGroup> lastGroupRead;

// The same number written the same way: -0 is not 0 here.
bool SameCoefficient(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Pairs that all share one coefficient join the risk to a group of it and
// its partners, the one read last when it has the same members: a plan
// whose rule correlated thousands of tasks reopens as small as it was.
// False (nothing stored) for pairs that are not so.
bool ReadAsGroup(CRisk& risk, const std::vector<std::pair<std::string_view, double>>& pairs) {
  if (pairs.size() < 2) return false;
  const double coefficient = pairs.front().second;
  std::vector<std::string_view> members{risk.m_strKey};
  for (const auto& [key, value] : pairs) {
    if (!SameCoefficient(value, coefficient) || key == risk.m_strKey) return false;
    members.push_back(key);
  }
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  std::shared_ptr<const CorrelationGroup> group = lastGroupRead.lock();
  if (!group || !SameCoefficient(group->coefficient, coefficient) ||
      !std::equal(members.begin(), members.end(), group->keys.begin(), group->keys.end())) {
    auto made = std::make_shared<CorrelationGroup>();
    made->keys.assign(members.begin(), members.end());
    made->coefficient = coefficient;
    group = std::move(made);
    lastGroupRead = group;
  }
  const auto self = std::lower_bound(members.begin(), members.end(), std::string_view(risk.m_strKey));
  risk.m_mapCorrelations.AddGroup(group, static_cast<std::uint32_t>(self - members.begin()));
  return true;
}

}  // namespace

std::string GetCorrelationMapText(const CRisk& risk) {
  std::string text;
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    if (!text.empty()) text += '#';
    text += key;
    text += '#';
    text += FormatDouble(coefficient);
  }
  return text;
}

void SetCorrelationMapText(CRisk& risk, std::string_view text) {
  risk.m_mapCorrelations.clear();
  if (text.empty()) return;
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t hash = text.find('#', start);
    fields.push_back(text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  std::vector<std::pair<std::string_view, double>> pairs;
  for (std::size_t k = 0; k + 1 < fields.size(); k += 2) pairs.emplace_back(fields[k], ParseDoublePrefix(fields[k + 1]));
  if (ReadAsGroup(risk, pairs)) return;
  for (const auto& [key, coefficient] : pairs) risk.m_mapCorrelations.Set(std::string(key), coefficient);
}

}  // namespace quel
