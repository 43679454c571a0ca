/*
 * Presents keyed entries and shared groups as one sequence of pairs in key order, and edits them
 * so that the latest change of a pair holds. Iteration merges the sorted sources: Settle picks the
 * smallest key and the increment moves every source past it, while Find applies the same
 * precedence directly. Groups are shared between maps and not modified here; what one map erased
 * is recorded in its own references.
 */
#include "risk/correlation/correlation_map.h"

#include <algorithm>

namespace quel {

// at_ gets one slot per group reference and key_ points at a stored key, so the map must not be
// edited while an iterator is in use.
CorrelationMap::const_iterator::const_iterator(const CorrelationMap* map)
    : map_(map), own_(map->own_.begin()), at_(map->groups_.size(), 0) {
  Settle();
}

CorrelationMap::const_iterator& CorrelationMap::const_iterator::operator++() {
  // Every source standing on the current key moves past it.
  if (own_ != map_->own_.end() && own_->first == *key_) ++own_;
  // A key held by several sources is passed in all of them at once, so it is reported a single
  // time.
  for (std::size_t g = 0; g < at_.size(); ++g) {
    const std::vector<std::string>& keys = map_->groups_[g].group->keys;
    if (at_[g] < keys.size() && keys[at_[g]] == *key_) ++at_[g];
  }
  Settle();
  return *this;
}

// Moves each group past the members it does not show, then stands on the
// smallest key of all sources; the keyed entry wins over groups and a later
// group over an earlier one.
void CorrelationMap::const_iterator::Settle() {
  // Stays null when every source is exhausted, which makes the iterator equal to end().
  key_ = nullptr;
  if (own_ != map_->own_.end()) {
    key_ = &own_->first;
    value_ = own_->second;
    source_ = {};
  }
  for (std::size_t g = 0; g < at_.size(); ++g) {
    const GroupRef& ref = map_->groups_[g];
    const std::vector<std::string>& keys = ref.group->keys;
    while (at_[g] < keys.size() && !ref.Shows(at_[g])) ++at_[g];
    if (at_[g] >= keys.size()) continue;
    const std::string& key = keys[at_[g]];
    const bool smaller = key_ == nullptr || key < *key_;
    // A null source_.group means the current pair is a keyed entry, which no group may replace: a
    // keyed 0.3 hides a group's 0.7 for the same partner.
    const bool laterGroup = key_ != nullptr && key == *key_ && source_.group != nullptr;
    if (smaller || laterGroup) {
      key_ = &key;
      value_ = ref.group->coefficient;
      source_ = {ref.group.get(), at_[g], ref.self};
    }
  }
}

std::int64_t CorrelationMap::MemberOf(const CorrelationGroup& group, const std::string& key) {
  const auto found = std::lower_bound(group.keys.begin(), group.keys.end(), key);
  if (found == group.keys.end() || *found != key) return -1;
  return found - group.keys.begin();
}

std::size_t CorrelationMap::size() const {
  std::size_t count = 0;
  for (auto it = begin(); it != end(); ++it) ++count;
  return count;
}

void CorrelationMap::clear() {
  own_.clear();
  groups_.clear();
}

const double* CorrelationMap::Find(const std::string& key) const {
  const auto own = own_.find(key);
  if (own != own_.end()) return &own->second;
  // Newest group first, so the result agrees with what iteration shows.
  for (auto ref = groups_.rbegin(); ref != groups_.rend(); ++ref) {
    const std::int64_t member = MemberOf(*ref->group, key);
    if (member >= 0 && ref->Shows(static_cast<std::uint32_t>(member))) return &ref->group->coefficient;
  }
  return nullptr;
}

// Group references stay as they are and are merely overridden, which is why Erase has to treat
// both kinds.
void CorrelationMap::Set(const std::string& key, double coefficient) { own_[key] = coefficient; }

std::int64_t CorrelationMap::MemberOf(const GroupRef& ref, const std::string& key, const Source& place) {
  const std::vector<std::string>& keys = ref.group->keys;
  // The place is only a hint: the key is compared, and a wrong hint falls back to the search.
  if (ref.group.get() == place.group && place.self < keys.size() && keys[place.self] == key) return place.self;
  return MemberOf(*ref.group, key);
}

bool CorrelationMap::Erase(const std::string& key, const Source& place) {
  bool erased = !own_.empty() && own_.erase(key) != 0;
  for (GroupRef& ref : groups_) {
    const std::int64_t found = MemberOf(ref, key, place);
    if (found < 0 || !ref.Shows(static_cast<std::uint32_t>(found))) continue;
    if (ref.hidden.empty()) ref.hidden.assign(ref.group->keys.size(), false);
    ref.hidden[static_cast<std::size_t>(found)] = true;
    // Counted once per member, as hidden ones are skipped above. The map's own place is not
    // counted, so a group of three shows nobody at 2, where 2 + 1 >= 3 holds below.
    ++ref.hiddenCount;
    erased = true;
  }
  // A reference that shows no member any more goes.
  std::erase_if(groups_, [](const GroupRef& ref) { return ref.hiddenCount + 1 >= ref.group->keys.size(); });
  return erased;
}

void CorrelationMap::AddGroup(std::shared_ptr<const CorrelationGroup> group, std::uint32_t self) {
  if (!group || group->keys.size() < 2 || self >= group->keys.size()) return;
  const std::string& own = group->keys[self];
  // Keyed entries win over groups, so those of the new group's members must go for its coefficient
  // to show.
  std::erase_if(own_, [&](const auto& entry) { return entry.first != own && MemberOf(*group, entry.first) >= 0; });
  // An earlier group all of whose pairs the new one overrides goes.
  std::erase_if(groups_, [&](const GroupRef& ref) {
    for (std::uint32_t m = 0; m < ref.group->keys.size(); ++m) {
      const std::string& key = ref.group->keys[m];
      // With own key A, an old group A, B, C survives a new group A, B, D because only the old one
      // gives C.
      if (ref.Shows(m) && (key == own || MemberOf(*group, key) < 0)) return false;
    }
    return true;
  });
  // The new reference hides nothing, so a pair erased earlier shows again if this group holds it.
  groups_.push_back({std::move(group), self, {}, 0});
}

std::size_t CorrelationMap::GroupHeapBytes() const {
  std::size_t size = groups_.capacity() * sizeof(GroupRef);
  for (const GroupRef& ref : groups_) {
    size += ref.hidden.capacity() / 8;
    std::size_t group = sizeof(CorrelationGroup) + ref.group->keys.capacity() * sizeof(std::string);
    for (const std::string& key : ref.group->keys) group += key.size() > 15 ? key.capacity() + 1 : 0;
    // A group of 60,000 bytes with 1,000 holders counts 60 bytes here.
    size += group / static_cast<std::size_t>(std::max<long>(ref.group.use_count(), 1));
  }
  return size;
}

// Compares the pairs shown, not how they are kept: a keyed 0.5 equals the same pair from a group.
// Keys are compared as text because iterator equality compares addresses.
bool operator==(const CorrelationMap& a, const CorrelationMap& b) {
  auto left = a.begin();
  auto right = b.begin();
  for (; left != a.end() && right != b.end(); ++left, ++right) {
    if ((*left).first != (*right).first || (*left).second != (*right).second) return false;
  }
  return left == a.end() && right == b.end();
}

}  // namespace quel
