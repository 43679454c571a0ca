/*
 * Checks a table that keeps the splits of several tasks in one shared sequence of pause and resume
 * pairs. The table does not store which pairs belong to whom: a task's run, its first position and
 * count, lives with the tasks and is reached through an interface, here a plain vector. An
 * insertion, deletion or trim for one task can therefore move the runs of others, so the tests
 * compare both the pairs and the runs. One helper reads a task's pairs back through its run,
 * another checks the rules that hold between all runs and the table. The last test repeats such
 * edits at random against a model.
 */
#include "scheduling/task_split_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace quel {

namespace {

// The tasks' runs held in a plain vector, as task records would hold them.
class VectorRuns : public ITaskSplitRuns {
 public:
  explicit VectorRuns(int tasks) : runs(static_cast<std::size_t>(tasks)) {}
  int GetTaskCount() const override { return static_cast<int>(runs.size()); }
  // Indexes without a range check, so the table has to compare a task number with GetTaskCount
  // before it asks for a run; the tests that pass task 5 or -1 depend on that.
  TaskSplitRun GetSplitRun(int task) const override { return runs[static_cast<std::size_t>(task)]; }
  void SetSplitRun(int task, TaskSplitRun run) override { runs[static_cast<std::size_t>(task)] = run; }
  TaskSplitRun& operator[](int task) { return runs[static_cast<std::size_t>(task)]; }
  std::vector<TaskSplitRun> runs;
};

// Reads through the task-relative getters, so a run that was not moved along with its pairs shows
// up as wrong dates. A count of 0 gives an empty list.
std::vector<SplitPair> RunOf(const TaskSplitTable& table, const VectorRuns& tasks, int task) {
  std::vector<SplitPair> out;
  const TaskSplitRun run = tasks.GetSplitRun(task);
  for (int i = 0; i < run.count; ++i) out.push_back({table.GetSplitStart(tasks, task, i), table.GetSplitFinish(tasks, task, i)});
  return out;
}

// Runs are contiguous, disjoint, sorted by pause and cover the whole table;
// tasks without splits hold (0, 0).
void ExpectConsistent(const TaskSplitTable& table, const VectorRuns& tasks) {
  // Holds the task that claimed each table position, with -1 for none yet. A second claim means
  // overlapping runs, and a -1 left at the end means a pair no task can reach.
  std::vector<int> owner(static_cast<std::size_t>(table.GetSplitCount()), -1);
  for (int t = 0; t < tasks.GetTaskCount(); ++t) {
    const TaskSplitRun run = tasks.GetSplitRun(t);
    if (run.count == 0) {
      // A run that became empty must also lose its first position: (3, 0) would fail here.
      EXPECT_EQ(run, TaskSplitRun{}) << "task " << t;
      continue;
    }
    // Fatal checks, because the positions index the owner list below. They leave only this helper;
    // the calling test goes on.
    ASSERT_GE(run.first, 0);
    ASSERT_LE(run.first + run.count, table.GetSplitCount()) << "task " << t;
    for (int i = 0; i < run.count; ++i) {
      EXPECT_EQ(owner[static_cast<std::size_t>(run.first + i)], -1) << "pair shared";
      owner[static_cast<std::size_t>(run.first + i)] = t;
      if (i > 0) {
        // Equal neighbours are allowed, since a task may hold two splits with the same pause.
        EXPECT_LE(table.GetSplitPauseAt(run.first + i - 1), table.GetSplitPauseAt(run.first + i));
      }
    }
  }
  EXPECT_EQ(std::count(owner.begin(), owner.end(), -1), 0) << "pair without task";
  EXPECT_EQ(table.HasTable(), table.GetSplitCount() > 0);
  EXPECT_EQ(table.GetCapacity() % TaskSplitTable::kBlockSize, 0);
}

TEST(TaskSplitTableTest, PausesInsertedOutOfOrderAreKeptSorted) {
  TaskSplitTable table;
  VectorRuns tasks(1);
  // The returned index counts within the task's run, not the table: 30 lands at 0, then 10 goes
  // before it at 0, then 20 between them at 1.
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 30, 35), 0);
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 10, 15), 0);
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 20, 25), 1);
  EXPECT_EQ(RunOf(table, tasks, 0), (std::vector<SplitPair>{{10, 15}, {20, 25}, {30, 35}}));
  // An equal pause goes after the existing ones.
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 20, 22), 2);
  EXPECT_EQ(RunOf(table, tasks, 0), (std::vector<SplitPair>{{10, 15}, {20, 25}, {20, 22}, {30, 35}}));
  ExpectConsistent(table, tasks);
}

TEST(TaskSplitTableTest, InsertingMovesOnlyTheRunsStoredAfter) {
  TaskSplitTable table;
  VectorRuns tasks(4);
  // Runs lie in the order in which the tasks got their first split, not by task number, so task 2
  // comes first in the table.
  table.InsertTaskSplit(tasks, 2, 5, 6);    // C: run at 0
  table.InsertTaskSplit(tasks, 0, 10, 12);  // A: run at 1
  table.InsertTaskSplit(tasks, 1, 50, 60);  // B: run at 2, right after A's
  ASSERT_EQ(tasks[1], (TaskSplitRun{2, 1}));

  // The new pair takes table position 2, exactly where B's run starts. B has to move although its
  // first position equals the insertion point, while A's run grows instead.
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 40, 45), 1);  // at the end of A's run
  EXPECT_EQ(tasks[0], (TaskSplitRun{1, 2}));
  EXPECT_EQ(tasks[1], (TaskSplitRun{3, 1}));  // moved up one
  EXPECT_EQ(tasks[2], (TaskSplitRun{0, 1}));  // stored before: untouched
  EXPECT_EQ(tasks[3], TaskSplitRun{});        // no splits: untouched
  EXPECT_EQ(RunOf(table, tasks, 1), (std::vector<SplitPair>{{50, 60}}));
  ExpectConsistent(table, tasks);
}

TEST(TaskSplitTableTest, InsertingAtTheTableStartLeavesTasksWithoutSplitsAlone) {
  TaskSplitTable table;
  VectorRuns tasks(3);
  table.InsertTaskSplit(tasks, 0, 10, 12);
  table.InsertTaskSplit(tasks, 1, 10, 12);
  // The pair goes to table position 0. Task 2 has first position 0 too, so moving runs by position
  // alone would turn its (0, 0) into (1, 0).
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 1, 2), 0);
  EXPECT_EQ(tasks[2], TaskSplitRun{});
  EXPECT_EQ(tasks[1], (TaskSplitRun{2, 1}));
  ExpectConsistent(table, tasks);
}

TEST(TaskSplitTableTest, DeletingTheLastPairFreesTheTable) {
  TaskSplitTable table;
  VectorRuns tasks(2);
  table.InsertTaskSplit(tasks, 1, 10, 12);
  table.InsertTaskSplit(tasks, 0, 20, 22);
  ASSERT_EQ(tasks[0], (TaskSplitRun{1, 1}));

  // Deletion returns the number of pairs removed. Task 1 owns position 0, so task 0's run has to
  // drop from 1 to 0.
  EXPECT_EQ(table.DeleteTaskSplit(tasks, 1, 0), 1);
  EXPECT_EQ(tasks[1], TaskSplitRun{});
  EXPECT_EQ(tasks[0], (TaskSplitRun{0, 1}));  // moved down
  EXPECT_TRUE(table.HasTable());

  EXPECT_EQ(table.DeleteTaskSplit(tasks, 0, 0), 1);
  EXPECT_EQ(tasks[0], TaskSplitRun{});
  EXPECT_FALSE(table.HasTable());
  EXPECT_EQ(table.GetCapacity(), 0);
  EXPECT_EQ(table.GetSplitStart(tasks, 0, 0), 0);
  EXPECT_EQ(table.GetSplitFinish(tasks, 0, 0), 0);
  // Starting from 9 shows that the failed read itself writes the zeros.
  int pause = 9;
  int resume = 9;
  EXPECT_FALSE(table.GetSplitPair(0, pause, resume));
  EXPECT_EQ(pause, 0);
  EXPECT_EQ(resume, 0);
}

TEST(TaskSplitTableTest, DeletingWhatIsNotThereChangesNothing) {
  TaskSplitTable table;
  VectorRuns tasks(2);
  EXPECT_EQ(table.DeleteTaskSplit(tasks, 0, 0), 0);
  table.InsertTaskSplit(tasks, 0, 10, 12);
  EXPECT_EQ(table.DeleteTaskSplit(tasks, 1, 0), 0);
  EXPECT_EQ(table.DeleteTaskSplit(tasks, 0, 1), 0);
  EXPECT_EQ(table.DeleteTaskSplit(tasks, 0, -1), 0);
  EXPECT_EQ(table.DeleteTaskSplit(tasks, 5, 0), 0);
  // A refused insertion gives -1, since 0 is a valid index for a new split.
  EXPECT_EQ(table.InsertTaskSplit(tasks, 5, 1, 2), -1);
  EXPECT_EQ(table.InsertTaskSplit(tasks, -1, 1, 2), -1);
  EXPECT_EQ(RunOf(table, tasks, 0), (std::vector<SplitPair>{{10, 12}}));
  ExpectConsistent(table, tasks);
}

TEST(TaskSplitTableTest, DamagedRunIsRefused) {
  TaskSplitTable table;
  VectorRuns tasks(1);
  // Adds a pair without touching any run, so the run can be set by hand to claim three pairs where
  // the table has one.
  table.AppendSplit(10, 12);
  tasks[0] = TaskSplitRun{0, 3};  // reaches past the table
  EXPECT_EQ(table.InsertTaskSplit(tasks, 0, 20, 22), -1);
  EXPECT_EQ(table.GetSplitCount(), 1);
  // Index 2 is within the run's count but past the table, so the read has to check both and gives
  // 0.
  EXPECT_EQ(table.GetSplitStart(tasks, 0, 2), 0);
}

struct TrimCase {
  int t;
  std::vector<SplitPair> left;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesBreaksAtAndAfterTheDate) {
  const TrimCase c = GetParam();
  TaskSplitTable table;
  VectorRuns tasks(2);
  table.InsertTaskSplit(tasks, 0, 5, 12);
  table.InsertTaskSplit(tasks, 0, 20, 25);
  table.InsertTaskSplit(tasks, 1, 7, 9);  // another task's split is never trimmed
  // Task 1's pair is stored behind those of task 0. At t = 0 both of task 0's pairs go, and task
  // 1's run has to follow its pair from position 2 to 0.
  table.TrimTaskSplits(tasks, 0, c.t);
  EXPECT_EQ(RunOf(table, tasks, 0), c.left) << "t = " << c.t;
  EXPECT_EQ(RunOf(table, tasks, 1), (std::vector<SplitPair>{{7, 9}}));
  ExpectConsistent(table, tasks);
}

// A break cut down to one unit is dropped: at 22 the second split is left as 20 to 22, at 21 it
// would be 20 to 21 and goes. The same edge lies between 7 and 6 for the first split. The dates
// become test names, which must be distinct and may hold no minus sign.
INSTANTIATE_TEST_SUITE_P(Dates, TrimTest,
                         ::testing::Values(TrimCase{30, {{5, 12}, {20, 25}}}, TrimCase{22, {{5, 12}, {20, 22}}},
                                           TrimCase{21, {{5, 12}}}, TrimCase{20, {{5, 12}}},
                                           TrimCase{10, {{5, 10}}}, TrimCase{7, {{5, 7}}}, TrimCase{6, {}},
                                           TrimCase{5, {}}, TrimCase{0, {}}),
                         [](const auto& param) { return "At" + std::to_string(param.param.t); });

TEST(TaskSplitTableTest, CountsSplitsAfterADate) {
  TaskSplitTable table;
  VectorRuns tasks(2);
  for (int pause : {10, 20, 30}) table.InsertTaskSplit(tasks, 0, pause, pause + 2);
  table.InsertTaskSplit(tasks, 1, 100, 102);
  EXPECT_EQ(table.CountSplitsAfter(tasks, 0, 5), 3);
  // The comparison is strict: the pause at 20 itself does not count, which leaves only 30.
  EXPECT_EQ(table.CountSplitsAfter(tasks, 0, 20), 1);
  EXPECT_EQ(table.CountSplitsAfter(tasks, 0, 30), 0);
  EXPECT_EQ(table.CountSplitsAfter(tasks, 3, 0), 0);
}

TEST(TaskSplitTableTest, SettersChangeOnlyExistingSplits) {
  TaskSplitTable table;
  VectorRuns tasks(2);
  table.SetSplitStart(tasks, 0, 0, 5);  // no table: nothing
  EXPECT_FALSE(table.HasTable());
  table.InsertTaskSplit(tasks, 0, 10, 12);
  table.SetSplitStart(tasks, 0, 0, 11);
  table.SetSplitFinish(tasks, 0, 0, 14);
  table.SetSplitFinish(tasks, 0, 1, 99);
  table.SetSplitStart(tasks, 0, -1, 99);
  // Task 1's empty run also starts at 0, so without a check of its count this would overwrite task
  // 0's pair.
  table.SetSplitStart(tasks, 1, 0, 99);
  EXPECT_EQ(RunOf(table, tasks, 0), (std::vector<SplitPair>{{11, 14}}));
  // These setters take a table position and need no run; position 1 is past the end and is
  // ignored.
  table.SetSplitPauseAt(0, 1);
  table.SetSplitResumeAt(0, 3);
  table.SetSplitPauseAt(1, 99);
  EXPECT_EQ(table.Pairs(), (std::vector<SplitPair>{{1, 3}}));
  EXPECT_EQ(table.GetSplitPauseAt(5), 0);
  EXPECT_EQ(table.GetSplitResumeAt(-1), 0);
}

TEST(TaskSplitTableTest, GrowsInBlocksAndKeepsItsContents) {
  TaskSplitTable table;
  EXPECT_EQ(table.GetCapacity(), 0);
  for (int i = 0; i < 256; ++i) table.AppendSplit(i, i + 1);
  EXPECT_EQ(table.GetCapacity(), 256);
  // The 257th pair no longer fits the 256 places and adds a whole block.
  table.AppendSplit(256, 257);
  EXPECT_EQ(table.GetCapacity(), 512);
  for (int i = 0; i < 257; ++i) {
    int pause = 0;
    int resume = 0;
    ASSERT_TRUE(table.GetSplitPair(i, pause, resume));
    ASSERT_EQ(pause, i);
    ASSERT_EQ(resume, i + 1);
  }
  // A copy (an undo snapshot) grows on the same blocks.
  TaskSplitTable copy = table;
  VectorRuns tasks(1);
  // The copied pairs belong to no task here, so only the capacity is checked and not the runs.
  copy.InsertTaskSplit(tasks, 0, 1, 2);
  EXPECT_EQ(copy.GetCapacity() % TaskSplitTable::kBlockSize, 0);
  table.Clear();
  EXPECT_FALSE(table.HasTable());
  EXPECT_EQ(table.GetCapacity(), 0);
}

// Random insertions, deletions and trims against a simple model: a sorted
// list of pairs per task.
TEST(TaskSplitTableTest, RandomEditsMatchAModel) {
  // The fixed seed makes a failing step repeatable with the same standard library; the
  // distribution's results may differ between libraries.
  std::mt19937 random(20240601);
  constexpr int kTasks = 12;
  TaskSplitTable table;
  VectorRuns tasks(kTasks);
  std::map<int, std::vector<SplitPair>> model;
  // Gives 0 to n - 1, so n must be at least 1; the deletion branch tests for an empty list first.
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int step = 0; step < 4000; ++step) {
    const int task = pick(kTasks);
    std::vector<SplitPair>& pairs = model[task];
    const int action = pick(10);
    // Six in ten steps insert, three delete and one trims, so the table tends to fill while trims
    // cut it back.
    if (action < 6) {
      const int pause = pick(500);
      const int resume = pause + 1 + pick(20);
      const auto at = std::upper_bound(pairs.begin(), pairs.end(), pause,
                                       [](int p, const SplitPair& s) { return p < s.PauseDate; });
      // Taken before the insertion, which invalidates the iterator.
      const int expected = static_cast<int>(at - pairs.begin());
      pairs.insert(at, SplitPair{pause, resume});
      ASSERT_EQ(table.InsertTaskSplit(tasks, task, pause, resume), expected);
    } else if (action < 9) {
      // With no splits the deletion is still tried at index 0 and has to report 0.
      const int i = pairs.empty() ? 0 : pick(static_cast<int>(pairs.size()));
      const int expected = pairs.empty() ? 0 : 1;
      if (!pairs.empty()) pairs.erase(pairs.begin() + i);
      ASSERT_EQ(table.DeleteTaskSplit(tasks, task, i), expected);
    } else {
      // Reaches 519, the latest possible resume (499 + 1 + 19), so some trims can leave everything
      // as it was.
      const int t = pick(520);
      // Runs backwards so that an erased pair does not shift those still to be visited.
      for (int i = static_cast<int>(pairs.size()) - 1; i >= 0; --i) {
        SplitPair& p = pairs[static_cast<std::size_t>(i)];
        if (p.PauseDate >= t) {
          pairs.erase(pairs.begin() + i);
        } else if (p.ResumeDate > t) {
          p.ResumeDate = t;
          // Only a pair cut just now can be dropped as too short: with t = 21, 20 to 25 goes, but
          // an existing 20 to 21 stays.
          if (p.PauseDate >= t - 1) pairs.erase(pairs.begin() + i);
        }
      }
      table.TrimTaskSplits(tasks, task, t);
    }
    if (step % 50 == 0) ExpectConsistent(table, tasks);
    // Compares all tasks and not just the edited one, as an edit may have moved any other run.
    for (int t = 0; t < kTasks; ++t) ASSERT_EQ(RunOf(table, tasks, t), model[t]) << "step " << step;
  }
  ExpectConsistent(table, tasks);
}

}  // namespace

}  // namespace quel
