// CRiskFile: a percentile of one task or of every task without building
// their distributions. A walk that writes a percentile into every task reads
// the records once, front to back, keeping the one value it needs of each
// task, and chooses each task's percentile with nth_element.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "core/file_exception.h"
#include "model/dates/time_axis.h"
#include "model/records/record_bytes.h"
#include "risk/inputs/risk_reference_values.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// A whole run of records is read at a time, so that each task's values of
// those iterations are written side by side.
constexpr std::size_t kColumnReadBytes = std::size_t{32} << 20;
// A time value of an iteration the task took no part in.
constexpr std::int32_t kAbsentTime = std::numeric_limits<std::int32_t>::min();

std::size_t TaskValueOffset(int type) {
  switch (type) {
    case kResultDuration:
      return risk_task_values::kDuration;
    case kResultStart:
      return risk_task_values::kStart;
    case kResultFinish:
      return risk_task_values::kFinish;
    case kResultFloat:
      return risk_task_values::kFloat;
    default:
      return risk_task_values::kCost;
  }
}

// The values a task's distribution counts, as ReadItemValues and the
// distribution take them: a counted value with the actual part added, an
// absent (or not finite) one as 0 for Cost and Duration and left out
// otherwise. valueOf(i) gives iteration i's stored value, NaN when the task
// took no part. False for a date far off the time axis (a damaged record).
template <typename ValueOf>
bool CollectCountedValues(int type, int iterations, double actual, int subUnitsPerDay, ValueOf valueOf,
                          std::vector<double>& out) {
  out.clear();
  const bool dates = IsDateResultType(type);
  const bool everyIteration = CountsEveryIteration(type);
  for (int i = 0; i < iterations; ++i) {
    const double stored = valueOf(i);
    if (std::isfinite(stored)) {
      if (dates && !IsNearTimeAxis(stored, subUnitsPerDay)) return false;
      const double value = stored + actual;
      if (std::isfinite(value)) {
        out.push_back(value);
        continue;
      }
    }
    if (everyIteration) out.push_back(0.0);
  }
  return true;
}

}  // namespace

double CRiskFile::ActualPartOf(int type, int entry) const {
  if (!builtFromPlan_ || !plan_->GetRiskResultsOptions().addActuals) return 0.0;
  if (type != kResultDuration && type != kResultCost) return 0.0;
  return ComputeRiskReferenceValues(*plan_, type, entry < header_.tasks ? entry : -1, -1).actualPart;
}

bool CRiskFile::ReadTaskPercentile(int type, std::string_view taskId, double probability, double& value) {
  value = 0.0;
  std::vector<double> values;
  std::vector<int> counted;
  if (!ReadTaskValues(type, taskId, values, counted)) return false;
  // The values read hold the actual part already.
  std::vector<double> kept;
  kept.reserve(values.size());
  const bool everyIteration = CountsEveryIteration(type);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (counted[i] != 0 && std::isfinite(values[i]))
      kept.push_back(values[i]);
    else if (everyIteration)
      kept.push_back(0.0);
  }
  value = SelectResultPercentile(kept, probability);
  return true;
}

bool CRiskFile::ReadTaskPercentiles(int type, double probability, std::vector<double>& byEntry) {
  byEntry.clear();
  if (type < kResultDuration || type > kResultCost || !EnsureOpen()) return false;
  // The task entries and the plan's after them.
  const int tasks = header_.tasks + 1;
  const int iterations = GetIterationCount();
  byEntry.assign(static_cast<std::size_t>(std::max(tasks, 0)), 0.0);
  if (tasks <= 0 || iterations <= 0) return true;

  const bool costs = type == kResultCost;
  const std::size_t valueBytes = costs ? sizeof(double) : sizeof(std::int32_t);
  const auto iterationCount = static_cast<std::size_t>(iterations);
  const auto recordSize = static_cast<std::size_t>(header_.recordSize);
  const std::size_t perRead = std::clamp<std::size_t>(kColumnReadBytes / recordSize, 1, iterationCount);
  const std::size_t groupSize =
      std::clamp<std::size_t>(readLimits_.columnBytes / (valueBytes * iterationCount), 1, static_cast<std::size_t>(tasks));
  const std::size_t valueOffset = TaskValueOffset(type);

  std::vector<std::uint8_t> buffer(perRead * recordSize);
  std::vector<std::int32_t> times;
  std::vector<double> amounts;
  std::vector<double> counted;
  counted.reserve(iterationCount);

  for (std::size_t first = 0; first < static_cast<std::size_t>(tasks); first += groupSize) {
    const std::size_t inGroup = std::min(groupSize, static_cast<std::size_t>(tasks) - first);
    if (costs)
      amounts.resize(inGroup * iterationCount);
    else
      times.resize(inGroup * iterationCount);
    for (std::size_t from = 0; from < iterationCount; from += perRead) {
      const std::size_t records = std::min(perRead, iterationCount - from);
      const std::span<std::uint8_t> bytes(buffer.data(), records * recordSize);
      if (!storage_.ReadAt(static_cast<std::uint64_t>(header_.dataOffset) + std::uint64_t{recordSize} * from, bytes)) {
        SetDamagedStatus(CFileException::endOfFile, "the file ends inside a record");
        byEntry.assign(byEntry.size(), 0.0);
        return false;
      }
      // Task by task, the iterations of this read side by side.
      for (std::size_t e = 0; e < inGroup; ++e) {
        const auto at = static_cast<std::size_t>(entries_[first + e].recordOffset);
        const std::size_t column = e * iterationCount + from;
        for (std::size_t k = 0; k < records; ++k) {
          const std::size_t base = k * recordSize + at;
          const bool absent = record_bytes::GetInt32(bytes, base + risk_task_values::kStart) == -1;
          if (costs) {
            amounts[column + k] =
                absent ? std::numeric_limits<double>::quiet_NaN() : record_bytes::GetDouble(bytes, base + valueOffset);
          } else {
            // A stored value equal to the mark (a damaged record) reads as
            // absent too.
            times[column + k] = absent ? kAbsentTime : record_bytes::GetInt32(bytes, base + valueOffset);
          }
        }
      }
    }
    for (std::size_t e = 0; e < inGroup; ++e) {
      const int entry = static_cast<int>(first + e);
      const std::size_t column = e * iterationCount;
      const auto valueOf = [&](int i) {
        const std::size_t at = column + static_cast<std::size_t>(i);
        if (costs) return amounts[at];
        return times[at] == kAbsentTime ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(times[at]);
      };
      if (!CollectCountedValues(type, iterations, ActualPartOf(type, entry), constants_.subUnitsPerDay, valueOf, counted))
        continue;
      byEntry[static_cast<std::size_t>(entry)] = SelectResultPercentile(counted, probability);
    }
  }
  return true;
}

}  // namespace quel
