#pragma once
// The engine half of Rename Task IDs: numbered IDs for the selected rows of
// a view's task list, or for all its rows, from a first ID and an
// increment. The first ID splits into a prefix and a number (the digits at
// its end); each new ID is the prefix and the number padded with zeros to
// the first ID's width. The renaming is one undo step and the plan keeps
// the numbering for the next time.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class ITaskListRows;

struct SplitTaskId {
  std::string prefix;
  long long number = 0;
  // The count of the number's digits; 0 when the ID ends in none.
  int width = 0;
};

// "T0010" gives T, 10 and 4; "PHASE-A" gives PHASE-A, 0 and 0.
SplitTaskId SplitFirstTaskId(std::string_view id);
// The prefix and the number, padded with zeros to the width but never with
// more than ten.
std::string BuildTaskId(std::string_view prefix, long long number, int width);

class TaskRenumber {
 public:
  // `selectedRows`: shown rows of the view's list, in selection order.
  TaskRenumber(CBrenmoDoc& plan, const ITaskListRows& rows, std::vector<int> selectedRows);

  bool HasSelection() const { return !selectedRows_.empty(); }
  // The ID of the first selected row, else of shown row 0.
  std::string GetFirstId() const;
  // The plan's stored increment.
  int GetIncrement() const;

  // Leaving the increment box: false, with "Value not valid." shown when
  // asked, for a value of 0 or less or no number.
  bool CheckIncrement(std::string_view text, bool showMessage = true) const;
  // OK: renames and records the step (true), or shows why not and changes
  // nothing (false: the dialog stays).
  bool OnOk(std::string_view firstId, std::string_view incrementText, bool allTasks);

 private:
  // The first task that keeps its ID but holds one of the new IDs; -1 none.
  int FindKeptDuplicate(const std::vector<int>& tasks, const std::vector<std::string>& ids) const;
  // Shows the writer's error for a new ID it would refuse; false then.
  bool CheckNewIds(const std::vector<std::string>& ids) const;

  CBrenmoDoc& plan_;
  const ITaskListRows& rows_;
  std::vector<int> selectedRows_;
};

}  // namespace quel
