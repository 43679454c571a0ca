#pragma once
// The imported tasks found by Microsoft Project unique id and by outline
// number. The first task of an id or number wins, as a scan from the first
// task finds it; the index is fed as tasks are made, so a lookup costs the
// same whatever the plan's size.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quel {

class CBrenmoDoc;

class MspTaskIndex {
 public:
  // Records task `task` under its unique id and outline number (an empty
  // number is not recorded).
  void Add(int task, long uid, std::string_view outline);
  // Every task of the plan: its external unique id and its value of the
  // user field named `outlineField`.
  void Rebuild(const CBrenmoDoc& plan, std::string_view outlineField);

  bool FindTaskByUid(long uid, int& task) const;
  // The task whose outline number is the text before the last '.'; false
  // for a number without one.
  bool FindParentByOutline(std::string_view outline, int& task) const;

 private:
  std::unordered_map<long, int> byUid_;
  std::unordered_map<std::string, int> byOutline_;
};

// Gives every task an empty value of each flag field the value "No" (a
// code field, made when the plan lacks it).
void FillEmptyMspFlagFields(CBrenmoDoc& plan, const std::vector<std::string>& flagFields);

}  // namespace quel
