#pragma once
// Which tasks take part in the duration and cost sensitivity figures. Each
// task carries two marks (16-bit values): mark 1 for the duration
// calculation, mark 2 for the cost calculation. The plan's settings choose,
// per measure, all tasks, the logical predecessors of a reference task, or
// the tasks below a reference task in the summary hierarchy. Other code
// (the task filter) also uses the duration mark as scratch space.
//
// The marks are scratch values set right before each use, so they are kept
// beside the task table rather than in the records and simply grow with it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "risk/run/sensitivity/sensitivity_plan.h"

namespace quel {

class PlanRecords;

// Task scopes of the sensitivity settings.
inline constexpr int kSensitivityScopeAllTasks = 0;
inline constexpr int kSensitivityScopePredecessors = 1;
inline constexpr int kSensitivityScopeChildTasks = 2;

class SensitivityMarks {
 public:
  // The value of a task's mark; 0 for another mark number or a task never
  // marked.
  int Get(int task, int mark) const;
  // False, with nothing changed, for a negative task or another mark number.
  bool Set(int task, int mark, int value);
  // Every task of a table of `taskCount` tasks gets the value in one mark
  // (or both, for mark 0).
  void SetAll(int taskCount, int mark, int value);

 private:
  // The slot of a mark number; -1 for another number.
  static int Slot(int mark);

  // Duration marks, then cost marks, by task.
  std::array<std::vector<std::uint16_t>, 2> marks_;
};

// The walks set the mark on the task and on every task reached from it; a
// task that already carries the mark is not walked through again, so the
// walk ends on any network. With clearFirst the mark of every task is
// cleared first. A task index outside the table marks nothing.
// Through predecessor links of the four logic kinds, not into hammocks.
void MarkLogicalPredecessors(const PlanRecords& records, SensitivityMarks& marks, int task, int mark, bool clearFirst);
// The same through successor links.
void MarkLogicalSuccessors(const PlanRecords& records, SensitivityMarks& marks, int task, int mark, bool clearFirst);
// Through the parent-to-child entries: every task below it at every level.
void MarkChildTasks(const PlanRecords& records, SensitivityMarks& marks, int task, int mark, bool clearFirst);

// The sensitivity settings that decide the marks.
struct SensitivityScopeSettings {
  int durationScope = kSensitivityScopeAllTasks;  // m_eSensCalcTasksForDur
  int costScope = kSensitivityScopeAllTasks;      // m_nSensitivityAgainstCost
  std::string durationReferenceTask;              // task ID
  std::string costReferenceTask;
};

// Clears both marks of every task, then marks each measure's tasks by its
// scope. An empty or unknown reference task falls back to all tasks and
// sets that measure's scope in the settings to 0, which stays.
void MarkSensitivityTasks(const PlanRecords& records, SensitivityMarks& marks, SensitivityScopeSettings& settings);
// Both marks of every task.
void MarkAllSensitivityTasks(const PlanRecords& records, SensitivityMarks& marks);

}  // namespace quel
