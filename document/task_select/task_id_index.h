#pragma once
// The tasks of a plan by their whole ID, built once per load of the
// selector, so that finding many tasks by ID does not search the plan for
// each.
#include <string>
#include <string_view>
#include <unordered_map>

namespace quel {

class CBrenmoDoc;

class TaskIdIndex {
 public:
  void Build(const CBrenmoDoc* document);
  // The task with exactly that ID; -1 when none.
  int Find(std::string_view id) const;

 private:
  std::unordered_map<std::string, int> tasks_;
};

}  // namespace quel
