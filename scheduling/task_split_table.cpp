/*
 * Keeps the splits of all tasks in one flat array of pause and resume pairs, in which a task's
 * splits form a contiguous run given by a first index and a count. The runs are held outside the
 * table and reached through ITaskSplitRuns, so inserting or deleting a pair must also shift the
 * runs behind it. AppendSplit, Clear and the setters by plain index change the array alone and
 * leave the runs to the caller.
 */
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

bool IsTask(const ITaskSplitRuns& tasks, int task) { return task >= 0 && task < tasks.GetTaskCount(); }

// Moves the run start of every task with splits, other than `except`, whose
// run starts at or after `from`, by `delta`.
void ShiftRuns(ITaskSplitRuns& tasks, int except, int from, int delta) {
  for (int t = 0; t < tasks.GetTaskCount(); ++t) {
    if (t == except) continue;
    TaskSplitRun run = tasks.GetSplitRun(t);
    if (run.count > 0 && run.first >= from) {
      run.first += delta;
      tasks.SetSplitRun(t, run);
    }
  }
}

}  // namespace

void TaskSplitTable::ReserveForOneMore() {
  if (pairs_.size() < pairs_.capacity()) return;
  const std::size_t block = kBlockSize;
  // Grows to the next multiple of the block size above the current size. If the block were 16, a
  // full table of 16 pairs would get room for 32.
  pairs_.reserve((pairs_.size() / block + 1) * block);
}

// Turns a task's i-th split into an array index, or -1 when the task, the split or the resulting
// index is out of range; callers treat -1 as nothing to do.
int TaskSplitTable::SplitIndex(const ITaskSplitRuns& tasks, int task, int i) const {
  if (!IsTask(tasks, task)) return -1;
  const TaskSplitRun run = tasks.GetSplitRun(task);
  if (i < 0 || i >= run.count || !IsIndex(run.first + i)) return -1;
  return run.first + i;
}

int TaskSplitTable::InsertTaskSplit(ITaskSplitRuns& tasks, int task, int pause, int resume) {
  if (!IsTask(tasks, task)) return -1;
  TaskSplitRun run = tasks.GetSplitRun(task);
  // A run reaching outside the table is damaged: refuse rather than guess.
  if (run.count > 0 && (run.first < 0 || run.first + run.count > GetSplitCount())) return -1;
  ReserveForOneMore();
  if (run.count <= 0) {
    // The run start is the table size before the push, which is the index the new pair receives.
    tasks.SetSplitRun(task, TaskSplitRun{GetSplitCount(), 1});
    pairs_.push_back(SplitPair{pause, resume});
    return 0;
  }
  int position = 0;
  // Keeps the run ascending by pause, with an equal pause going after the existing one. For pauses
  // 3 and 7, a new 5 lands at position 1 and a new 7 at 2.
  while (position < run.count && pairs_[static_cast<std::size_t>(run.first + position)].PauseDate <= pause)
    ++position;
  const int at = run.first + position;
  pairs_.insert(pairs_.begin() + at, SplitPair{pause, resume});
  // Runs after the insertion point moved up, including one that started
  // right where this run ended.
  ShiftRuns(tasks, task, at, 1);
  ++run.count;
  tasks.SetSplitRun(task, run);
  return position;
}

int TaskSplitTable::DeleteTaskSplit(ITaskSplitRuns& tasks, int task, int i) {
  const int at = SplitIndex(tasks, task, i);
  if (at < 0) return 0;
  pairs_.erase(pairs_.begin() + at);
  TaskSplitRun run = tasks.GetSplitRun(task);
  --run.count;
  // A run that loses its last pair is reset, so no stale start remains.
  tasks.SetSplitRun(task, run.count == 0 ? TaskSplitRun{} : run);
  // Only runs behind the erased pair move: after erasing index 4, a run that started at 5 starts
  // at 4.
  ShiftRuns(tasks, task, at + 1, -1);
  if (pairs_.empty()) Clear();
  return 1;
}

int TaskSplitTable::GetSplitStart(const ITaskSplitRuns& tasks, int task, int i) const {
  const int at = SplitIndex(tasks, task, i);
  return at < 0 ? 0 : pairs_[static_cast<std::size_t>(at)].PauseDate;
}

int TaskSplitTable::GetSplitFinish(const ITaskSplitRuns& tasks, int task, int i) const {
  const int at = SplitIndex(tasks, task, i);
  return at < 0 ? 0 : pairs_[static_cast<std::size_t>(at)].ResumeDate;
}

void TaskSplitTable::SetSplitStart(const ITaskSplitRuns& tasks, int task, int i, int date) {
  const int at = SplitIndex(tasks, task, i);
  if (at >= 0) pairs_[static_cast<std::size_t>(at)].PauseDate = date;
}

void TaskSplitTable::SetSplitFinish(const ITaskSplitRuns& tasks, int task, int i, int date) {
  const int at = SplitIndex(tasks, task, i);
  if (at >= 0) pairs_[static_cast<std::size_t>(at)].ResumeDate = date;
}

void TaskSplitTable::TrimTaskSplits(ITaskSplitRuns& tasks, int task, int t) {
  if (!IsTask(tasks, task)) return;
  // Goes backwards, since a deletion moves the later splits of the run down by one.
  for (int i = tasks.GetSplitRun(task).count - 1; i >= 0; --i) {
    const int at = SplitIndex(tasks, task, i);
    if (at < 0) continue;
    SplitPair& pair = pairs_[static_cast<std::size_t>(at)];
    if (pair.PauseDate >= t) {
      DeleteTaskSplit(tasks, task, i);
    } else if (pair.ResumeDate > t) {
      pair.ResumeDate = t;
      // A pair left with one period or less after the cut is dropped. For t = 10, 7 to 12 becomes
      // 7 to 10, while 9 to 12 is cut to 9 to 10 and deleted.
      if (pair.PauseDate >= t - 1) DeleteTaskSplit(tasks, task, i);
    }
  }
}

int TaskSplitTable::CountSplitsAfter(const ITaskSplitRuns& tasks, int task, int t) const {
  if (!IsTask(tasks, task)) return 0;
  const TaskSplitRun run = tasks.GetSplitRun(task);
  int count = 0;
  for (int i = 0; i < run.count; ++i) {
    const int at = SplitIndex(tasks, task, i);
    // A split that pauses exactly at t is not counted.
    if (at >= 0 && pairs_[static_cast<std::size_t>(at)].PauseDate > t) ++count;
  }
  return count;
}

void TaskSplitTable::AppendSplit(int pause, int resume) {
  ReserveForOneMore();
  pairs_.push_back(SplitPair{pause, resume});
}

bool TaskSplitTable::GetSplitPair(int index, int& pause, int& resume) const {
  pause = GetSplitPauseAt(index);
  resume = GetSplitResumeAt(index);
  return IsIndex(index);
}

void TaskSplitTable::SetSplitPauseAt(int index, int date) {
  if (IsIndex(index)) pairs_[static_cast<std::size_t>(index)].PauseDate = date;
}

void TaskSplitTable::SetSplitResumeAt(int index, int date) {
  if (IsIndex(index)) pairs_[static_cast<std::size_t>(index)].ResumeDate = date;
}

// Swapping with an empty vector also releases the storage, which clear() would keep.
void TaskSplitTable::Clear() { std::vector<SplitPair>().swap(pairs_); }

}  // namespace quel
