/*
 * Keeps one list of a plan's tasks: which are listed, in what order, and which of them show. Rows
 * holds the listed task indexes, Flags and Marks hold one byte per task index, and
 * BuildVisibleRows derives VisibleRows from Rows. ApplyFilter and TraceLogic decide through the
 * filtered-out flag what is listed, and Sort refills Rows from that flag. The outline methods
 * change flags alone, so the visible rows follow at the next BuildVisibleRows. UpdateForTaskChange
 * and RenumberTasks keep rows and bytes in step with the plan, and Serialize stores rows, flags
 * and marks.
 */
#include "model/sorting/task_list.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_engine.h"
#include "model/summaries/summary_children.h"
#include "platform/archive.h"
#include "platform/value_archive.h"

namespace quel {
namespace {

constexpr std::string_view kTaskListCheckModule = "tasklist";
// Stands in both byte lists for a task that is gone but still holds its index. With every bit set
// the task also counts as filtered out, so Sort passes it over until RenumberTasks drops the byte.
constexpr std::uint8_t kRemovedInPlace = 0xFF;

bool IsSummary(const CTask& task) { return task.TaskType == kTaskSummary; }

// Writes exactly `count` integers whatever the list's length, padding with 0, because the reader
// expects that many.
void WriteInts(CArchive& archive, std::span<const int> values, int count) {
  for (int i = 0; i < count; ++i)
    archive.WriteInt32(i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0);
}

}  // namespace

CTaskList::CTaskList(const FilterPlanAccess& plan, CTaskFields* fields, PlanRecords& records)
    : plan_(plan), records_(&records), fields_(fields), SortSpec(fields), Filter(fields) {
  EnsureTasks();
}

CTaskList::CTaskList(const CTaskList& other)
    : plan_(other.plan_), records_(other.records_), fields_(other.fields_), SortSpec(other.fields_),
      Filter(other.fields_) {
  *this = other;
  // Marks are not carried over: a copy starts with none set, in as many bytes as it has flags.
  Marks.assign(Flags.size(), std::uint8_t{0});
}

// Marks keep their own values here and are just lengthened to match the flags.
CTaskList& CTaskList::operator=(const CTaskList& other) {
  if (this == &other) return *this;
  Filter = other.Filter;
  SortSpec.Copy(other.SortSpec);
  fields_ = other.fields_;
  VisibleCount = other.VisibleCount;
  Count = other.Count;
  Rows = other.Rows;
  Flags = other.Flags;
  // Takes just the entries in use, so VisibleRows can be shorter than Count afterwards; WriteInts
  // pads for that when the list is stored.
  VisibleRows.assign(other.VisibleRows.begin(), other.VisibleRows.begin() + other.VisibleCount);
  if (Marks.size() < Flags.size()) Marks.resize(Flags.size(), std::uint8_t{0});
  return *this;
}

// Count follows from `rows`, and the visible count is clamped to it. VisibleRows gets Count
// entries: a longer input is cut, a shorter one is filled up with 0.
void CTaskList::SetRows(std::span<const int> rows, int visibleCount, std::span<const std::uint8_t> flags,
                        std::span<const int> visibleRows) {
  Rows.assign(rows.begin(), rows.end());
  Count = static_cast<int>(Rows.size());
  VisibleCount = std::clamp(visibleCount, 0, Count);
  Flags.assign(flags.begin(), flags.end());
  EnsureTasks();
  VisibleRows.assign(static_cast<std::size_t>(Count), 0);
  std::copy_n(visibleRows.begin(), std::min(visibleRows.size(), VisibleRows.size()), VisibleRows.begin());
}

int CTaskList::TaskCount() const { return plan_.records.GetTaskCount(); }

void CTaskList::EnsureTasks() {
  const auto n = static_cast<std::size_t>(TaskCount());
  if (Flags.size() < n) Flags.resize(n, std::uint8_t{0});
  if (Marks.size() < n) Marks.resize(n, std::uint8_t{0});
}

// A task beyond the bytes held reads as 0, so callers can ask about a task the list has not grown
// to yet.
std::uint8_t CTaskList::Flag(int task) const {
  return task >= 0 && static_cast<std::size_t>(task) < Flags.size() ? Flags[static_cast<std::size_t>(task)] : 0;
}
std::uint8_t CTaskList::Mark(int task) const {
  return task >= 0 && static_cast<std::size_t>(task) < Marks.size() ? Marks[static_cast<std::size_t>(task)] : 0;
}
// Grows the bytes to cover the task, which must not be negative. Growing can move the storage, so
// a reference from an earlier call must not be used after a later call that may grow it.
std::uint8_t& CTaskList::FlagRef(int task) {
  EnsureTasks();
  if (static_cast<std::size_t>(task) >= Flags.size()) Flags.resize(static_cast<std::size_t>(task) + 1, 0);
  return Flags[static_cast<std::size_t>(task)];
}
std::uint8_t& CTaskList::MarkRef(int task) {
  EnsureTasks();
  if (static_cast<std::size_t>(task) >= Marks.size()) Marks.resize(static_cast<std::size_t>(task) + 1, 0);
  return Marks[static_cast<std::size_t>(task)];
}

void CTaskList::SetTaskFiltered(int task, bool passes) {
  std::uint8_t& flag = FlagRef(task);
  flag = passes ? static_cast<std::uint8_t>(flag & ~kTaskListFilteredOut)
                : static_cast<std::uint8_t>(flag | kTaskListFilteredOut);
}

// ---- Outline ----------------------------------------------------------------

void CTaskList::HideDescendants(int task) {
  // An explicit stack instead of recursion, so a deep outline costs no call depth. The whole
  // subtree is hidden, whether or not a summary inside it is collapsed.
  std::vector<int> pending{task};
  while (!pending.empty()) {
    const int t = pending.back();
    pending.pop_back();
    ForEachChildTask(plan_.records, *plan_.records.GetTask(t), [&](int child) {
      FlagRef(child) |= kTaskListHidden;
      pending.push_back(child);
    });
  }
}

// Undoes HideDescendants down to the next collapsed summaries, which show while their subtrees
// stay hidden.
void CTaskList::ShowChildren(int task) {
  std::vector<int> pending{task};
  while (!pending.empty()) {
    const int t = pending.back();
    pending.pop_back();
    ForEachChildTask(plan_.records, *plan_.records.GetTask(t), [&](int child) {
      std::uint8_t& flag = FlagRef(child);
      flag = static_cast<std::uint8_t>(flag & ~kTaskListHidden);
      // A collapsed child keeps its own children hidden.
      if ((flag & kTaskListCollapsed) == 0) pending.push_back(child);
    });
  }
}

void CTaskList::CollapseTask(int task, bool summaryOnly) {
  const CTask* record = plan_.records.TryGetTask(task);
  if (record == nullptr || (summaryOnly && !IsSummary(*record))) return;
  std::uint8_t& flag = FlagRef(task);
  // The summary's own row is made visible, since a collapsed summary stands for its hidden
  // subtree. The flag is written before HideDescendants, whose FlagRef calls could move the bytes.
  flag = static_cast<std::uint8_t>((flag & ~kTaskListHidden) | kTaskListCollapsed);
  HideDescendants(task);
}

void CTaskList::ExpandTask(int task, bool summaryOnly) {
  const CTask* record = plan_.records.TryGetTask(task);
  if (record == nullptr || (summaryOnly && !IsSummary(*record))) return;
  std::uint8_t& flag = FlagRef(task);
  flag = static_cast<std::uint8_t>(flag & ~kTaskListCollapsed);
  ShowChildren(task);
}

// Hides the rows below the top level and collapses the top-level summaries. Summaries further down
// are hidden without being marked collapsed here; ExpandOneLevel marks them when their level comes
// into view.
void CTaskList::CollapseAll() {
  for (int row = 0; row < Count; ++row) {
    const int task = GetTaskAt(row);
    const CTask& record = *plan_.records.GetTask(task);
    if (record.SummaryLevel > 0)
      FlagRef(task) |= kTaskListHidden;
    else if (IsSummary(record))
      FlagRef(task) |= kTaskListCollapsed;
  }
}

// Finds the lowest outline level that still has something collapsed or hidden and opens the one
// below it. After CollapseAll that level is 0: levels 0 and 1 show, summaries at level 1 become
// collapsed, and levels from 2 on are hidden. The next call finds level 1 and brings level 2 into
// view.
void CTaskList::ExpandOneLevel() {
  int lowest = 10000;
  for (int row = 0; row < Count; ++row) {
    const int task = GetTaskAt(row);
    if ((Flag(task) & (kTaskListCollapsed | kTaskListHidden)) != 0)
      lowest = std::min(lowest, plan_.records.GetTask(task)->SummaryLevel);
  }
  for (int row = 0; row < Count; ++row) {
    const int task = GetTaskAt(row);
    const CTask& record = *plan_.records.GetTask(task);
    std::uint8_t& flag = FlagRef(task);
    if (record.SummaryLevel > lowest + 1) {
      flag |= kTaskListHidden;
      continue;
    }
    flag = static_cast<std::uint8_t>(flag & ~(kTaskListCollapsed | kTaskListHidden));
    if (IsSummary(record) && record.SummaryLevel == lowest + 1) flag |= kTaskListCollapsed;
  }
}

// Brings the summaries above a task into the list, keeping their collapsed flag. It can stop at
// the first parent already passing because callers that show parents run it for each task they let
// pass, so the chain above such a parent has been handled.
void CTaskList::ShowParentChain(int task) {
  // Each step goes to a parent not yet passing, so the walk ends.
  for (int parent = GetParentTaskIndex(plan_.records, task); parent >= 0;
       parent = GetParentTaskIndex(plan_.records, parent)) {
    std::uint8_t& flag = FlagRef(parent);
    if ((flag & kTaskListFilteredOut) == 0) return;
    flag = static_cast<std::uint8_t>(flag & ~(kTaskListFilteredOut | kTaskListHidden));
  }
}

// ---- Filtering, sorting, tracing --------------------------------------------------

void CTaskList::ApplyFilter(bool sort) {
  EnsureTasks();
  const int n = TaskCount();
  for (int t = 0; t < n; ++t) Flags[static_cast<std::size_t>(t)] |= kTaskListFilteredOut;
  const CFilterMatcher matcher(plan_, Filter, false);
  const bool showParents = Filter.GetShowParentTasks();
  for (int t = 0; t < n; ++t) {
    if (!matcher.MatchTask(*plan_.records.GetTask(t))) continue;
    std::uint8_t& flag = Flags[static_cast<std::size_t>(t)];
    flag = static_cast<std::uint8_t>(flag & ~kTaskListFilteredOut);
    if (showParents)
      ShowParentChain(t);
    else
      flag = 0;
  }
  Rows.clear();
  for (int t = 0; t < n; ++t)
    if ((Flags[static_cast<std::size_t>(t)] & kTaskListFilteredOut) == 0) Rows.push_back(t);
  Count = static_cast<int>(Rows.size());
  if (sort) Sort();
}

// Takes its input from the flags and not from Rows, in task index order, which the engine keeps
// for equal tasks. TraceLogic depends on this: it sets flags and Count and leaves Rows to be
// filled here. With Count 0 nothing is sorted and the visible rows become empty.
void CTaskList::Sort() {
  // The display name prefers the title, so emptying it makes the specification show its name or
  // first key again.
  SortSpec.SetTitle("");
  if (Count > 0) {
    EnsureTasks();
    std::vector<int> source;
    const int n = TaskCount();
    for (int t = 0; t < n; ++t)
      if ((Flags[static_cast<std::size_t>(t)] & kTaskListFilteredOut) == 0) source.push_back(t);
    Rows.resize(source.size());
    Count = static_cast<int>(Rows.size());
    CSortEngine::Sort(SortPlanAccess{plan_.records, plan_.fields, plan_.values, plan_.numbers}, SortSpec, Rows,
                      source);
  }
  BuildVisibleRows();
}

// VisibleRows has Count entries, of which the first VisibleCount are in use. With Rows 4, 2, 7 and
// task 2 not shown it becomes 4, 7, 0 with VisibleCount 2.
void CTaskList::BuildVisibleRows() {
  VisibleRows.assign(static_cast<std::size_t>(Count), 0);
  VisibleCount = 0;
  for (int row = 0; row < Count; ++row) {
    const int task = GetTaskAt(row);
    if (IsTaskShown(task)) VisibleRows[static_cast<std::size_t>(VisibleCount++)] = task;
  }
}

// Follows links in one direction, counting depth from 0 at the traced task's direct neighbours: a
// limit of 1 takes those alone, 2 also their neighbours, 0 none. The limit also ends the walk when
// links form a loop. A task reached more than once keeps the role of the last visit.
void CTaskList::TraceWalk(int task, int depth, bool predecessors) {
  if (depth >= (predecessors ? TracePredecessorDepth : TraceSuccessorDepth)) return;
  std::uint8_t& flag = FlagRef(task);
  flag = static_cast<std::uint8_t>(flag & ~kTaskListFilteredOut);
  CTask& record = *records_->GetTask(task);
  record.TraceRole = predecessors ? kTracePredecessorSide : kTraceSuccessorSide;
  if (!plan_.records.IsLinkBlockInTable(record)) return;
  // A task's links lie in one block, predecessors first. With FirstLink 10, two predecessors and
  // three successors, the predecessor walk reads 10 and 11 and the successor walk 12 to 14.
  const int first = predecessors ? record.FirstLink : record.FirstLink + record.PredecessorCount;
  const int count = predecessors ? record.PredecessorCount : record.SuccessorCount;
  for (int i = first; i < first + count; ++i) {
    const CLink link = *plan_.records.GetLink(i);
    if (IsHierarchyLinkKind(link.Kind) || !plan_.records.IsTaskIndex(link.Task)) continue;
    if (plan_.records.GetTask(link.Task)->TaskType == kTaskHammock) continue;
    if (TraceShowParents) ShowParentChain(link.Task);
    FlagRef(task) = 0;
    TraceWalk(link.Task, depth + 1, predecessors);
  }
}

// Filters out everything, then lets the traced task and the tasks its links lead to pass again. An
// index that is no task leaves the list with Count 0. Roles are written into the plan's own task
// records, where a sort in trace order can read them.
void CTaskList::TraceLogic(int task, bool showParents, int predecessorDepth, int successorDepth) {
  TraceShowParents = showParents;
  TracePredecessorDepth = predecessorDepth;
  TraceSuccessorDepth = successorDepth;
  Count = 0;
  EnsureTasks();
  const int n = TaskCount();
  for (int t = 0; t < n; ++t) Flags[static_cast<std::size_t>(t)] |= kTaskListFilteredOut;
  if (!plan_.records.IsTaskIndex(task)) return;
  CTask& traced = *records_->GetTask(task);
  FlagRef(task) = static_cast<std::uint8_t>(Flag(task) & ~kTaskListFilteredOut);
  traced.TraceRole = kTraceTracedTask;
  if (showParents) ShowParentChain(task);
  FlagRef(task) = 0;
  if (plan_.records.IsLinkBlockInTable(traced)) {
    const int first = traced.FirstLink;
    for (int i = first; i < first + traced.PredecessorCount + traced.SuccessorCount; ++i) {
      const CLink link = *plan_.records.GetLink(i);
      if (IsHierarchyLinkKind(link.Kind) || !plan_.records.IsTaskIndex(link.Task)) continue;
      // The position in the block gives the direction for the whole walk: an entry before the
      // first successor is followed towards predecessors, the others towards successors.
      TraceWalk(link.Task, 0, i < first + traced.PredecessorCount);
    }
  }
  // Counted from the flags at the end, since the walks can reach a task several times and
  // ShowParentChain adds summaries.
  for (int t = 0; t < n; ++t)
    if ((Flags[static_cast<std::size_t>(t)] & kTaskListFilteredOut) == 0) ++Count;
}

// ---- Marks ------------------------------------------------------------------

void CTaskList::ClearMarks() {
  for (std::uint8_t& mark : Marks) mark = static_cast<std::uint8_t>(mark & ~(kTaskListMarked | kTaskListChildMarked));
}

// Has two separate modes: without `descend` it marks a single task that is no summary and notes
// this on its parent; with `descend` it marks a summary and goes through its children. Other
// combinations do nothing.
void CTaskList::MarkOne(int task, bool excludeMonitors, bool descend) {
  const CTask* record = plan_.records.TryGetTask(task);
  if (record == nullptr) return;
  if (!IsSummary(*record) && !descend && (record->TaskType != kTaskMonitor || !excludeMonitors)) {
    MarkRef(task) |= kTaskListMarked;
    const int parent = GetParentTaskIndex(plan_.records, task);
    if (parent >= 0) MarkRef(parent) |= kTaskListChildMarked;
    return;
  }
  if (!IsSummary(*record) || !descend) return;
  MarkRef(task) |= kTaskListMarked;
  // When monitors are excluded, a summary that already has a marked child is itself marked, but
  // its children are left as they are.
  if (excludeMonitors && (Mark(task) & kTaskListChildMarked) != 0) return;
  std::vector<int> children;
  ForEachChildTask(plan_.records, *record, [&](int child) { children.push_back(child); });
  for (int child : children) {
    // Both modes are tried on each child, and at most one applies: the first marks an ordinary
    // task, the second marks a summary and goes further down.
    MarkOne(child, excludeMonitors, false);
    MarkOne(child, excludeMonitors, true);
  }
}

// `row` counts visible rows unless `rowIsTaskIndex` is set; a row outside them is ignored.
void CTaskList::MarkTask(int row, bool excludeMonitors, bool descend, bool rowIsTaskIndex) {
  if (!rowIsTaskIndex && (row < 0 || row >= VisibleCount)) return;
  MarkOne(rowIsTaskIndex ? row : GetVisibleTaskAt(row), excludeMonitors, descend);
}

// ---- Keeping in step ----------------------------------------------------------

void CTaskList::RemoveRow(int task) {
  const auto found = std::find(Rows.begin(), Rows.end(), task);
  if (found == Rows.end()) return;
  Rows.erase(found);
  Count = static_cast<int>(Rows.size());
}

// The row goes before the others are lowered; otherwise the entry for task + 1 would become equal
// to the deleted index and could be removed instead. Deleting task 5 turns Rows 5, 2, 7 into 2, 6.
void CTaskList::FollowDeletedTask(int task) {
  RemoveRow(task);
  for (int& entry : Rows)
    if (entry > task) --entry;
  // The bytes move by the list's own length, not the plan's task count:
  // a deletion of several tasks tells of each one after all are gone.
  for (std::vector<std::uint8_t>* bytes : {&Flags, &Marks}) {
    if (task < 0 || static_cast<std::size_t>(task) >= bytes->size()) continue;
    std::copy(bytes->begin() + task + 1, bytes->end(), bytes->begin() + task);
    bytes->back() = 0;
  }
}

// Needs strictly falling indexes, as the binary search runs on their reverse. Deleting 7 and 3
// from Rows 8, 3, 5, 7 gives 6, 4: two deleted tasks lie below 8 and one below 5.
void CTaskList::FollowDeletedTasks(std::span<const int> falling) {
  // One after the other from the highest, each deletion takes the first
  // row naming its task (no earlier deletion has renumbered it) and moves
  // every higher entry down: an entry ends lowered by the deleted tasks
  // below it.
  const std::vector<int> rising(falling.rbegin(), falling.rend());
  std::vector<char> rowTaken(rising.size(), 0);
  bool anyTaken = false;
  std::size_t kept = 0;
  for (const int entry : Rows) {
    const auto below = std::lower_bound(rising.begin(), rising.end(), entry);
    if (below != rising.end() && *below == entry) {
      char& taken = rowTaken[static_cast<std::size_t>(below - rising.begin())];
      if (taken == 0) {
        taken = 1;
        anyTaken = true;
        continue;
      }
    }
    Rows[kept++] = entry - static_cast<int>(below - rising.begin());
  }
  Rows.resize(kept);
  // Count stays untouched when no row was taken, as RemoveRow does, because after TraceLogic it
  // need not equal the length of Rows.
  if (anyTaken) Count = static_cast<int>(Rows.size());
  for (std::vector<std::uint8_t>* bytes : {&Flags, &Marks}) {
    std::size_t written = 0;
    auto next = rising.begin();
    // Closes the gaps in one pass and keeps the length: bytes a, b, c, d, e without tasks 1 and 3
    // become a, c, e, 0, 0.
    for (std::size_t i = 0; i < bytes->size(); ++i) {
      while (next != rising.end() && static_cast<std::size_t>(*next) < i) ++next;
      if (next != rising.end() && static_cast<std::size_t>(*next) == i) continue;
      (*bytes)[written++] = (*bytes)[i];
    }
    std::fill(bytes->begin() + static_cast<std::ptrdiff_t>(written), bytes->end(), std::uint8_t{0});
  }
}

void CTaskList::ApplyNotedDeletions() {
  notingDeletions_ = false;
  const std::vector<NotedDeletion> noted = std::exchange(notedDeletions_, {});
  if (noted.empty()) return;
  // The batch goes through at once when its indexes fall strictly and come from the same side.
  // With falling indexes, a last one of 0 or more means that none is negative.
  bool together = noted.back().task >= 0;
  for (std::size_t i = 1; i < noted.size() && together; ++i)
    together = noted[i].task < noted[i - 1].task && noted[i].fromThisView == noted.front().fromThisView;
  if (!together) {
    // As the notices one by one.
    for (const NotedDeletion& deletion : noted) {
      FollowDeletedTask(deletion.task);
      BuildVisibleRows();
      if (!deletion.fromThisView) Sort();
    }
    return;
  }
  std::vector<int> falling;
  falling.reserve(noted.size());
  for (const NotedDeletion& deletion : noted) falling.push_back(deletion.task);
  FollowDeletedTasks(falling);
  BuildVisibleRows();
  if (!noted.front().fromThisView) Sort();
}

void CTaskList::FollowInsertedTask(bool fromThisView, int task, int row) {
  // `row` is a visible row, while Rows also holds hidden tasks, so the place is found through the
  // task shown there. A row outside the visible ones means the end. Other entries are not raised,
  // so the new task must have an index no row names yet.
  if (fromThisView) {
    auto at = Rows.end();
    if (row >= 0 && row < VisibleCount) at = std::find(Rows.begin(), Rows.end(), GetVisibleTaskAt(row));
    // Below a collapsed summary the new task would be hidden in its tree.
    if (at != Rows.begin() && at != Rows.end() && IsTaskCollapsed(*(at - 1))) at = Rows.end();
    Rows.insert(at, task);
    Count = static_cast<int>(Rows.size());
    return;
  }
  // Another view's insertion comes at the end, as an appended task.
  Rows.push_back(task);
  Count = static_cast<int>(Rows.size());
  const int parent = GetParentTaskIndex(plan_.records, task);
  // A task arriving under a closed or hidden summary must not show before that summary is opened.
  if (parent >= 0 && (Flag(parent) & (kTaskListCollapsed | kTaskListHidden)) != 0) FlagRef(task) |= kTaskListHidden;
}

void CTaskList::ApplyNotedInsertions() {
  notingInsertions_ = false;
  const std::vector<NotedInsertion> noted = std::exchange(notedInsertions_, {});
  if (noted.empty()) return;
  const NotedInsertion& first = noted.front();
  // Consecutive rows of one view go in as one block before the task shown
  // at the first row, which is where the notices one by one put them.
  bool together = true;
  // With tasks 0, 1, 2 shown and new tasks 3 and 4 at rows 1 and 2, both ways give 0, 3, 4, 1, 2.
  // Rows that do not follow one another break this, so they are inserted singly.
  for (std::size_t i = 1; i < noted.size() && together; ++i)
    together = noted[i].fromThisView == first.fromThisView && noted[i].row == first.row + static_cast<int>(i);
  auto at = Rows.end();
  if (together && first.fromThisView && first.row >= 0 && first.row < VisibleCount) {
    at = std::find(Rows.begin(), Rows.end(), GetVisibleTaskAt(first.row));
    // A collapsed summary just above the place sends an insertion to the end of the list, so the
    // block cannot be used and the notices run singly.
    together = at == Rows.end() || at == Rows.begin() || !IsTaskCollapsed(*(at - 1));
  }
  if (!together) {
    for (const NotedInsertion& insertion : noted) {
      FollowInsertedTask(insertion.fromThisView, insertion.task, insertion.row);
      BuildVisibleRows();
    }
    return;
  }
  if (first.fromThisView) {
    std::vector<int> tasks;
    tasks.reserve(noted.size());
    for (const NotedInsertion& insertion : noted) tasks.push_back(insertion.task);
    Rows.insert(at, tasks.begin(), tasks.end());
    Count = static_cast<int>(Rows.size());
  } else {
    // Inserted singly so that each task is checked for a closed parent.
    for (const NotedInsertion& insertion : noted) FollowInsertedTask(false, insertion.task, insertion.row);
  }
  BuildVisibleRows();
}

// Between a begin and an end code, deletions or insertions are collected and then applied
// together. A different code applies what was collected first, so changes take effect in the order
// they arrived; that also ends the collecting, and later notices are handled singly until the next
// begin.
void CTaskList::UpdateForTaskChange(bool fromThisView, int task, int row, int code) {
  if (code == kTaskListDeletionsBegin || code == kTaskListDeletionsEnd) {
    ApplyNotedInsertions();
    ApplyNotedDeletions();
    notingDeletions_ = code == kTaskListDeletionsBegin;
    return;
  }
  if (code == kTaskListInsertionsBegin || code == kTaskListInsertionsEnd) {
    ApplyNotedDeletions();
    ApplyNotedInsertions();
    notingInsertions_ = code == kTaskListInsertionsBegin;
    return;
  }
  if (notingDeletions_) {
    if (code == kTaskListDeleted) {
      notedDeletions_.push_back({task, fromThisView});
      return;
    }
    ApplyNotedDeletions();
  }
  if (notingInsertions_) {
    if (code == kTaskListInserted) {
      notedInsertions_.push_back({task, row, fromThisView});
      return;
    }
    ApplyNotedInsertions();
  }
  // Another view's insertion says nothing about a place in this list, so it is appended and,
  // unlike other changes from outside, does not cause a sort.
  if (code == kTaskListInserted && !fromThisView) code = kTaskListAppended;
  switch (code) {
    case kTaskListInserted: FollowInsertedTask(true, task, row); break;
    case kTaskListDeleted: FollowDeletedTask(task); break;
    case 2: case 3: case 4: break;
    case kTaskListExpanded: ExpandTask(task, false); break;
    case kTaskListAppended: FollowInsertedTask(false, task, row); break;
    // The task keeps its index for now, so no entry is lowered. The visible rows are not rebuilt
    // here but in RenumberTasks, once the indexes have changed.
    case kTaskListRemovedInPlace:
      RemoveRow(task);
      FlagRef(task) = kRemovedInPlace;
      MarkRef(task) = kRemovedInPlace;
      return;
    default: return;
  }
  BuildVisibleRows();
  if (!fromThisView && code != kTaskListAppended) Sort();
}

// Rows follow the map, the bytes follow the in-place marker. The two agree when each removed task
// was announced as removed in place and the map keeps the remaining tasks in order. With the map
// 0, -1, 1, Rows 2, 1, 0 become 1, 0.
void CTaskList::RenumberTasks(std::span<const int> oldToNew, int oldTaskCount) {
  for (int& entry : Rows)
    entry = entry >= 0 && static_cast<std::size_t>(entry) < oldToNew.size() ? oldToNew[static_cast<std::size_t>(entry)] : -1;
  // Rows of tasks that are gone are dropped.
  Rows.erase(std::remove_if(Rows.begin(), Rows.end(), [](int entry) { return entry < 0; }), Rows.end());
  Count = static_cast<int>(Rows.size());
  for (std::vector<std::uint8_t>* bytes : {&Flags, &Marks}) {
    const std::size_t n = std::min(bytes->size(), static_cast<std::size_t>(std::max(oldTaskCount, 0)));
    std::size_t kept = 0;
    // Bytes 4, 0xFF, 1 for three old tasks become 4, 1, 0. Bytes past the old task count stay
    // where they are.
    for (std::size_t i = 0; i < n; ++i)
      if ((*bytes)[i] != kRemovedInPlace) (*bytes)[kept++] = (*bytes)[i];
    std::fill(bytes->begin() + static_cast<std::ptrdiff_t>(std::min(kept, n)), bytes->begin() + static_cast<std::ptrdiff_t>(n), std::uint8_t{0});
  }
  EnsureTasks();
  BuildVisibleRows();
}

// ---- Stored form --------------------------------------------------------------

void CTaskList::Serialize(CValueArchive& values) {
  CArchive& archive = *values.GetArchive();
  if (values.IsStoring()) {
    // Both byte lists must hold at least n bytes, because the writer below takes n from each
    // without looking at their size.
    EnsureTasks();
    int n = TaskCount();
    int count = Count;
    int visible = VisibleCount;
    int extra = 0;
    values.SerializeInt(n);
    values.SerializeInt(count);
    values.SerializeInt(visible);
    values.SerializeInt(extra);
    const auto bytes = [&](const std::vector<std::uint8_t>& v) {
      archive.WriteBytes(std::string_view(reinterpret_cast<const char*>(v.data()), static_cast<std::size_t>(n)));
    };
    bytes(Flags);
    bytes(Marks);
    WriteInts(archive, Rows, Count);
    WriteInts(archive, VisibleRows, Count);
    return;
  }
  int n = 0;
  int count = 0;
  int visible = 0;
  int extra = 0;
  values.SerializeInt(n);
  values.SerializeInt(count);
  values.SerializeInt(visible);
  values.SerializeInt(extra);
  // Two bytes per task and two 32-bit integers per row: 10 tasks and 4 rows need 52 bytes. The sum
  // is formed in 64 bits and compared with what remains before memory is set aside for the counts
  // read.
  const auto needed = 2 * static_cast<long long>(n) + 8 * static_cast<long long>(count) + extra;
  if (n < 0 || n > kMaxTasks || count < 0 || count > n || visible < 0 || visible > count || extra < 0 ||
      needed > static_cast<long long>(archive.Remaining())) {
    values.ReportCheckFailure(kTaskListCheckModule, 1);
    Rows.clear();
    VisibleRows.clear();
    Count = VisibleCount = 0;
    return;
  }
  const auto readBytes = [&](std::vector<std::uint8_t>& v) {
    const std::string bytes = archive.ReadBytes(static_cast<std::size_t>(n));
    v.assign(bytes.begin(), bytes.end());
  };
  readBytes(Flags);
  readBytes(Marks);
  std::vector<int> rows(static_cast<std::size_t>(count));
  for (int& row : rows) row = archive.ReadInt32();
  std::vector<int> visibleRows(static_cast<std::size_t>(count));
  for (int& row : visibleRows) row = archive.ReadInt32();
  // Data announced as extra is read and dropped, so that the archive stands behind the list.
  archive.ReadBytes(static_cast<std::size_t>(extra));
  // Rows must name tasks the list holds bytes for.
  const bool rowsValid = std::all_of(rows.begin(), rows.end(), [n](int r) { return r >= 0 && r < n; }) &&
                         std::all_of(visibleRows.begin(), visibleRows.begin() + visible,
                                     [n](int r) { return r >= 0 && r < n; });
  if (!rowsValid) {
    values.ReportCheckFailure(kTaskListCheckModule, 2);
    rows.clear();
    visibleRows.clear();
    count = visible = 0;
  }
  Rows = std::move(rows);
  VisibleRows = std::move(visibleRows);
  Count = count;
  VisibleCount = visible;
  // The plan can hold more tasks than were stored; their bytes are added as 0.
  EnsureTasks();
}

}  // namespace quel
