#pragma once
// Per-task statistics of a Monte Carlo run: what each task's values were
// before the run (so the driver can put them back), and the sums that give
// the task risk outputs (criticality index, mean dates, mean durations and
// costs with their standard deviations, the share of iterations in which the
// task existed). One accumulator per task, in task order, made for a run.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quel {

class CRiskFile;
class CTask;
class PlanRecords;
struct ScheduleData;

struct TaskRiskAccumulator {
  // The task as the run found it.
  std::int32_t savedDuration = 0;
  std::int32_t savedIgnoreDuration = 0;
  std::int32_t savedNudgeDate = 0;
  bool savedIgnore = false;

  // Iterations in which the task existed (neither ignored nor removed), and
  // those in which it also had no actual finish and was critical.
  std::int32_t existCount = 0;
  std::int32_t criticalCount = 0;
  // Plan times summed over many iterations overflow 32 bits in long plans
  // with fine sub-units, so these sums are 64-bit.
  std::int64_t startSum = 0;
  std::int64_t finishSum = 0;
  double durationSum = 0.0;
  double durationSquareSum = 0.0;
  double elapsedSum = 0.0;
  double elapsedSquareSum = 0.0;
  double costSum = 0.0;
  double costSquareSum = 0.0;
};

// What the accumulation asks beyond the records: whether the iteration
// removed the task, and the task's remaining cost.
class ITaskIterationValues {
 public:
  virtual ~ITaskIterationValues() = default;
  virtual bool IsTaskRemovedInIteration(int task) const = 0;
  virtual double GetRemainingCost(int task) const = 0;
};

// One accumulator per task with the task's current values saved and every
// sum 0.
std::vector<TaskRiskAccumulator> MakeTaskRiskAccumulators(const PlanRecords& records);

// Adds the just scheduled iteration to the sums of every task that exists
// in it. Returns the iteration's plan cost: the remaining costs of the
// existing tasks that are neither summaries nor monitors. `kept` as for
// ReadRiskIteration.
double AccumulateRiskIteration(std::span<TaskRiskAccumulator> accumulators, const PlanRecords& records,
                               const ITaskIterationValues& values, const ScheduleData* kept = nullptr);

// One task's part in one iteration, read from the plan that scheduled it so
// that the sums can be added later on another thread, in iteration order.
// A run keeps several of these per task in flight (a ring of slots, the
// sums added beside the consumer), so it is kept small: the calculated
// duration is the schedule's whole number of sub-units, held as it is and
// made a double only where it is added.
struct TaskIterationValue {
  bool exists = false;
  bool critical = false;
  std::int32_t start = 0;
  std::int32_t finish = 0;
  std::int32_t duration = 0;
  double cost = 0.0;
};
static_assert(sizeof(TaskIterationValue) == 24, "three values in a ring slot per task, no padding between");

// Reads what AccumulateRiskIteration adds, one value per accumulator task
// (`values` as long as the accumulators); returns the same plan cost.
// `kept`: the time analysis kept the iteration's dates, durations and
// critical marks in its working data (TimeAnalysis::KeptRiskResults), and
// they are read there.
double ReadRiskIteration(std::span<TaskIterationValue> values, const PlanRecords& records,
                         const ITaskIterationValues& plan, const ScheduleData* kept = nullptr);
// A results-file record filled on the same walk over the tasks: each
// task's part, with the remaining cost the plan gives for the sums; the
// caller adds the plan's part (CRiskFile::FillPlanIterationValues) once it
// has the iteration's plan cost. Without `flush`, `record` must fit the
// file (CRiskFile::CanFillIterationValues). With it, `record` is a window
// the tasks' part passes through (no smaller than the largest task's part,
// IterationRecordTaskBytes): whenever the next task's part would not fit,
// and after the last one, the bytes it holds go to `flush` with the
// record's place where they begin, so a worker holds a few kilobytes of a
// record rather than the whole.
using IterationRecordFlush = std::function<void(std::size_t place, std::span<const std::uint8_t> bytes)>;
struct IterationRecordFill {
  const CRiskFile& file;
  std::span<std::uint8_t> record;
  const IterationRecordFlush* flush = nullptr;
};
// The bytes of the largest task's part of the file's records.
std::size_t IterationRecordTaskBytes(const CRiskFile& file);
double ReadRiskIteration(std::span<TaskIterationValue> values, const PlanRecords& records,
                         const ITaskIterationValues& plan, const ScheduleData* kept, const IterationRecordFill& fill);
// Adds values read by ReadRiskIteration: the sums come out bit for bit as
// AccumulateRiskIteration on the plan they were read from makes them.
void AddRiskIteration(std::span<TaskRiskAccumulator> accumulators, std::span<const TaskIterationValue> values);

// Writes the task risk outputs from the sums over `iterations` iterations
// (at least 1; 0 writes nothing); `subUnitsPerDay` turns standard deviations
// into days. A task that never existed gets every output 0, its duration
// sensitivity included.
void ComputeTaskRiskOutputs(PlanRecords& records, std::span<const TaskRiskAccumulator> accumulators,
                            int iterations, int subUnitsPerDay);

// Every risk analysis output of the task 0: what a run gives a task that
// never existed, and what a plan holds that was never analysed. The cost
// and schedule sensitivities, computed on demand, are cleared with
// `withSensitivities`.
void ClearTaskRiskOutputs(CTask& task, bool withSensitivities);

}  // namespace quel
