#pragma once
// The splits of all tasks of a plan in one table of (pause, resume) pairs. A
// split task works in the pause period and again from the resume period; the
// periods strictly between are not worked by that task. Each task owns one
// contiguous run of the table (first index and count, kept on the task
// record), its pairs in ascending pause order; a task without splits has
// first index 0 and count 0. The runs lie in the order in which tasks got
// their first split. The calendar walks read a task's run directly.
#include <cstdint>
#include <vector>

namespace quel {

struct SplitPair {
  std::int32_t PauseDate = 0;
  std::int32_t ResumeDate = 0;
  bool operator==(const SplitPair&) const = default;
};

// A task's run of the split table.
struct TaskSplitRun {
  int first = 0;
  int count = 0;
  bool operator==(const TaskSplitRun&) const = default;
};

// Where the runs live: the task records of the plan. Insertions and
// deletions shift the pairs after them, so every other task's run start is
// read and, where needed, moved.
class ITaskSplitRuns {
 public:
  virtual ~ITaskSplitRuns() = default;
  virtual int GetTaskCount() const = 0;
  virtual TaskSplitRun GetSplitRun(int task) const = 0;
  virtual void SetSplitRun(int task, TaskSplitRun run) = 0;
};

class TaskSplitTable {
 public:
  // Capacity grows by this many pairs at a time.
  static constexpr int kBlockSize = 256;

  // --- Per task (i counts within the task's run) --------------------------
  // Inserts a split into the task's run: a task without splits gets a new run
  // at the end of the table; otherwise the pair goes after every split of the
  // task whose pause is not later. Returns the new split's position in the
  // run; -1, with nothing changed, for a task that does not exist or whose
  // run reaches outside the table.
  int InsertTaskSplit(ITaskSplitRuns& tasks, int task, int pause, int resume);
  // Removes split i of the task: 1 when removed, 0 when the task has no such
  // split. The table is freed when its last pair goes.
  int DeleteTaskSplit(ITaskSplitRuns& tasks, int task, int i);
  // Pause and resume of split i; 0 when there is no such split.
  int GetSplitStart(const ITaskSplitRuns& tasks, int task, int i) const;
  int GetSplitFinish(const ITaskSplitRuns& tasks, int task, int i) const;
  // Change split i; nothing when there is no such split.
  void SetSplitStart(const ITaskSplitRuns& tasks, int task, int i, int date);
  void SetSplitFinish(const ITaskSplitRuns& tasks, int task, int i, int date);
  // Removes the task's work breaks at and after t, last split first: a split
  // pausing at or after t goes; one that resumes after t resumes at t instead,
  // and goes when its pause is then at or after t - 1 (nothing left between).
  void TrimTaskSplits(ITaskSplitRuns& tasks, int task, int t);
  // The task's splits whose pause is after t.
  int CountSplitsAfter(const ITaskSplitRuns& tasks, int task, int t) const;

  // --- The whole table by absolute index (plan loading, rescaling) --------
  void AppendSplit(int pause, int resume);
  // False (and zeros) for an index outside the table.
  bool GetSplitPair(int index, int& pause, int& resume) const;
  int GetSplitPauseAt(int index) const { return IsIndex(index) ? pairs_[static_cast<std::size_t>(index)].PauseDate : 0; }
  int GetSplitResumeAt(int index) const {
    return IsIndex(index) ? pairs_[static_cast<std::size_t>(index)].ResumeDate : 0;
  }
  void SetSplitPauseAt(int index, int date);
  void SetSplitResumeAt(int index, int date);

  int GetSplitCount() const { return static_cast<int>(pairs_.size()); }
  // False while the table holds no pair (no storage is held then).
  bool HasTable() const { return !pairs_.empty(); }
  // Pairs the storage has room for: 0 or a multiple of kBlockSize.
  int GetCapacity() const { return static_cast<int>(pairs_.capacity()); }
  const std::vector<SplitPair>& Pairs() const { return pairs_; }
  // Empties and frees the table (the runs of the tasks are the caller's).
  void Clear();

 private:
  bool IsIndex(int index) const { return index >= 0 && index < GetSplitCount(); }
  // The absolute index of split i of the task; -1 when it has no such split.
  int SplitIndex(const ITaskSplitRuns& tasks, int task, int i) const;
  void ReserveForOneMore();

  std::vector<SplitPair> pairs_;
};

}  // namespace quel
