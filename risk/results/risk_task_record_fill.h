#pragma once
// One task's part of a risk results record, inline for the walks over the
// tasks that fill records as they go (the file's own fill and the run's
// read of an iteration).
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/records/plan_records.h"
#include "model/records/record_bytes.h"
#include "risk/results/risk_results_layout.h"
#include "scheduling/analysis/task_results_view.h"

namespace quel {

// Writes a task's values and its counted assignments' amounts at `pos`;
// returns the place after them. `assignments`: CRiskFile::CountedAssignments.
inline std::size_t PutTaskIterationValues(std::span<std::uint8_t> out, std::size_t pos, const PlanRecords& records,
                                          const TaskResultsView& results, int t, const CTask* task, bool takesPart,
                                          double cost, std::span<const int> assignments) {
  if (takesPart && task != nullptr) {
    record_bytes::PutInt32(out, pos + risk_task_values::kDuration,
                           task->TaskType == kTaskNormal ? results.RemainingDuration(*task, t)
                                                                  : results.CalculatedDuration(*task, t));
    record_bytes::PutInt32(out, pos + risk_task_values::kStart,
                           task->ActualStart >= 1 ? task->ActualStart : results.Start(*task, t));
    record_bytes::PutInt32(out, pos + risk_task_values::kFinish,
                           task->ActualFinish >= 1 ? task->ActualFinish : results.Finish(*task, t));
    record_bytes::PutInt32(out, pos + risk_task_values::kFloat,
                           task->ActualStart == 0 ? results.TotalStartFloat(*task, t) : results.TotalFloat(*task, t));
    record_bytes::PutDouble(out, pos + risk_task_values::kCost, cost);
  } else {
    record_bytes::PutInt32(out, pos + risk_task_values::kDuration, -1);
    record_bytes::PutInt32(out, pos + risk_task_values::kStart, -1);
    record_bytes::PutInt32(out, pos + risk_task_values::kFinish, -1);
    record_bytes::PutInt32(out, pos + risk_task_values::kFloat, 0);
    record_bytes::PutDouble(out, pos + risk_task_values::kCost, 0.0);
  }
  pos += kRiskTaskValuesSize;
  // An absent task still has its assignment values.
  for (const int a : assignments) {
    const CAssignment* assignment = records.TryGetAssignment(a);
    record_bytes::PutDouble(out, pos, assignment != nullptr ? assignment->Amount : 0.0);
    pos += 8;
  }
  return pos;
}


}  // namespace quel
