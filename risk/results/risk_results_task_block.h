#pragma once
// The fixed values of a run of task entries (tasks and the plan) in every
// iteration, read from the results file with few large reads.
//
// A consumer that walks the tasks one after another (sensitivity,
// percentile and statistic fields) would otherwise pay one small read per
// iteration per task, and a record of a large plan holds every task. The
// block reads, for each iteration, the bytes that span its entries (one read
// per iteration), or whole runs of records when those spans cover most of a
// record; its memory is bounded by RiskReadLimits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "risk/results/risk_results_layout.h"

namespace quel {

class RiskResultsStorage;

// The fixed values of a task (or the plan) in one iteration, as stored.
struct RiskTaskValues {
  std::int32_t duration = 0;
  std::int32_t start = 0;
  std::int32_t finish = 0;
  std::int32_t totalFloat = 0;
  double cost = 0.0;

  // The values at `at` of a record's bytes (kRiskTaskValuesSize of them).
  static RiskTaskValues Read(std::span<const std::uint8_t> bytes, std::size_t at);
  // The value of a task result type, kResultDuration to kResultCost.
  double Get(int type) const;
  // The task did not take part in the iteration.
  bool IsAbsent() const { return start == -1; }
};

// Memory a results reader may use for reads across tasks.
struct RiskReadLimits {
  // Task values kept in memory (24 bytes per entry per iteration).
  std::size_t taskValueBytes = std::size_t{16} << 20;
  // The largest single read.
  std::size_t readBufferBytes = std::size_t{8} << 20;
  // One type's values of every task in every iteration, kept by a pass that
  // takes a percentile of every task (more: a pass per group of tasks).
  std::size_t columnBytes = std::size_t{512} << 20;
  // The bytes that pass holds at once: runs of small records, or pieces of
  // a run of large ones, little enough to stay in the cache while their
  // values are shared out.
  std::size_t columnReadBytes = std::size_t{1} << 20;
};

// Records up to this size are always read many at a time; from a larger
// record only the span of the wanted entries is read.
inline constexpr std::size_t kRiskLargestBlockedRecord = 4096;

// How many entries from `first` (at least 1, at most `wanted`) a block can
// hold: task entries only (up to and including the plan's), within the
// value budget and with their span of a record within the read buffer.
// `first` must be a task entry.
int FitRiskTaskBlock(const RiskResultsHeader& header, std::span<const RiskResultsEntry> entries, int first,
                     std::int64_t wanted, int iterations, const RiskReadLimits& limits);

class RiskTaskValueBlock {
 public:
  // Reads entries [first, first + count) in iterations [0, iterations);
  // the entries must be checked task entries and the iterations records
  // present in the file. False (and an empty block) when a read fails.
  bool Read(const RiskResultsStorage& storage, const RiskResultsHeader& header,
            std::span<const RiskResultsEntry> entries, int first, int count, int iterations,
            std::size_t readBufferBytes);
  void Clear();

  bool Holds(int entry, int iterations) const {
    return count_ > 0 && iterations == iterations_ && entry >= first_ && entry - first_ < count_;
  }
  bool IsEmpty() const { return count_ == 0; }
  int First() const { return first_; }
  int Count() const { return count_; }
  int Iterations() const { return iterations_; }
  // The entry's values, one per iteration; the entry must be held.
  std::span<const RiskTaskValues> Series(int entry) const;

 private:
  int first_ = 0;
  int count_ = 0;
  int iterations_ = 0;
  std::vector<RiskTaskValues> values_;  // entry by entry, each for every iteration
  std::vector<std::size_t> offsets_;    // of each entry's values from the start of the span
  std::vector<std::uint8_t> buffer_;
};

}  // namespace quel
