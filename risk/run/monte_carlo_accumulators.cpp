#include "risk/run/monte_carlo_accumulators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/parallel_runs.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_task_record_fill.h"
#include "risk/run/iteration_task_values.h"
#include "risk/run/run_preparation_tasks.h"
#include "scheduling/analysis/task_results_view.h"

namespace quel {

std::vector<TaskRiskAccumulator> MakeTaskRiskAccumulators(const PlanRecords& records) {
  std::vector<TaskRiskAccumulator> accumulators(static_cast<std::size_t>(std::max(records.GetTaskCount(), 0)));
  // Each task record lies in cache lines of its own: a large plan's are
  // read on several threads.
  constexpr std::size_t kTasksPerRun = 4096;
  ForEachRunInParallel(accumulators.size(), kTasksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const CTask* task = records.TryGetTask(static_cast<int>(t));
      if (task == nullptr) continue;
      TaskRiskAccumulator& a = accumulators[t];
      a.savedDuration = task->RemainingDuration;
      a.savedIgnoreDuration = task->SavedRemainingDuration;
      a.savedNudgeDate = task->NudgeDate;
      a.savedIgnore = task->IgnoreTask;
    }
  });
  return accumulators;
}

namespace {

// Where a walk over the tasks puts each task's value: a span of values, or
// the columns a run holds in flight.
struct SpanValuesSink {
  std::span<TaskIterationValue> values;
  std::size_t size() const { return values.size(); }
  void Begin() {}
  void SetAbsent(std::size_t t) { values[t].exists = false; }
  void Set(std::size_t t, const TaskIterationValue& value) { values[t] = value; }
};
struct ColumnValuesSink {
  IterationTaskValues& values;
  std::size_t size() const { return values.size(); }
  void Begin() { values.Begin(); }
  void SetAbsent(std::size_t t) { values.SetAbsent(t); }
  void Set(std::size_t t, const TaskIterationValue& value) { values.Set(t, value); }
};

// A task's part of a record: its values and its counted assignments'
// amounts.
std::size_t RecordTaskBytes(std::span<const int> assignments) {
  return static_cast<std::size_t>(kRiskTaskValuesSize) + 8 * assignments.size();
}

// One walk over the tasks for the sums and, given one, the record. The
// windowed walk is its own instance: the plain record fill stays the tight
// loop it was, with nothing of the window's bookkeeping in it.
template <bool Windowed, typename Sink>
double ReadRiskIterationWalk(Sink sink, const PlanRecords& records, const ITaskIterationValues& plan,
                             const ScheduleData* kept, const IterationRecordFill* fill) {
  double planCost = 0.0;
  const TaskResultsView results(kept);
  const std::size_t recordTasks = fill != nullptr ? static_cast<std::size_t>(fill->file.RecordTaskCount()) : 0;
  const std::size_t valueCount = sink.size();
  const std::size_t count = std::max(valueCount, recordTasks);
  // The place in the window (the whole record without a flush) of the next
  // task's part, and the record's place where the window begins.
  std::size_t place = 0;
  std::size_t windowStart = 0;
  const std::span<std::uint8_t> record = fill != nullptr ? fill->record : std::span<std::uint8_t>();
  sink.Begin();
  std::size_t t = 0;
  // The walk over the tasks leaves off where the window is full, and the
  // flush happens out here: a call inside the walk would cost every task
  // the registers it clobbers.
  for (;;) {
    for (; t < count; ++t) {
      const int index = static_cast<int>(t);
      const CTask* task = records.TryGetTask(index);
      const bool exists = task != nullptr && !task->IgnoreTask && !plan.IsTaskRemovedInIteration(index);
      const double cost = exists ? plan.GetRemainingCost(index) : 0.0;
      if (t < recordTasks) {
        const std::span<const int> assignments = fill->file.CountedAssignments(index);
        if constexpr (Windowed) {
          if (place > 0 && place + RecordTaskBytes(assignments) > record.size()) break;
        }
        place = PutTaskIterationValues(record, place, records, results, index, task, exists, cost, assignments);
      }
      if (t >= valueCount) continue;
      if (!exists) {
        sink.SetAbsent(t);
        continue;
      }
      TaskIterationValue v;
      v.exists = true;
      const std::int32_t critical = results.Critical(*task, index);
      v.critical = task->ActualFinish == 0 && (critical == 1 || critical == 2);
      v.start = results.Start(*task, index);
      v.finish = results.Finish(*task, index);
      v.duration = results.CalculatedDuration(*task, index);
      v.cost = cost;
      sink.Set(t, v);
      if (task->TaskType != kTaskSummary && task->TaskType != kTaskMonitor) planCost += v.cost;
    }
    if constexpr (!Windowed) break;
    if (place > 0) (*fill->flush)(windowStart, record.first(place));
    if (t >= count) break;
    windowStart += place;
    place = 0;
  }
  return planCost;
}

template <typename Sink>
double ReadRiskIterationOnce(Sink sink, const PlanRecords& records, const ITaskIterationValues& plan,
                             const ScheduleData* kept, const IterationRecordFill* fill) {
  if (fill != nullptr && fill->flush != nullptr) return ReadRiskIterationWalk<true>(sink, records, plan, kept, fill);
  return ReadRiskIterationWalk<false>(sink, records, plan, kept, fill);
}

// What one existing task's value adds to its sums.
void AddTaskIterationValue(TaskRiskAccumulator& a, const TaskIterationValue& v) {
  ++a.existCount;
  if (v.critical) ++a.criticalCount;
  a.startSum += v.start;
  a.finishSum += v.finish;
  const auto duration = static_cast<double>(v.duration);
  a.durationSum += duration;
  a.durationSquareSum += duration * duration;
  const double elapsed = static_cast<double>(std::int64_t{v.finish} - v.start + 1);
  a.elapsedSum += elapsed;
  a.elapsedSquareSum += elapsed * elapsed;
  a.costSum += v.cost;
  a.costSquareSum += v.cost * v.cost;
}

}  // namespace

std::size_t IterationRecordTaskBytes(const CRiskFile& file) {
  std::size_t most = 0;
  for (int t = 0; t < file.RecordTaskCount(); ++t) most = std::max(most, RecordTaskBytes(file.CountedAssignments(t)));
  return most;
}

double ReadRiskIteration(std::span<TaskIterationValue> values, const PlanRecords& records,
                         const ITaskIterationValues& plan, const ScheduleData* kept) {
  return ReadRiskIterationOnce(SpanValuesSink{values}, records, plan, kept, nullptr);
}

double ReadRiskIteration(std::span<TaskIterationValue> values, const PlanRecords& records,
                         const ITaskIterationValues& plan, const ScheduleData* kept, const IterationRecordFill& fill) {
  return ReadRiskIterationOnce(SpanValuesSink{values}, records, plan, kept, &fill);
}

double ReadRiskIteration(IterationTaskValues& values, const PlanRecords& records, const ITaskIterationValues& plan,
                         const ScheduleData* kept) {
  return ReadRiskIterationOnce(ColumnValuesSink{values}, records, plan, kept, nullptr);
}

double ReadRiskIteration(IterationTaskValues& values, const PlanRecords& records, const ITaskIterationValues& plan,
                         const ScheduleData* kept, const IterationRecordFill& fill) {
  return ReadRiskIterationOnce(ColumnValuesSink{values}, records, plan, kept, &fill);
}

void AddRiskIteration(std::span<TaskRiskAccumulator> accumulators, std::span<const TaskIterationValue> values) {
  const std::size_t count = std::min(accumulators.size(), values.size());
  for (std::size_t t = 0; t < count; ++t) {
    if (values[t].exists) AddTaskIterationValue(accumulators[t], values[t]);
  }
}

double AccumulateRiskIteration(std::span<TaskRiskAccumulator> accumulators, const PlanRecords& records,
                               const ITaskIterationValues& values, const ScheduleData* kept) {
  // One definition of what an iteration adds, whichever thread reads it.
  std::vector<TaskIterationValue> read(accumulators.size());
  const double planCost = ReadRiskIteration(read, records, values, kept);
  AddRiskIteration(accumulators, read);
  return planCost;
}

namespace {

// Mean and standard deviation (in the sums' units) over n values.
void MeanAndDeviation(double sum, double squareSum, double n, double& mean, double& deviation) {
  mean = sum / n;
  const double variance = squareSum / n - mean * mean;
  deviation = variance > 0.0 ? std::sqrt(variance) : 0.0;
}

}  // namespace

void ClearTaskRiskOutputs(CTask& task, bool withSensitivities) {
  task.CriticalityIndex = 0.0;
  task.DurationCruciality = 0.0;
  task.MeanStart = 0;
  task.MeanFinish = 0;
  task.MeanDuration = 0.0;
  task.DurationStdDeviation = 0.0;
  task.ElapsedMeanDuration = 0.0;
  task.ElapsedDurationStdDeviation = 0.0;
  task.MeanCost = 0.0;
  task.CostStdDeviation = 0.0;
  task.DurationSensitivity = 0.0;
  task.PercentageTaskExisted = 0.0;
  if (!withSensitivities) return;
  task.CostSensitivity = 0.0;
  task.ScheduleSensitivityIndex = 0.0;
}

void ComputeTaskRiskOutputs(PlanRecords& records, std::span<const TaskRiskAccumulator> accumulators,
                            int iterations, int subUnitsPerDay) {
  if (iterations <= 0) return;
  const double n = iterations;
  const double unitsPerDay = subUnitsPerDay > 0 ? subUnitsPerDay : 1;
  WriteEachTaskOnThreads(records, static_cast<int>(accumulators.size()), [&](int t, CTask& record) {
    CTask* task = &record;
    const TaskRiskAccumulator& a = accumulators[static_cast<std::size_t>(t)];
    if (a.existCount == 0) {
      ClearTaskRiskOutputs(*task, false);
      return;
    }
    task->CriticalityIndex = std::min(a.criticalCount / n * 100.0, 100.0);
    // Dates are averaged over the iterations in which the task existed,
    // durations and costs over all of them.
    task->MeanStart = static_cast<std::int32_t>(a.startSum / a.existCount);
    task->MeanFinish = static_cast<std::int32_t>(a.finishSum / a.existCount);
    double deviation = 0.0;
    MeanAndDeviation(a.durationSum, a.durationSquareSum, n, task->MeanDuration, deviation);
    task->DurationStdDeviation = deviation / unitsPerDay;
    MeanAndDeviation(a.elapsedSum, a.elapsedSquareSum, n, task->ElapsedMeanDuration, deviation);
    task->ElapsedDurationStdDeviation = deviation / unitsPerDay;
    task->MeanCost = a.costSum / n;
    task->CostStdDeviation = std::sqrt(std::fabs(a.costSquareSum / n - task->MeanCost * task->MeanCost));
    task->DurationCruciality = task->CriticalityIndex * task->DurationSensitivity / 100.0;
    task->PercentageTaskExisted = a.existCount * 100.0 / n;
  });
}

}  // namespace quel
