// The split table works on the plan's real task records.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Each test starts with a new plan holding A, B and C as tasks 0, 1 and 2.
class DocumentSplits : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"A", "B", "C"}) {
      CTask task = document->GetRecords().GetDefaultTask();
      task.ID = id;
      ASSERT_TRUE(document->AppendTask(task, false));
    }
  }
  TaskSplitRun Run(int task) const {
    return {document->GetTask(task)->FirstSplit, document->GetTask(task)->SplitCount};
  }

  // The document is built from this context, so the context must be declared first. It is then
  // also destroyed last.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
};

TEST_F(DocumentSplits, SplitsLiveInTheTaskRecords) {
  // The result is the position within the task's own run, not in the shared table: A's first split
  // below gives 0 although it sits in table slot 1.
  EXPECT_EQ(document->InsertTaskSplit(1, 10, 15), 0);
  EXPECT_EQ(Run(1), (TaskSplitRun{0, 1}));
  EXPECT_EQ(document->InsertTaskSplit(0, 30, 40), 0);
  // Runs lie in the table in the order they were begun, not in task order, so A's run follows B's.
  EXPECT_EQ(Run(0), (TaskSplitRun{1, 1}));
  // A second split of B goes into B's run; A's run moves up.
  EXPECT_EQ(document->InsertTaskSplit(1, 20, 25), 1);
  EXPECT_EQ(Run(1), (TaskSplitRun{0, 2}));
  EXPECT_EQ(Run(0), (TaskSplitRun{2, 1}));
  EXPECT_EQ(Run(2), (TaskSplitRun{0, 0}));
  EXPECT_EQ(document->GetSplitStart(1, 1), 20);
  EXPECT_EQ(document->GetSplitFinish(1, 1), 25);
  EXPECT_EQ(document->GetSplitStart(0, 0), 30);
  // Counted by start date: B's split 10 to 15 is still open at 12 but does not count, the one
  // starting at 20 does.
  EXPECT_EQ(document->CountSplitsAfter(1, 12), 1);

  document->SetSplitFinish(0, 0, 45);
  EXPECT_EQ(document->GetSplitFinish(0, 0), 45);

  // B's second split becomes its first, and A's run, which lies behind it, moves from slot 2 to
  // slot 1.
  EXPECT_EQ(document->DeleteTaskSplit(1, 0), 1);
  EXPECT_EQ(Run(1), (TaskSplitRun{0, 1}));
  EXPECT_EQ(Run(0), (TaskSplitRun{1, 1}));
  EXPECT_EQ(document->GetSplitStart(1, 0), 20);
  EXPECT_EQ(document->DeleteTaskSplit(2, 0), 0);

  // Work breaks from date 20 on go.
  document->RemoveSplitsAfterDate(1, 20);
  // B's last split starts exactly on the given date and is removed too. A's run moves to slot 0
  // with its dates intact.
  EXPECT_EQ(document->GetTask(1)->SplitCount, 0);
  EXPECT_EQ(Run(0), (TaskSplitRun{0, 1}));
  EXPECT_EQ(document->GetSplitStart(0, 0), 30);
}

TEST_F(DocumentSplits, TasksThatDoNotExistHaveNoSplits) {
  // With three tasks, 3 is the first index past the end. Both refused inserts must leave the table
  // empty.
  EXPECT_EQ(document->InsertTaskSplit(3, 10, 15), -1);
  EXPECT_EQ(document->InsertTaskSplit(-1, 10, 15), -1);
  EXPECT_EQ(document->GetSplitTable().GetSplitCount(), 0);
  EXPECT_EQ(document->GetSplitRun(7), (TaskSplitRun{}));
  // Writing a run to a missing task has no effect, and the reads after it still give zeros.
  document->SetSplitRun(7, {3, 3});
  EXPECT_EQ(document->GetSplitStart(7, 0), 0);
  EXPECT_EQ(document->DeleteTaskSplit(7, 0), 0);
}

}  // namespace

}  // namespace quel
