#pragma once
// CorrelationMap: the rank coefficients one risk input shares with its
// partners, keyed by the partners' keys and read in key order.
//
// Pairs given one by one are kept as keyed entries. A set of inputs that all
// share one coefficient (a correlated quick-risk rule over thousands of
// tasks) is kept as one shared group: each member's map holds a reference to
// the group and its own place in it, so n members cost n keys rather than
// n(n-1) entries. Whoever reads a map sees the pairs either way; the
// group's pairs are expanded only while they are read.
//
// Precedence: the latest change of a pair holds. A keyed entry set after a
// group was added overrides the group's coefficient for that partner; a
// group added later replaces the keyed entries of its members; an erased
// pair stays hidden in every group that holds it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quel {

// Members' keys in ascending order without repeats, and their coefficient;
// never changed once a map refers to it (copies of maps share it).
struct CorrelationGroup {
  std::vector<std::string> keys;
  double coefficient = 0.0;
};

// One pair as a map shows it.
struct CorrelationEntry {
  const std::string& first;
  double second;
};

class CorrelationMap {
 public:
  // Where an entry comes from: a keyed entry (group null) or the member at
  // `member` of a group in which this map is the member at `self`.
  struct Source {
    const CorrelationGroup* group = nullptr;
    std::uint32_t member = 0;
    std::uint32_t self = 0;
  };

  class const_iterator {
   public:
    struct Arrow {
      CorrelationEntry entry;
      const CorrelationEntry* operator->() const { return &entry; }
    };
    const_iterator() = default;
    CorrelationEntry operator*() const { return {*key_, value_}; }
    Arrow operator->() const { return {{*key_, value_}}; }
    const_iterator& operator++();
    bool operator==(const const_iterator& other) const { return key_ == other.key_; }
    // The group entry or keyed entry the current pair is read from.
    Source GetSource() const { return source_; }

   private:
    friend class CorrelationMap;
    explicit const_iterator(const CorrelationMap* map);
    void Settle();

    const CorrelationMap* map_ = nullptr;
    std::map<std::string, double>::const_iterator own_;
    std::vector<std::uint32_t> at_;  // next member to read, per group reference
    const std::string* key_ = nullptr;
    double value_ = 0.0;
    Source source_;
  };
  using iterator = const_iterator;

  CorrelationMap() = default;
  // Keyed entries.
  CorrelationMap(std::initializer_list<std::pair<const std::string, double>> entries) : own_(entries) {}

  const_iterator begin() const { return const_iterator(this); }
  const_iterator end() const { return {}; }
  bool empty() const { return own_.empty() && groups_.empty(); }
  // Counts the pairs: linear in them.
  std::size_t size() const;
  void clear();

  // The coefficient stored for the partner key; null when there is none.
  const double* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  // Sets the pair as a keyed entry.
  void Set(const std::string& key, double coefficient);
  // Removes the pair whichever way it is kept; false when there was none.
  // `place`, when given, says where the key probably stands: as member
  // `place.self` of `place.group` (the partner's own place in a group both
  // share), which spares the search in that group.
  bool Erase(const std::string& key) { return Erase(key, Source{}); }
  bool Erase(const std::string& key, const Source& place);
  // Removes the pairs the predicate (key, coefficient) picks; their count.
  template <class Pick>
  std::size_t EraseIf(Pick pick) {
    std::vector<std::string> picked;
    for (const auto& [key, coefficient] : *this)
      if (pick(key, coefficient)) picked.push_back(key);
    for (const std::string& key : picked) Erase(key);
    return picked.size();
  }

  // Calls visit(group, self) for each group the map refers to.
  template <class Visit>
  void ForEachGroup(Visit visit) const {
    for (const GroupRef& ref : groups_) visit(*ref.group, ref.self);
  }

  // Joins the map to the group as its member at `self`: the pairs with every
  // other member take the group's coefficient. A group of fewer than two
  // members or a place outside it changes nothing.
  void AddGroup(std::shared_ptr<const CorrelationGroup> group, std::uint32_t self);

  // What the map's group references hold on the heap, each group counted
  // for the share of it this map holds (keyed entries not included).
  std::size_t GroupHeapBytes() const;

  friend bool operator==(const CorrelationMap& a, const CorrelationMap& b);

 private:
  struct GroupRef {
    std::shared_ptr<const CorrelationGroup> group;
    std::uint32_t self = 0;
    std::vector<bool> hidden;  // members whose pair was erased, empty for none
    std::uint32_t hiddenCount = 0;
    bool Shows(std::uint32_t member) const {
      return member != self && (hidden.empty() || !hidden[member]);
    }
  };
  // The member position of the key in the group, or -1.
  static std::int64_t MemberOf(const CorrelationGroup& group, const std::string& key);
  static std::int64_t MemberOf(const GroupRef& ref, const std::string& key, const Source& place);

  std::map<std::string, double> own_;
  std::vector<GroupRef> groups_;  // oldest first
};

}  // namespace quel
