#include "risk/correlation/correlation_partner_positions.h"

namespace quel {

namespace {

constexpr int kNotLookedUp = -2;

}  // namespace

int CorrelationPartnerPositions::Position(const CorrelationMap::const_iterator& entry) {
  const CorrelationMap::Source source = entry.GetSource();
  if (source.group == nullptr) return lookup_((*entry).first);
  if (source.group != lastGroup_) {
    std::vector<int>& positions = groups_[source.group];
    if (positions.empty()) positions.assign(source.group->keys.size(), kNotLookedUp);
    lastGroup_ = source.group;
    lastPositions_ = &positions;
  }
  int& position = (*lastPositions_)[source.member];
  if (position == kNotLookedUp) position = lookup_((*entry).first);
  return position;
}

}  // namespace quel
