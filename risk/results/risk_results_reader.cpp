// CRiskFile: selecting an item and reading its values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "model/dates/time_axis.h"
#include "model/records/plan_records.h"
#include "model/records/record_bytes.h"
#include "risk/inputs/risk_reference_values.h"
#include "risk/results/risk_results_file.h"
#include "risk/string_ids.h"

namespace quel {

using record_bytes::GetDouble;
using record_bytes::GetInt32;

namespace {

// Resource, NPV and IRR values: records up to a page are read in blocks of
// about kReadBlockBytes, many records per read; from a larger record only
// the item's bytes are read, so that one item of a large file costs one
// small read per iteration rather than a pass over the whole file. Task
// values go through the task block, which reads the same way for a single
// task and in large reads for a walk over the tasks.
constexpr std::size_t kReadBlockBytes = 1 << 20;

}  // namespace

// Records of equal size follow one another from dataOffset, and an entry lies at the same offset
// in each. With dataOffset 1000, recordSize 240 and recordOffset 48, iteration 3 is at 1000 + 48 +
// 720 = 1768. Each factor is widened before the multiplication, so the product cannot overflow 32
// bits. Nothing is range-checked here: callers must check the entry and the iteration first.
std::uint64_t CRiskFile::RecordPosition(int entry, int iteration) const {
  return static_cast<std::uint64_t>(header_.dataOffset) +
         static_cast<std::uint64_t>(entries_[static_cast<std::size_t>(entry)].recordOffset) +
         static_cast<std::uint64_t>(header_.recordSize) * static_cast<std::uint64_t>(iteration);
}

// Only names the item; the bytes are read later by ReadItemValues, which depends on the fields set
// here. The selection is written after every check has passed, so a failed call leaves the
// previous one whole.
bool CRiskFile::SelectTask(int type, std::string_view taskId) {
  if (type < kResultDuration || type > kResultCost) return false;
  if (!EnsureOpen()) return false;
  const int entry = FindTaskEntry(taskId);
  if (entry < 0) {
    statusText_ = LoadResString(kStrNoTaskData);
    return false;
  }
  selection_.type = type;
  selection_.entry = entry;
  selection_.taskEntry = entry;
  // Task entries take the indexes 0 to tasks - 1 and the entry right after them, index tasks,
  // holds the whole plan's values.
  selection_.wholePlan = entry == header_.tasks;
  selection_.resource = -1;
  selection_.taskId.assign(taskId);
  selection_.resourceId.clear();
  return true;
}

// Resource entries lie one after another from FirstResourceEntry. If that is 41, resource 2 is
// entry 43. The resource index is kept beside the entry because the reference values and the check
// against the saved resources need it.
bool CRiskFile::SelectResource(std::string_view resourceId) {
  if (!EnsureOpen()) return false;
  const int resource = FindResource(resourceId);
  if (resource < 0) {
    statusText_ = LoadResString(kStrNoRiskDataForResource);
    return false;
  }
  selection_.type = kResultResources;
  selection_.entry = static_cast<int>(header_.FirstResourceEntry()) + resource;
  selection_.taskEntry = -1;
  selection_.wholePlan = true;
  selection_.resource = resource;
  selection_.taskId.clear();
  selection_.resourceId.assign(resourceId);
  return true;
}

// NPV and IRR belong to no task or resource, so the indexes become -1 and both ids are cleared;
// otherwise values of the previously selected item would linger beside the new type.
bool CRiskFile::SelectNpv(bool irr) {
  if (!EnsureOpen()) return false;
  if (!header_.HasNpv()) {
    statusText_ = LoadResString(kStrNpvNotSaved);
    return false;
  }
  selection_.type = irr ? kResultIrr : kResultNpv;
  selection_.entry = static_cast<int>(irr ? header_.IrrEntry() : header_.NpvEntry());
  selection_.taskEntry = -1;
  selection_.wholePlan = true;
  selection_.resource = -1;
  selection_.taskId.clear();
  selection_.resourceId.clear();
  return true;
}

// Fills two vectors with one element per iteration: the value, and 1 or 0 for whether it counts.
// Uncounted iterations keep their place, so index i is the same iteration in both and across
// items. The item comes from selection_, so a Select function must have succeeded before. A
// failure while reading can leave the vectors partly filled, and they must not be used after
// false.
bool CRiskFile::ReadItemValues(std::vector<double>& values, std::vector<int>& counted) {
  if (!EnsureOpen()) return false;
  const bool taskItem = selection_.type >= kResultDuration && selection_.type <= kResultCost;
  if (builtFromPlan_) {
    // The whole-plan entry is passed as task -1, as are resources, NPV and IRR.
    const int task = taskItem && selection_.entry < header_.tasks ? selection_.entry : -1;
    selection_.reference = ComputeRiskReferenceValues(*plan_, selection_.type, task, selection_.resource);
  }
  if (taskItem && !IsTaskItem(selection_.entry)) return false;
  // Checked before the general test of the entry, so that a resource without saved values gets its
  // own message rather than a bare false.
  if (selection_.type == kResultResources && (selection_.resource < 0 || selection_.resource >= header_.SavedResources())) {
    statusText_ = LoadResString(kStrResourcesNotSaved);
    return false;
  }
  if (selection_.entry < 0 || static_cast<std::size_t>(selection_.entry) >= entries_.size()) return false;

  const int total = GetIterationCount();
  values.assign(static_cast<std::size_t>(total), 0.0);
  counted.assign(static_cast<std::size_t>(total), 1);
  constexpr std::size_t itemBytes = 8;  // one double
  // Only amounts that add up take the actual part: resource use, duration and cost. Dates, float,
  // NPV and IRR stay as read. With an actual part of 120, a simulated duration of 480 is returned
  // as 600.
  const bool addActual = builtFromPlan_ && plan_->GetRiskResultsOptions().addActuals &&
                         (selection_.type == kResultResources || selection_.type == kResultDuration || selection_.type == kResultCost);
  const double actual = addActual ? selection_.reference.actualPart : 0.0;

  if (taskItem) {
    std::span<const RiskTaskValues> series;
    if (!ReadTaskSeries(selection_.entry, total, series)) return false;
    for (std::size_t i = 0; i < series.size(); ++i) {
      const double value = series[i].Get(selection_.type);
      // An absent task, or a value that is not a number (a damaged record),
      // has no place in a distribution.
      if (series[i].IsAbsent() || !std::isfinite(value)) counted[i] = 0;
      // Only dates that still count are tested. One date off the axis fails the whole item,
      // whereas a value that is not finite merely drops its own iteration.
      if (counted[i] != 0 && IsDateResultType(selection_.type) && !IsNearTimeAxis(value, constants_.subUnitsPerDay)) {
        SetDamagedStatus(CFileException::invalidFile,
                         Format("a date of iteration %d lies far outside the plan's time axis", static_cast<int>(i) + 1));
        return false;
      }
      // Stored even when the iteration is not counted, so a NaN can stand in values; counted
      // decides what may be used.
      values[i] = value + actual;
    }
    return true;
  }

  // Small records are read many at a time; the item's bytes lie at the same
  // place in each.
  const auto recordSize = static_cast<std::size_t>(header_.recordSize);
  const auto itemOffset = static_cast<std::size_t>(entries_[static_cast<std::size_t>(selection_.entry)].recordOffset);
  // Records of 1000 bytes give 1048576 / 1000 = 1048 records per read, or 1048000 bytes. A record
  // above the limit gives 1, which below means reading just the item's 8 bytes.
  const std::size_t perBlock = recordSize <= kRiskLargestBlockedRecord ? kReadBlockBytes / recordSize : 1;
  const std::size_t blockBytes = perBlock == 1 ? itemBytes : perBlock * recordSize;
  // The buffer only grows and is reused by later calls. A larger one does no harm, as each read
  // takes a span of the exact length.
  if (readBuffer_.size() < blockBytes) readBuffer_.resize(blockBytes);

  for (int first = 0; first < total;) {
    // The last block may be short: 2500 iterations at 1048 per block are read as 1048, 1048 and
    // 404. Asking for a full block there would run past the last record.
    const auto inBlock = static_cast<int>(std::min<std::size_t>(perBlock, static_cast<std::size_t>(total - first)));
    std::span<const std::uint8_t> block;
    std::size_t stride = 0;
    std::size_t at = 0;
    if (perBlock == 1) {
      block = std::span<std::uint8_t>(readBuffer_.data(), itemBytes);
      // RecordPosition already includes the item's offset, so the value starts at byte 0 of the
      // buffer and both at and stride stay 0.
      if (!storage_.ReadAt(RecordPosition(selection_.entry, first), std::span<std::uint8_t>(readBuffer_.data(), itemBytes))) {
        SetDamagedStatus(CFileException::endOfFile, "the file ends inside a record");
        return false;
      }
    } else {
      const std::size_t bytes = static_cast<std::size_t>(inBlock) * recordSize;
      // Starts at the record, not at the item, because whole records are read; the item's offset
      // is applied in memory through at. Adding it here as well would shift every value and push
      // the last block beyond the final record.
      const std::uint64_t recordStart = static_cast<std::uint64_t>(header_.dataOffset) +
                                        std::uint64_t{recordSize} * static_cast<std::uint64_t>(first);
      if (!storage_.ReadAt(recordStart, std::span<std::uint8_t>(readBuffer_.data(), bytes))) {
        SetDamagedStatus(CFileException::endOfFile, "the file ends inside a record");
        return false;
      }
      block = std::span<const std::uint8_t>(readBuffer_.data(), bytes);
      stride = recordSize;
      at = itemOffset;
    }
    for (int k = 0; k < inBlock; ++k, at += stride) {
      const auto i = static_cast<std::size_t>(first + k);
      const double value = GetDouble(block, at);
      // A value that is not a number (a failed IRR, a damaged record) has no
      // place in a distribution.
      if (!std::isfinite(value)) counted[i] = 0;
      values[i] = value + actual;
    }
    first += inBlock;
  }
  return true;
}

// Serves one entry's values over all iterations from taskBlock_, reading from the file only when
// the block does not hold that entry for this number of iterations. The span owns nothing and is
// meant to be used before the next read or Clear of the block.
bool CRiskFile::ReadTaskSeries(int entry, int iterations, std::span<const RiskTaskValues>& series) {
  if (!taskBlock_.Holds(entry, iterations)) {
    // A read just past the block continues a walk over the tasks: the next
    // block is twice as large. Any other read starts again with one entry.
    std::int64_t wanted = 1;
    if (!taskBlock_.IsEmpty() && taskBlock_.Iterations() == iterations) {
      const std::int64_t end = std::int64_t{taskBlock_.First()} + taskBlock_.Count();
      // A block with First 10 and Count 4 ends at 14. Entries 14 to 18 count as continuing the
      // walk and ask for 8 entries; entry 19, or one before 10, asks for 1. The small gap lets a
      // walk skip some tasks without losing its large reads.
      if (entry >= end && entry - end <= taskBlock_.Count()) wanted = 2 * std::int64_t{taskBlock_.Count()};
    }
    // The doubled size is only a wish: the count that is read comes from FitRiskTaskBlock, which
    // is given the entries and the read limits.
    const int count = FitRiskTaskBlock(header_, entries_, entry, wanted, iterations, readLimits_);
    bool read = taskBlock_.Read(storage_, header_, entries_, entry, count, iterations, readLimits_.readBufferBytes);
    // The wanted entry alone needs fewer bytes of the file.
    if (!read && count > 1) {
      read = taskBlock_.Read(storage_, header_, entries_, entry, 1, iterations, readLimits_.readBufferBytes);
    }
    if (!read) {
      SetDamagedStatus(CFileException::endOfFile, "the file ends inside a record");
      return false;
    }
  }
  series = taskBlock_.Series(entry);
  return true;
}

// Works on selection_.values and selection_.counted, so it must follow a successful ReadItemValues
// into these two. iterationTotal includes the iterations left out, countedIterations does not:
// 1000 iterations with 3 failed ones give 1000 and 997. The bars are cleared because they were
// built from the previous distribution; BuildBars has to be called again.
void CRiskFile::ComputeDistribution() {
  selection_.iterationTotal = static_cast<int>(selection_.values.size());
  selection_.countedIterations = static_cast<int>(std::count(selection_.counted.begin(), selection_.counted.end(), 1));
  ComputeResultDistribution(selection_.values, selection_.counted, selection_.type, unitStep_, selection_.distribution);
  bars_.Clear();
}

bool CRiskFile::LoadTaskDistribution(int type, std::string_view taskId) {
  if (!SelectTask(type, taskId) || !ReadItemValues(selection_.values, selection_.counted)) return false;
  ComputeDistribution();
  return true;
}

bool CRiskFile::LoadResourceDistribution(std::string_view resourceId) {
  if (!SelectResource(resourceId) || !ReadItemValues(selection_.values, selection_.counted)) return false;
  ComputeDistribution();
  return true;
}

bool CRiskFile::LoadNpvDistribution(bool irr) {
  if (!SelectNpv(irr) || !ReadItemValues(selection_.values, selection_.counted)) return false;
  ComputeDistribution();
  return true;
}

// Reads into the caller's vector and leaves selection_.values and the loaded distribution alone,
// though the selection itself moves to this task. The counted marks go to a scratch member and are
// not handed out; the overload below returns them.
bool CRiskFile::ReadTaskValues(int type, std::string_view taskId, std::vector<double>& values) {
  return SelectTask(type, taskId) && ReadItemValues(values, scratchCounted_);
}

bool CRiskFile::ReadTaskValues(int type, std::string_view taskId, std::vector<double>& values,
                               std::vector<int>& counted) {
  return SelectTask(type, taskId) && ReadItemValues(values, counted);
}

// The block held was sized under the old limits. Dropping it makes the next read start again with
// one entry under the new ones.
void CRiskFile::SetReadLimits(const RiskReadLimits& limits) {
  readLimits_ = limits;
  taskBlock_.Clear();
}

bool CRiskFile::ReadResourceValues(std::string_view resourceId, std::vector<double>& values) {
  return SelectResource(resourceId) && ReadItemValues(values, scratchCounted_);
}

bool CRiskFile::ReadNpvValues(bool irr, std::vector<double>& values) {
  return SelectNpv(irr) && ReadItemValues(values, scratchCounted_);
}

// Looks up a single value without touching the selection, the loaded distribution or the task
// block. Causes go to error, not to statusText_, and value is written only on success. The number
// is returned as stored: the actual part that ReadItemValues may add is not included.
bool CRiskFile::GetIterationValue(int iteration, int type, std::string_view item, std::string& error, double& value) {
  // EnsureOpen may replace the status text. It is kept and put back, so that a single lookup does
  // not overwrite the message of an earlier operation.
  const std::string keepStatus = statusText_;
  const bool open = EnsureOpen();
  const std::string openStatus = statusText_;
  statusText_ = keepStatus;
  if (!open) {
    error = openStatus;
    return false;
  }
  const PlanRecords& records = plan_->GetRecords();
  int entry = -1;
  switch (type) {
    case kResultResources: {
      if (header_.resources <= 0) {
        error = LoadResString(kStrNoResourceInfo);
        return false;
      }
      int resource = -1;
      // The position in the plan is used directly as the position among the file's resources. The
      // first id that matches, ignoring case, wins.
      for (int r = 0; r < records.GetResourceCount(); ++r) {
        if (EqualsNoCase(records.GetResource(r)->ID, item)) {
          resource = r;
          break;
        }
      }
      // A resource added since the run has no values in the file.
      if (resource < 0 || resource >= header_.resources) {
        error = LoadResString(kStrResourceNotInPlan);
        return false;
      }
      entry = static_cast<int>(header_.FirstResourceEntry()) + resource;
      break;
    }
    case kResultIrr:
    case kResultNpv:
      if (type == kResultIrr ? !header_.HasIrr() : !header_.HasNpv()) {
        error = LoadResString(type == kResultIrr ? kStrNoIrrInfo : kStrNoNpvInfo);
        return false;
      }
      entry = static_cast<int>(type == kResultIrr ? header_.IrrEntry() : header_.NpvEntry());
      break;
    case kResultDuration:
    case kResultStart:
    case kResultFinish:
    case kResultFloat:
    case kResultCost:
      if (item.empty()) {
        // An empty item means the whole plan, whose entry follows the last task.
        entry = header_.tasks;
      } else {
        entry = records.GetTaskIndexById(item);
        // A task added since the run has no values in the file.
        if (entry < 0 || entry >= header_.tasks) {
          error = LoadResString(kStrTaskNotInPlan);
          return false;
        }
      }
      break;
    default:
      error.clear();
      return false;
  }
  // Iterations count from 0. The test must come before RecordPosition, which converts to unsigned:
  // -1 would become a huge offset.
  if (iteration < 0 || iteration >= GetIterationCount()) {
    error = LoadResString(kStrNoIteration);
    return false;
  }
  const bool taskItem = type >= kResultDuration && type <= kResultCost;
  std::uint8_t bytes[kRiskTaskValuesSize];
  // A task entry is read whole and the field picked out afterwards; the other entries hold a
  // single double of 8 bytes.
  const std::span<std::uint8_t> read(bytes, taskItem ? kRiskTaskValuesSize : 8);
  if (!storage_.ReadAt(RecordPosition(entry, iteration), read)) {
    error = Format(LoadResString(kStrFileProblem), static_cast<int>(CFileException::endOfFile));
    return false;
  }
  switch (type) {
    case kResultDuration:
      // Duration, start, finish and float are stored as 32-bit integers, which a double holds
      // exactly; only the cost is a double in the file.
      value = GetInt32(read, risk_task_values::kDuration);
      break;
    case kResultStart:
      value = GetInt32(read, risk_task_values::kStart);
      break;
    case kResultFinish:
      value = GetInt32(read, risk_task_values::kFinish);
      break;
    case kResultFloat:
      value = GetInt32(read, risk_task_values::kFloat);
      break;
    case kResultCost:
      value = GetDouble(read, risk_task_values::kCost);
      break;
    default:
      value = GetDouble(read, 0);
      break;
  }
  return true;
}

}  // namespace quel
