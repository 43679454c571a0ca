#pragma once
// A collection of builders in insertion order, each optionally under a key:
// the members are copies of what was added.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quel::regimport {

template <typename Builder>
class KeyedBuilders {
 public:
  // A copy of the builder, under the key when it is not empty. A key held
  // already throws and adds nothing.
  Builder& Add(const Builder& builder, std::string_view key = {}) {
    if (!key.empty() && Find(key) != nullptr) throw std::invalid_argument("This key is already associated with an element of this collection");
    members_.push_back({std::string(key), std::make_unique<Builder>(builder)});
    return *members_.back().builder;
  }
  int Count() const { return static_cast<int>(members_.size()); }
  // From 1; throws outside.
  Builder& Item(int index) { return *members_.at(CheckedIndex(index)).builder; }
  Builder& Item(std::string_view key) {
    Builder* found = Find(key);
    if (found == nullptr) throw std::out_of_range("Invalid procedure call or argument");
    return *found;
  }
  void Remove(int index) { members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index))); }

  template <typename Visit>
  void ForEach(Visit visit) {
    for (Member& member : members_) visit(*member.builder);
  }

 private:
  struct Member {
    std::string key;
    std::unique_ptr<Builder> builder;
  };
  std::size_t CheckedIndex(int index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("Invalid procedure call or argument");
    return static_cast<std::size_t>(index - 1);
  }
  Builder* Find(std::string_view key) {
    for (Member& member : members_) {
      if (member.key == key) return member.builder.get();
    }
    return nullptr;
  }
  std::vector<Member> members_;
};

}  // namespace quel::regimport
