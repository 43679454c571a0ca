// CRiskFile: the values of a few items read a run of iterations at a time,
// for writers that go through the iterations in order and keep only the
// rows they are writing (the export of iteration values).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "core/file_exception.h"
#include "core/text_format.h"
#include "model/dates/time_axis.h"
#include "model/records/record_bytes.h"
#include "risk/inputs/risk_reference_values.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// Byte ranges of a record closer than this are read as one.
constexpr std::size_t kRangeMergeGap = 4096;
// More separate ranges than this are read as the one span around them.
constexpr std::size_t kMostSeparateRanges = 16;

constexpr auto kTaskValuesBytes = static_cast<std::size_t>(kRiskTaskValuesSize);
constexpr std::size_t kItemValueBytes = 8;  // one double

bool IsTaskColumnType(int type) { return type >= kResultDuration && type <= kResultCost; }

}  // namespace

// What one call reads of each record: byte ranges of the record, laid side
// by side in a row of the buffer, and where each column's bytes lie there.
struct CRiskFile::IterationRowPlan {
  struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  bool wholeRecords = true;
  std::vector<ByteRange> ranges;
  std::vector<std::size_t> rangePlaces;  // of each range in the row
  std::size_t rowBytes = 0;
  std::vector<std::size_t> columnPlaces;  // of each column's bytes in the row
};

CRiskFile::IterationColumn CRiskFile::TaskColumn(int type, std::string_view taskId) {
  IterationColumn column;
  column.type = type;
  if (!IsTaskColumnType(type) || !EnsureOpen()) return column;
  const int entry = FindTaskEntry(taskId);
  if (!IsTaskItem(entry)) return column;
  column.entry = entry;
  column.actual = ActualPartOf(type, column.entry);
  return column;
}

CRiskFile::IterationColumn CRiskFile::ResourceColumn(std::string_view resourceId) {
  IterationColumn column;
  column.type = kResultResources;
  if (!EnsureOpen()) return column;
  const int resource = FindResource(resourceId);
  if (resource < 0 || resource >= header_.SavedResources()) return column;
  column.entry = static_cast<int>(header_.FirstResourceEntry()) + resource;
  if (builtFromPlan_ && plan_->GetRiskResultsOptions().addActuals)
    column.actual = ComputeRiskReferenceValues(*plan_, kResultResources, -1, resource).actualPart;
  return column;
}

CRiskFile::IterationColumn CRiskFile::NpvColumn(bool irr) {
  IterationColumn column;
  column.type = irr ? kResultIrr : kResultNpv;
  if (!EnsureOpen() || !header_.HasNpv()) return column;
  column.entry = static_cast<int>(irr ? header_.IrrEntry() : header_.NpvEntry());
  return column;
}

CRiskFile::IterationRowPlan CRiskFile::PlanIterationRows(std::span<const IterationColumn> columns) const {
  using ByteRange = IterationRowPlan::ByteRange;
  IterationRowPlan plan;
  const auto recordSize = static_cast<std::size_t>(std::max(header_.recordSize, 0));
  std::vector<ByteRange> wanted;
  for (const IterationColumn& column : columns) {
    if (column.entry < 0 || static_cast<std::size_t>(column.entry) >= entries_.size()) continue;
    const auto at = static_cast<std::size_t>(entries_[static_cast<std::size_t>(column.entry)].recordOffset);
    wanted.push_back({at, at + (IsTaskColumnType(column.type) ? kTaskValuesBytes : kItemValueBytes)});
  }
  std::sort(wanted.begin(), wanted.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
  for (const ByteRange& range : wanted) {
    if (!plan.ranges.empty() && range.begin <= plan.ranges.back().end + kRangeMergeGap)
      plan.ranges.back().end = std::max(plan.ranges.back().end, range.end);
    else
      plan.ranges.push_back(range);
  }
  if (plan.ranges.size() > kMostSeparateRanges) plan.ranges = {{plan.ranges.front().begin, plan.ranges.back().end}};
  std::size_t bytes = 0;
  for (const ByteRange& range : plan.ranges) bytes += range.end - range.begin;
  // Small records, or ranges that are most of one, are read whole, many
  // records at a time; otherwise the ranges of each record on their own.
  plan.wholeRecords = recordSize <= kRiskLargestBlockedRecord || 2 * bytes >= recordSize;
  if (plan.wholeRecords) plan.ranges = {{0, recordSize}};
  for (const ByteRange& range : plan.ranges) {
    plan.rangePlaces.push_back(plan.rowBytes);
    plan.rowBytes += range.end - range.begin;
  }
  for (const IterationColumn& column : columns) {
    std::size_t place = 0;
    if (column.entry >= 0 && static_cast<std::size_t>(column.entry) < entries_.size()) {
      const auto at = static_cast<std::size_t>(entries_[static_cast<std::size_t>(column.entry)].recordOffset);
      for (std::size_t r = 0; r < plan.ranges.size(); ++r) {
        if (at >= plan.ranges[r].begin && at < plan.ranges[r].end) place = plan.rangePlaces[r] + at - plan.ranges[r].begin;
      }
    }
    plan.columnPlaces.push_back(place);
  }
  return plan;
}

int CRiskFile::IterationRowsPerRead(std::span<const IterationColumn> columns) const {
  const IterationRowPlan plan = PlanIterationRows(columns);
  if (plan.rowBytes == 0) return 1;
  return static_cast<int>(std::clamp<std::size_t>(readLimits_.readBufferBytes / plan.rowBytes, 1,
                                                  static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

bool CRiskFile::ReadIterationRows(std::span<const IterationColumn> columns, int first, int count,
                                  std::vector<double>& values, std::vector<std::uint8_t>& counted) {
  values.assign(static_cast<std::size_t>(std::max(count, 0)) * columns.size(), std::numeric_limits<double>::quiet_NaN());
  counted.assign(values.size(), 0);
  if (count <= 0) return true;
  if (!EnsureOpen()) return false;
  if (first < 0 || first + count > GetIterationCount()) {
    SetDamagedStatus(CFileException::endOfFile, "an iteration past the last one was asked for");
    return false;
  }
  const IterationRowPlan plan = PlanIterationRows(columns);
  if (plan.rowBytes == 0) return true;
  const auto recordSize = static_cast<std::size_t>(header_.recordSize);
  const auto rowsPerRead = static_cast<std::size_t>(IterationRowsPerRead(columns));
  if (readBuffer_.size() < rowsPerRead * plan.rowBytes) readBuffer_.resize(rowsPerRead * plan.rowBytes);
  const auto dataStart = static_cast<std::uint64_t>(header_.dataOffset);

  for (std::size_t done = 0; done < static_cast<std::size_t>(count);) {
    const std::size_t rows = std::min(rowsPerRead, static_cast<std::size_t>(count) - done);
    const std::uint64_t firstRecord = static_cast<std::uint64_t>(first) + done;
    bool read = true;
    if (plan.wholeRecords) {
      read = storage_.ReadAt(dataStart + recordSize * firstRecord,
                             std::span<std::uint8_t>(readBuffer_.data(), rows * recordSize));
    } else {
      for (std::size_t k = 0; k < rows && read; ++k) {
        for (std::size_t r = 0; r < plan.ranges.size() && read; ++r) {
          const IterationRowPlan::ByteRange& range = plan.ranges[r];
          read = storage_.ReadAt(dataStart + recordSize * (firstRecord + k) + range.begin,
                                 std::span<std::uint8_t>(readBuffer_.data() + k * plan.rowBytes + plan.rangePlaces[r],
                                                         range.end - range.begin));
        }
      }
    }
    if (!read) {
      SetDamagedStatus(CFileException::endOfFile, "the file ends inside a record");
      return false;
    }
    const std::span<const std::uint8_t> bytes(readBuffer_.data(), rows * plan.rowBytes);
    for (std::size_t k = 0; k < rows; ++k) {
      const std::size_t row = (done + k) * columns.size();
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const IterationColumn& column = columns[c];
        if (column.entry < 0 || static_cast<std::size_t>(column.entry) >= entries_.size()) continue;
        const std::size_t at = k * plan.rowBytes + plan.columnPlaces[c];
        double value = 0.0;
        bool takesPart = true;
        if (IsTaskColumnType(column.type)) {
          const RiskTaskValues task = RiskTaskValues::Read(bytes, at);
          value = task.Get(column.type);
          takesPart = !task.IsAbsent();
        } else {
          value = record_bytes::GetDouble(bytes, at);
        }
        // An absent task, or a value that is not a number (a failed rate of
        // return, a damaged record), takes no part in the item's values.
        const bool counts = takesPart && std::isfinite(value);
        if (counts && IsDateResultType(column.type) && !IsNearTimeAxis(value, constants_.subUnitsPerDay)) {
          SetDamagedStatus(CFileException::invalidFile,
                           Format("a date of iteration %d lies far outside the plan's time axis",
                                  static_cast<int>(firstRecord + k) + 1));
          return false;
        }
        values[row + c] = value + column.actual;
        counted[row + c] = counts ? 1 : 0;
      }
    }
    done += rows;
  }
  return true;
}

}  // namespace quel
