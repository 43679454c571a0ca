#pragma once
// The split table's view of the task records (FirstSplit, SplitCount) for
// code that holds the records without the plan document.
#include "model/records/plan_records.h"
#include "scheduling/task_split_table.h"

namespace quel {

class RecordTaskSplitRuns final : public ITaskSplitRuns {
 public:
  explicit RecordTaskSplitRuns(PlanRecords& records) : records_(records) {}
  int GetTaskCount() const override { return records_.GetTaskCount(); }
  TaskSplitRun GetSplitRun(int task) const override {
    const CTask* record = records_.TryGetTask(task);
    return record == nullptr ? TaskSplitRun{} : TaskSplitRun{record->FirstSplit, record->SplitCount};
  }
  void SetSplitRun(int task, TaskSplitRun run) override {
    CTask* record = records_.TryGetTask(task);
    if (record == nullptr) return;
    record->FirstSplit = run.first;
    record->SplitCount = run.count;
  }

 private:
  PlanRecords& records_;
};

}  // namespace quel
