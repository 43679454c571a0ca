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
    // A kept cache may meet a new group where a freed one stood.
    if (positions.size() != source.group->keys.size()) positions.assign(source.group->keys.size(), kNotLookedUp);
    lastGroup_ = source.group;
    lastPositions_ = &positions;
  }
  int& position = (*lastPositions_)[source.member];
  // Where positions are confirmed, a miss is not trusted either: it may be
  // another group's.
  if (position == kNotLookedUp || (confirm_ && (position < 0 || !confirm_(position, (*entry).first))))
    position = lookup_((*entry).first);
  return position;
}

}  // namespace quel
