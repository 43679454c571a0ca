#pragma once
// The plan's tasks ordered by ID, for readers that look up many tasks by ID.
// IDs compare exactly (byte order, case-sensitive); of several tasks with
// one ID the lowest index is found.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class CBrenmoDoc;

class ImportTaskIndex {
 public:
  // Indexes the plan's tasks as they are now; later tasks are not in it.
  void Build(const CBrenmoDoc& plan);
  void Clear() { entries_.clear(); }
  bool IsEmpty() const { return entries_.empty(); }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // The plan index of the task with the ID; false when the index has none.
  bool Find(std::string_view id, int& index) const;

 private:
  // ID and plan index, sorted by both.
  std::vector<std::pair<std::string, int>> entries_;
};

}  // namespace quel
