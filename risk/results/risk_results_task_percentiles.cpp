// CRiskFile: a percentile of one task or of every task without building
// their distributions. A walk that writes a percentile into every task reads
// the records once, front to back, keeping the one value it needs of each
// task in a column of its own, and then chooses each task's percentile from
// its column.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "core/file_exception.h"
#include "model/dates/time_axis.h"
#include "model/records/record_bytes.h"
#include "risk/inputs/risk_reference_values.h"
#include "risk/results/result_statistics.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

constexpr auto kTaskValuesBytes = static_cast<std::size_t>(kRiskTaskValuesSize);
// A time value of an iteration the task took no part in.
constexpr std::int32_t kAbsentTime = std::numeric_limits<std::int32_t>::min();

// A stored value at `at`: on a little-endian machine its bytes as they lie,
// one load where the byte-by-byte form costs a dozen instructions a value.
std::int32_t LoadStoredTime(std::span<const std::uint8_t> bytes, std::size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.subspan(at, sizeof value).data(), sizeof value);
    return value;
  }
  return record_bytes::GetInt32(bytes, at);
}

double LoadStoredAmount(std::span<const std::uint8_t> bytes, std::size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    double value = 0.0;
    std::memcpy(&value, bytes.subspan(at, sizeof value).data(), sizeof value);
    return value;
  }
  return record_bytes::GetDouble(bytes, at);
}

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

// A task entry's values at `offset` of a piece.
struct TaskEntryPlace {
  std::size_t entry = 0;
  std::size_t offset = 0;
};

// A byte range of a record and the task entries in it, front to back.
struct TaskEntryPiece {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<TaskEntryPlace> entries;
};

// A run of iterations is shared out together, so that each task takes a
// run's values side by side (one cache line and one page touched for the
// run, not one for every value).
constexpr std::size_t kRecordsPerShare = 16;
// Tasks whose columns are gathered from the runs at a time: a block's
// values of one run lie together.
constexpr std::size_t kSelectionBlock = 64;

// The records of a run: as many whole records as `readBytes` holds, when
// that is at least kRecordsPerShare; else kRecordsPerShare, each read in
// pieces.
std::size_t RecordsPerRun(std::size_t recordSize, std::size_t readBytes) {
  recordSize = std::max<std::size_t>(recordSize, 1);
  return recordSize * kRecordsPerShare <= readBytes ? readBytes / recordSize : kRecordsPerShare;
}

// The room of one record's piece in the buffer: a whole number of pages
// and five cache lines, so that the pieces of a run, read side by side,
// fall into different cache sets.
std::size_t PieceSlotBytes(std::size_t pieceBytes) {
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kSetShift = 5 * 64;
  return (pieceBytes + kPage - 1) / kPage * kPage + kSetShift;
}

// The byte ranges a run's records are read in for the entries at `offsets`
// (entry first + i at offsets[i]): the whole record where a run of whole
// records fits `readBytes`, else pieces of a record, each its share of it.
std::vector<TaskEntryPiece> PlanTaskEntryPieces(std::size_t first, std::span<const std::size_t> offsets,
                                                std::size_t recordSize, std::size_t readBytes) {
  std::vector<TaskEntryPiece> pieces;
  std::vector<TaskEntryPlace> places;
  places.reserve(offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) places.push_back({first + i, offsets[i]});
  std::sort(places.begin(), places.end(),
            [](const TaskEntryPlace& a, const TaskEntryPlace& b) { return a.offset < b.offset; });
  if (recordSize * kRecordsPerShare <= readBytes) {
    TaskEntryPiece& whole = pieces.emplace_back();
    whole.end = recordSize;
    whole.entries = std::move(places);
    return pieces;
  }
  const std::size_t pieceBytes = std::max(readBytes / kRecordsPerShare, kTaskValuesBytes);
  for (const TaskEntryPlace& place : places) {
    if (pieces.empty() || place.offset + kTaskValuesBytes > pieces.back().begin + pieceBytes) {
      TaskEntryPiece& piece = pieces.emplace_back();
      piece.begin = place.offset;
    }
    TaskEntryPiece& piece = pieces.back();
    piece.end = place.offset + kTaskValuesBytes;
    piece.entries.push_back({place.entry, place.offset - piece.begin});
  }
  return pieces;
}

// Where a group's values are kept: run by run, in each run the group's
// tasks after each other, a task's values of the run side by side.
struct RunLayout {
  std::size_t tasks = 0;
  std::size_t runLength = 0;
  std::size_t iterations = 0;
};

// The whole columns of tasks [block, block + count) of the group, one
// after the other in `columns`.
template <typename Value>
void GatherColumns(const Value* kept, const RunLayout& layout, std::size_t block, std::size_t count,
                   std::vector<Value>& columns) {
  columns.resize(count * layout.iterations);
  for (std::size_t from = 0, run = 0; from < layout.iterations; from += layout.runLength, ++run) {
    const std::size_t records = std::min(layout.runLength, layout.iterations - from);
    for (std::size_t e = 0; e < count; ++e) {
      const Value* source = kept + (run * layout.tasks + block + e) * layout.runLength;
      std::copy(source, source + records, columns.begin() + static_cast<std::ptrdiff_t>(e * layout.iterations + from));
    }
  }
}

// Runs `work(first, step)` on up to eight threads (the caller's among them)
// over `count` items, thread t taking items t, t + step, ...; the first
// failure of any thread is raised on the caller's once all have ended.
template <typename Work>
void RunSharedOut(std::size_t count, const Work& work) {
  constexpr std::size_t kMaxThreads = 8;
  constexpr std::size_t kItemsPerThread = 2;
  const std::size_t hardware = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  const std::size_t threads = std::clamp<std::size_t>(count / kItemsPerThread, 1, std::min(hardware, kMaxThreads));
  if (threads == 1) {
    work(0, 1);
    return;
  }
  std::vector<std::exception_ptr> failures(threads);
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t)
      helpers.emplace_back([&, t] {
        try {
          work(t, threads);
        } catch (...) {
          failures[t] = std::current_exception();
        }
      });
    try {
      work(0, threads);
    } catch (...) {
      failures[0] = std::current_exception();
    }
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

// Chooses the percentile of task after task from its column of stored
// values, as the task's loaded distribution would give it, reusing its
// buffers from task to task.
class PercentileSelection {
 public:
  PercentileSelection(int type, double probability, int iterations, int subUnitsPerDay)
      : type_(type), probability_(probability), iterations_(iterations), subUnitsPerDay_(subUnitsPerDay) {
    const std::int64_t axis = GetTimeAxisLength(std::max(subUnitsPerDay, 1));
    lowestDate_ = -axis;
    highestDate_ = 2 * axis;
  }

  // Whole plan times (Duration, Start, Finish, Float).
  double OfTimes(std::span<const std::int32_t> column, double actual) {
    const bool everyIteration = CountsEveryIteration(type_);
    // An absent iteration counts as 0, not as 0 plus the actual part: that
    // mix is chosen among the values themselves.
    if (everyIteration && actual != 0.0) {
      const auto valueOf = [&](int i) {
        const std::int32_t stored = column[static_cast<std::size_t>(i)];
        return stored == kAbsentTime ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(stored);
      };
      return OfCounted(valueOf, actual);
    }
    keys_.resize(column.size());
    std::size_t kept = 0;
    if (everyIteration) {
      for (const std::int32_t stored : column) keys_[kept++] = stored == kAbsentTime ? 0 : stored;
    } else {
      for (const std::int32_t stored : column)
        if (stored != kAbsentTime) keys_[kept++] = stored;
    }
    const std::span<std::int32_t> keys(keys_.data(), kept);
    if (IsDateResultType(type_) && !keys.empty()) {
      const auto [earliest, latest] = std::minmax_element(keys.begin(), keys.end());
      if (*earliest < lowestDate_ || *latest > highestDate_) return 0.0;
    }
    return static_cast<double>(SelectResultPercentile(keys, probability_, counts_)) + actual;
  }

  // Costs (NaN where the task took no part).
  double OfAmounts(std::span<const double> column, double actual) {
    return OfCounted([&](int i) { return column[static_cast<std::size_t>(i)]; }, actual);
  }

 private:
  template <typename ValueOf>
  double OfCounted(ValueOf valueOf, double actual) {
    if (!CollectCountedValues(type_, iterations_, actual, subUnitsPerDay_, valueOf, values_)) return 0.0;
    return SelectResultPercentile(values_, probability_);
  }

  int type_;
  double probability_;
  int iterations_;
  int subUnitsPerDay_;
  std::int64_t lowestDate_ = 0;
  std::int64_t highestDate_ = 0;
  std::vector<std::int32_t> keys_;
  std::vector<std::uint32_t> counts_;
  std::vector<double> values_;
};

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
  const auto dataStart = static_cast<std::uint64_t>(header_.dataOffset);
  const std::size_t runLength = std::min(RecordsPerRun(recordSize, readLimits_.columnReadBytes), iterationCount);
  const std::size_t runs = (iterationCount + runLength - 1) / runLength;
  const std::size_t groupSize = std::clamp<std::size_t>(readLimits_.columnBytes / (valueBytes * runs * runLength), 1,
                                                        static_cast<std::size_t>(tasks));
  const std::size_t valueOffset = TaskValueOffset(type);
  // The values are kept run by run: a run's values of one task side by side,
  // the group's tasks after each other, so that sharing a run out writes
  // front to back. No byte needs clearing first: each is written before it
  // is read.
  const std::size_t keptValues = runs * std::min(groupSize, static_cast<std::size_t>(tasks)) * runLength;
  std::unique_ptr<std::int32_t[]> times;
  std::unique_ptr<double[]> amounts;
  if (costs)
    amounts = std::make_unique_for_overwrite<double[]>(keptValues);
  else
    times = std::make_unique_for_overwrite<std::int32_t[]>(keptValues);

  std::vector<std::size_t> offsets;
  for (std::size_t first = 0; first < static_cast<std::size_t>(tasks); first += groupSize) {
    const std::size_t inGroup = std::min(groupSize, static_cast<std::size_t>(tasks) - first);
    offsets.clear();
    for (std::size_t e = first; e < first + inGroup; ++e) offsets.push_back(static_cast<std::size_t>(entries_[e].recordOffset));
    const std::vector<TaskEntryPiece> pieces = PlanTaskEntryPieces(first, offsets, recordSize, readLimits_.columnReadBytes);
    const bool wholeRecords = pieces.size() == 1 && pieces.front().begin == 0 && pieces.front().end == recordSize;
    // Through the records a run at a time, each read small enough to stay in
    // the cache while its values are shared out. The runs are shared among
    // threads, each with a buffer of its own: a run's values go to a part of
    // the kept values no other run writes. shareRun is false when the file
    // ends inside the run.
    const auto shareRun = [&](std::size_t run, std::vector<std::uint8_t>& buffer) {
      const std::size_t from = run * runLength;
      const std::size_t records = std::min(runLength, iterationCount - from);
      for (const TaskEntryPiece& piece : pieces) {
        const std::size_t pieceBytes = piece.end - piece.begin;
        const std::size_t stride = wholeRecords ? recordSize : PieceSlotBytes(pieceBytes);
        const std::size_t bufferBytes = (records - 1) * stride + pieceBytes;
        if (buffer.size() < bufferBytes) buffer.resize(bufferBytes);
        const std::span<std::uint8_t> bytes(buffer.data(), bufferBytes);
        bool read = true;
        if (wholeRecords) {
          read = storage_.ReadAt(dataStart + std::uint64_t{recordSize} * from, bytes);
        } else {
          for (std::size_t k = 0; k < records && read; ++k)
            read = storage_.ReadAt(dataStart + std::uint64_t{recordSize} * (from + k) + piece.begin,
                                   bytes.subspan(k * stride, pieceBytes));
        }
        if (!read) return false;
        for (const TaskEntryPlace& place : piece.entries) {
          const std::size_t kept = (run * inGroup + (place.entry - first)) * runLength;
          for (std::size_t k = 0; k < records; ++k) {
            const std::size_t base = k * stride + place.offset;
            const bool absent = LoadStoredTime(bytes, base + risk_task_values::kStart) == -1;
            if (costs) {
              amounts[kept + k] =
                  absent ? std::numeric_limits<double>::quiet_NaN() : LoadStoredAmount(bytes, base + valueOffset);
            } else {
              // A stored value equal to the mark (a damaged record) reads
              // as absent too.
              times[kept + k] = absent ? kAbsentTime : LoadStoredTime(bytes, base + valueOffset);
            }
          }
        }
      }
      return true;
    };
    std::atomic<bool> readFailed = false;
    const auto shareRuns = [&](std::size_t firstRun, std::size_t step) {
      std::vector<std::uint8_t> ownBuffer;
      std::vector<std::uint8_t>& buffer = firstRun == 0 ? readBuffer_ : ownBuffer;
      for (std::size_t run = firstRun; run < runs && !readFailed.load(std::memory_order_relaxed); run += step)
        if (!shareRun(run, buffer)) readFailed = true;
    };
    RunSharedOut(runs, shareRuns);
    if (readFailed) {
      SetDamagedStatus(CFileException::endOfFile, "the file ends inside a record");
      byEntry.assign(byEntry.size(), 0.0);
      return false;
    }
    // A block of tasks' columns at a time, gathered from the runs; the
    // blocks are shared among threads, each choosing with its own buffers.
    const RunLayout layout{inGroup, runLength, iterationCount};
    std::vector<double> actuals(inGroup);
    for (std::size_t e = 0; e < inGroup; ++e) actuals[e] = ActualPartOf(type, static_cast<int>(first + e));
    const std::size_t blocks = (inGroup + kSelectionBlock - 1) / kSelectionBlock;
    const auto selectBlocks = [&](std::size_t firstBlock, std::size_t step) {
      PercentileSelection selection(type, probability, iterations, constants_.subUnitsPerDay);
      std::vector<std::int32_t> timeColumns;
      std::vector<double> amountColumns;
      for (std::size_t b = firstBlock; b < blocks; b += step) {
        const std::size_t block = b * kSelectionBlock;
        const std::size_t inBlock = std::min(kSelectionBlock, inGroup - block);
        if (costs)
          GatherColumns(amounts.get(), layout, block, inBlock, amountColumns);
        else
          GatherColumns(times.get(), layout, block, inBlock, timeColumns);
        for (std::size_t e = 0; e < inBlock; ++e) {
          const std::size_t column = e * iterationCount;
          const double actual = actuals[block + e];
          byEntry[first + block + e] =
              costs ? selection.OfAmounts(std::span<const double>(amountColumns.data() + column, iterationCount), actual)
                    : selection.OfTimes(std::span<const std::int32_t>(timeColumns.data() + column, iterationCount),
                                        actual);
        }
      }
    };
    RunSharedOut(blocks, selectBlocks);
  }
  return true;
}

}  // namespace quel
