#pragma once
// The tasks of one view: which pass its filter, in which order they stand,
// which summaries are collapsed and which tasks are hidden beneath them,
// which are marked for a link operation, and which belong to a logic trace.
// The list holds task indexes, one flag byte and one mark byte per task of
// the plan (sized by the plan's task count, so undo copies stay small).
#include <cstdint>
#include <span>
#include <vector>

#include "model/filters/filter.h"
#include "model/filters/filter_matcher.h"
#include "model/sorting/sort_spec.h"

namespace quel {

class CValueArchive;
class PlanRecords;

// Flag bits.
inline constexpr std::uint8_t kTaskListCollapsed = 0x01;
inline constexpr std::uint8_t kTaskListHidden = 0x02;
inline constexpr std::uint8_t kTaskListFilteredOut = 0x80;
// Mark bits.
inline constexpr std::uint8_t kTaskListMarked = 0x01;
inline constexpr std::uint8_t kTaskListChildMarked = 0x02;

// Change codes of UpdateForTaskChange.
enum TaskListChange : int {
  kTaskListInserted = 0,
  kTaskListDeleted = 1,
  kTaskListExpanded = 5,
  kTaskListAppended = 6,
  kTaskListRemovedInPlace = 11,
  // A run of kTaskListDeleted notices follows, the plan not changing
  // between them (a deletion of many tasks tells of each after all are
  // gone), and its end. Between the two the list only notes the deletions;
  // at the end it takes them out together and sorts once, ending as the
  // notices taken one by one would. Any other notice ends the run first.
  kTaskListDeletionsBegin = 64,
  kTaskListDeletionsEnd = 65,
  // The same for a run of kTaskListInserted notices (a paste of many
  // tasks): the list places them together at the end of the run and builds
  // its rows once.
  kTaskListInsertionsBegin = 66,
  kTaskListInsertionsEnd = 67,
};

class CTaskList {
 public:
  static constexpr int kMaxTasks = 160000;

  // The plan must outlive the list; `fields` is the plan's field collection
  // its filter and sort name fields of, `records` the plan's records (the
  // same as the plan's), where a logic trace writes each task's role.
  CTaskList(const FilterPlanAccess& plan, CTaskFields* fields, PlanRecords& records);
  virtual ~CTaskList() = default;
  CTaskList(const CTaskList& other);
  // Filter, sort, rows, flags and visible rows; not the marks or trace settings.
  CTaskList& operator=(const CTaskList& other);

  void SetRows(std::span<const int> rows, int visibleCount, std::span<const std::uint8_t> flags,
               std::span<const int> visibleRows);

  int GetCount() const { return Count; }
  int GetVisibleCount() const { return VisibleCount; }
  int GetTaskAt(int row) const { return Rows[static_cast<std::size_t>(row)]; }
  int GetVisibleTaskAt(int row) const { return VisibleRows[static_cast<std::size_t>(row)]; }
  bool IsTaskShown(int task) const { return (Flag(task) & (kTaskListFilteredOut | kTaskListHidden)) == 0; }
  bool IsTaskPassingFilter(int task) const { return (Flag(task) & kTaskListFilteredOut) == 0; }
  bool IsTaskCollapsed(int task) const { return (Flag(task) & kTaskListCollapsed) != 0; }
  bool IsTaskMarked(int task) const { return (Mark(task) & kTaskListMarked) != 0; }
  std::uint8_t GetTaskFlags(int task) const { return Flag(task); }
  // The byte size reported to the undo list.
  int GetSize() const { return Count * 5 + VisibleCount * 4; }

  void ClearTaskFlags(int task) { FlagRef(task) = 0; }
  void SetTaskFiltered(int task, bool passes);

  void CollapseTask(int task, bool summaryOnly);
  void ExpandTask(int task, bool summaryOnly);
  void CollapseAll();
  void ExpandOneLevel();
  void ShowParentChain(int task);

  void ApplyFilter(bool sort);
  void Sort();
  void BuildVisibleRows();
  // Lists the task with its predecessors and successors to the given depths.
  void TraceLogic(int task, bool showParents, int predecessorDepth, int successorDepth);

  void ClearMarks();
  void MarkTask(int row, bool excludeMonitors, bool descend, bool rowIsTaskIndex);

  void UpdateForTaskChange(bool fromThisView, int task, int row, int code);
  // After removals: rows through the old-to-new map, bytes of removed tasks dropped.
  void RenumberTasks(std::span<const int> oldToNew, int oldTaskCount);

  // The stored form. Counts and indexes are checked before use: a bad list
  // is reported like a failed check and loads empty.
  void Serialize(CValueArchive& archive);

  CSortSpec& GetSortSpec() { return SortSpec; }
  CFilter& GetFilter() { return Filter; }

 private:
  std::uint8_t Flag(int task) const;
  std::uint8_t Mark(int task) const;
  std::uint8_t& FlagRef(int task);
  std::uint8_t& MarkRef(int task);
  void EnsureTasks();
  int TaskCount() const;
  void HideDescendants(int task);
  void ShowChildren(int task);
  void TraceWalk(int task, int depth, bool predecessors);
  void MarkOne(int task, bool excludeMonitors, bool descend);
  void RemoveRow(int task);
  // The task was deleted: its row goes, later task indexes move down, and
  // its flag and mark bytes leave the list (without building the visible
  // rows or sorting).
  void FollowDeletedTask(int task);
  // FollowDeletedTask for each of `falling` (strictly falling, none below
  // 0) in that order, in one pass.
  void FollowDeletedTasks(std::span<const int> falling);
  void ApplyNotedDeletions();
  // The list's part of one inserted or appended task, without building the
  // visible rows.
  void FollowInsertedTask(bool fromThisView, int task, int row);
  void ApplyNotedInsertions();

  FilterPlanAccess plan_;
  PlanRecords* records_;
  CTaskFields* fields_;
  std::vector<int> Rows;
  std::vector<std::uint8_t> Flags;
  std::vector<int> VisibleRows;
  std::vector<std::uint8_t> Marks;
  int VisibleCount = 0;
  int Count = 0;
  CSortSpec SortSpec;
  CFilter Filter;
  int TracePredecessorDepth = 0;
  int TraceSuccessorDepth = 0;
  bool TraceShowParents = false;
  // Deletions noted in a run (kTaskListDeletionsBegin), in the order heard.
  struct NotedDeletion {
    int task;
    bool fromThisView;
  };
  std::vector<NotedDeletion> notedDeletions_;
  bool notingDeletions_ = false;
  // Insertions noted in a run (kTaskListInsertionsBegin), in the order heard.
  struct NotedInsertion {
    int task;
    int row;
    bool fromThisView;
  };
  std::vector<NotedInsertion> notedInsertions_;
  bool notingInsertions_ = false;
};

}  // namespace quel
