#pragma once
// The user-field values of one task: at most one per field GUID, held by
// value in the order of their GUID texts (the order plan files list them
// in), so a value costs no allocation beyond its texts and a task's values
// lie together. A task has a dozen or so: a sorted vector beats a tree.
// The first bytes of each GUID are kept beside the values, so a search
// reads the GUID text itself (held apart, on the heap) about once. A
// value's GUID is not changed where it is held: Set it anew instead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/fields/task_field_assigned.h"

namespace quel {

class TaskUserFieldValues {
 public:
  using iterator = std::vector<CTaskFieldAssigned>::iterator;
  using const_iterator = std::vector<CTaskFieldAssigned>::const_iterator;

  iterator begin() { return values_.begin(); }
  iterator end() { return values_.end(); }
  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void clear() {
    values_.clear();
    keys_.clear();
  }
  void reserve(std::size_t count) {
    values_.reserve(count);
    keys_.reserve(count);
  }
  // The sizes of the heap blocks a copy holds apart from the values' texts:
  // the values and their keys (none while there are no values).
  std::array<std::size_t, 2> CopyBlockSizes() const {
    return {values_.size() * sizeof(CTaskFieldAssigned), keys_.size() * sizeof(std::uint64_t)};
  }

  // The value under the GUID; null when there is none.
  const CTaskFieldAssigned* Find(std::string_view guid) const;
  CTaskFieldAssigned* Find(std::string_view guid);
  // Replaces the value under its own GUID, or adds it in its place.
  CTaskFieldAssigned& Set(CTaskFieldAssigned value);
  // A value to store, by views of its texts.
  struct Incoming {
    std::string_view guid;
    int type = 0;
    std::string_view value;
  };
  // Stores many values in one pass over those held: `sorted` holds each
  // GUID at most once, in the order of their GUID texts. A GUID held
  // already takes the new value text (its held type stays, as Find and
  // SetValue leave it); the others are added in their places, each made
  // in its place from copies of the texts.
  void StoreSorted(const std::vector<Incoming>& sorted);
  // Removes the value under the GUID; the number removed (0 or 1).
  std::size_t erase(std::string_view guid);

 private:
  static std::uint64_t KeyOf(std::string_view guid);
  // The position of the value under the GUID (found) or where it would go.
  std::size_t Place(std::string_view guid, std::uint64_t key, bool& found) const;

  std::vector<CTaskFieldAssigned> values_;
  // Per value: its GUID's first eight bytes, the first one highest (zeros
  // after a shorter text), so keys order as the texts do where they differ.
  std::vector<std::uint64_t> keys_;
};

}  // namespace quel
