/*
 * Loads the fixed values of consecutive task entries for a range of iterations and serves them as
 * one series per entry. FitRiskTaskBlock works out how many entries fit the limits, and that count
 * is meant for RiskTaskValueBlock::Read. Read finds the bytes of a record that cover those
 * entries, fetches them in grouped or single reads, and turns record order into entry order. The
 * block's range fields are set only after the reads succeed, and Series relies on them to find an
 * entry's values.
 */
#include "risk/results/risk_results_task_block.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/parallel_runs.h"
#include "model/records/record_bytes.h"
#include "risk/results/risk_results_storage.h"
#include "risk/results/risk_results_types.h"

namespace quel {

using record_bytes::GetDouble;
using record_bytes::GetInt32;

namespace {

constexpr auto kTaskValuesBytes = static_cast<std::size_t>(kRiskTaskValuesSize);
// Iterations a thread reads in turn when a series takes a read per
// iteration.
constexpr std::size_t kReadsPerRun = 64;

std::size_t RecordOffsetOf(std::span<const RiskResultsEntry> entries, int entry) {
  return static_cast<std::size_t>(entries[static_cast<std::size_t>(entry)].recordOffset);
}

}  // namespace

RiskTaskValues RiskTaskValues::Read(std::span<const std::uint8_t> bytes, std::size_t at) {
  RiskTaskValues values;
  values.duration = GetInt32(bytes, at + risk_task_values::kDuration);
  values.start = GetInt32(bytes, at + risk_task_values::kStart);
  values.finish = GetInt32(bytes, at + risk_task_values::kFinish);
  values.totalFloat = GetInt32(bytes, at + risk_task_values::kFloat);
  values.cost = GetDouble(bytes, at + risk_task_values::kCost);
  return values;
}

// Any type other than the four whole-number ones yields the cost, so the caller must pass a valid
// task result type.
double RiskTaskValues::Get(int type) const {
  switch (type) {
    case kResultDuration:
      return duration;
    case kResultStart:
      return start;
    case kResultFinish:
      return finish;
    case kResultFloat:
      return totalFloat;
    default:
      return cost;
  }
}

int FitRiskTaskBlock(const RiskResultsHeader& header, std::span<const RiskResultsEntry> entries, int first,
                     std::int64_t wanted, int iterations, const RiskReadLimits& limits) {
  // Task entries run up to the plan's, at index `tasks`.
  std::int64_t most = std::min<std::int64_t>(wanted, std::int64_t{header.tasks} - first + 1);
  // With no iterations there is no value memory to budget, and the division below would be by
  // zero. For 1000 iterations an entry takes 24000 bytes, so a 16 MiB budget allows 699 entries.
  if (iterations > 0) {
    const std::size_t perEntry = sizeof(RiskTaskValues) * static_cast<std::size_t>(iterations);
    most = std::min<std::int64_t>(most, static_cast<std::int64_t>(limits.taskValueBytes / perEntry));
  }
  std::size_t low = RecordOffsetOf(entries, first);
  std::size_t high = low + kTaskValuesBytes;
  // Starts at one even when the budget gives zero, so a caller stepping by the result keeps
  // advancing.
  int count = 1;
  while (count < most) {
    const std::size_t offset = RecordOffsetOf(entries, first + count);
    const std::size_t newLow = std::min(low, offset);
    const std::size_t newHigh = std::max(high, offset + kTaskValuesBytes);
    // Tested before the entry is taken. The first misfit ends the block, since a block holds
    // consecutive entries only.
    if (newHigh - newLow > limits.readBufferBytes) break;
    low = newLow;
    high = newHigh;
    ++count;
  }
  return count;
}

bool RiskTaskValueBlock::Read(const RiskResultsStorage& storage, const RiskResultsHeader& header,
                              std::span<const RiskResultsEntry> entries, int first, int count, int iterations,
                              std::size_t readBufferBytes) {
  // Emptied first, so that every early return leaves a block that holds nothing.
  Clear();
  if (count <= 0 || iterations < 0) return false;
  const auto entryCount = static_cast<std::size_t>(count);
  const auto iterationCount = static_cast<std::size_t>(iterations);

  // The span of a record that holds the entries' values (entries normally
  // lie in order, but nothing relies on it).
  std::size_t low = RecordOffsetOf(entries, first);
  std::size_t high = low;
  for (int e = first; e < first + count; ++e) {
    low = std::min(low, RecordOffsetOf(entries, e));
    high = std::max(high, RecordOffsetOf(entries, e) + kTaskValuesBytes);
  }
  offsets_.resize(entryCount);
  // Made relative to `low`, because each read starts there and not at the start of the record.
  for (std::size_t e = 0; e < entryCount; ++e) offsets_[e] = RecordOffsetOf(entries, first + static_cast<int>(e)) - low;
  const std::size_t span = high - low;
  const auto recordSize = static_cast<std::size_t>(header.recordSize);

  // Whole runs of records when the span is most of a record (or records are
  // small): one read covers many iterations and wastes little. Otherwise
  // one read of the span per iteration.
  std::size_t perRead = 1;
  if ((recordSize <= kRiskLargestBlockedRecord || 2 * span >= recordSize) && readBufferBytes > span) {
    // The last record of a read needs only its span. With records of 1000 bytes, a span of 200 and
    // a buffer of 8200, this gives 1 + 8000 / 1000 = 9 records.
    perRead = 1 + (readBufferBytes - span) / recordSize;
  }
  // At least one even for zero iterations, or the `perRead - 1` below would wrap around.
  perRead = std::max<std::size_t>(1, std::min(perRead, iterationCount));
  buffer_.resize((perRead - 1) * recordSize + span);
  values_.resize(entryCount * iterationCount);

  const auto dataStart = static_cast<std::uint64_t>(header.dataOffset) + low;
  if (perRead == 1 && iterationCount >= 2 * kReadsPerRun) {
    // A read per iteration costs a system call each: a long series is read
    // on several threads, each into a span of its own.
    std::atomic<bool> failed{false};
    ForEachRunInParallel(iterationCount, kReadsPerRun, [&](std::size_t from, std::size_t to) {
      std::vector<std::uint8_t> bytes(span);
      for (std::size_t i = from; i < to && !failed.load(std::memory_order_relaxed); ++i) {
        if (!storage.ReadAt(dataStart + std::uint64_t{recordSize} * i, bytes)) {
          failed.store(true, std::memory_order_relaxed);
          return;
        }
        for (std::size_t e = 0; e < entryCount; ++e) {
          // Each iteration writes slots of its own, so the threads need no lock.
          values_[e * iterationCount + i] = RiskTaskValues::Read(bytes, offsets_[e]);
        }
      }
    });
    if (failed.load(std::memory_order_relaxed)) {
      Clear();
      return false;
    }
  } else {
    for (std::size_t firstIteration = 0; firstIteration < iterationCount;) {
      // The last read shrinks to the iterations left: 10 iterations at 4 per read go as 4, 4 and
      // 2.
      const std::size_t inRead = std::min(perRead, iterationCount - firstIteration);
      const std::span<std::uint8_t> bytes(buffer_.data(), (inRead - 1) * recordSize + span);
      if (!storage.ReadAt(dataStart + std::uint64_t{recordSize} * firstIteration, bytes)) {
        Clear();
        return false;
      }
      for (std::size_t k = 0; k < inRead; ++k) {
        const std::size_t base = k * recordSize;
        // Points at this iteration in the first entry's series; a step of iterationCount reaches
        // the same iteration of the next entry.
        RiskTaskValues* out = values_.data() + firstIteration + k;
        for (std::size_t e = 0; e < entryCount; ++e)
          out[e * iterationCount] = RiskTaskValues::Read(bytes, base + offsets_[e]);
      }
      firstIteration += inRead;
    }
  }
  first_ = first;
  count_ = count;
  iterations_ = iterations;
  return true;
}

// The vectors keep their memory for the next Read; only the range is reset, so Holds refuses every
// entry.
void RiskTaskValueBlock::Clear() {
  first_ = 0;
  count_ = 0;
  iterations_ = 0;
}

// With first_ 10 and 100 iterations, entry 12 starts at value 200. The span points into values_,
// so a later Read can invalidate or overwrite it.
std::span<const RiskTaskValues> RiskTaskValueBlock::Series(int entry) const {
  const auto iterations = static_cast<std::size_t>(iterations_);
  return std::span<const RiskTaskValues>(values_.data() + static_cast<std::size_t>(entry - first_) * iterations,
                                         iterations);
}

}  // namespace quel
