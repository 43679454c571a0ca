#pragma once
// The user-field values of one task: at most one per field GUID, held by
// value in the order of their GUID texts (the order plan files list them
// in), so a value costs no allocation beyond its texts and a task's values
// lie together. A task has a dozen or so: a sorted vector beats a tree.
#include <cstddef>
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
  void clear() { values_.clear(); }
  void reserve(std::size_t count) { values_.reserve(count); }
  // The bytes held apart from the values' texts.
  std::size_t CapacityBytes() const { return values_.capacity() * sizeof(CTaskFieldAssigned); }

  // The value under the GUID; null when there is none.
  const CTaskFieldAssigned* Find(std::string_view guid) const;
  CTaskFieldAssigned* Find(std::string_view guid);
  // Replaces the value under its own GUID, or adds it in its place.
  CTaskFieldAssigned& Set(CTaskFieldAssigned value);
  // Removes the value under the GUID; the number removed (0 or 1).
  std::size_t erase(std::string_view guid);

 private:
  // The position of the value under the GUID (found) or where it would go.
  std::size_t Place(std::string_view guid, bool& found) const;

  std::vector<CTaskFieldAssigned> values_;
};

}  // namespace quel
