// CRiskFile: the writing side, as the run driver calls it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "core/parallel_runs.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "model/records/record_bytes.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_task_record_fill.h"
#include "risk/string_ids.h"
#include "scheduling/analysis/task_results_view.h"

namespace quel {

using record_bytes::PutDouble;
using record_bytes::PutInt32;

namespace {

// Offsets and sizes in the file are 32-bit signed integers, so a layout that passes this bound is
// refused before anything is written.
constexpr std::int64_t kMaxFileInt = std::numeric_limits<std::int32_t>::max();

void AppendInt(std::string& out, std::int32_t value) {
  std::uint8_t bytes[4];
  PutInt32(bytes, 0, value);
  out.append(reinterpret_cast<const char*>(bytes), 4);
}

// Saturates instead of wrapping. Entry values cut off here never reach the file, because
// LayOutEntries fails once its 64-bit totals pass the same bound.
std::int32_t ClampToInt(std::int64_t value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), kMaxFileInt));
}

}  // namespace

bool CRiskFile::OpenForWriting() {
  // Close also resets the record plan, so no counts or offsets of an earlier file carry over into
  // this one.
  Close();
  ForgetLayout();
  if (plan_ == nullptr) {
    statusText_ = LoadResString(kStrNoResults);
    return false;
  }
  CFileException error;
  if (!storage_.CreateForWriting(plan_->GetRiskFilePath(), error)) {
    SetFileErrorStatus(error, true);
    return false;
  }
  return true;
}

// Collects the entries and names in memory before any byte is written. The totals are 64-bit so
// that they can be summed first and checked against the file's 32-bit limit afterwards.
struct CRiskFile::HeaderLayout {
  std::string title;
  int savedResources = 0;
  // The names block as the header states it; the bytes after the last
  // record's names stay 0.
  std::int64_t namesSize = 0;
  std::int64_t namesOffset = 0;
  std::int64_t dataOffset = 0;
  // Bytes of one iteration's record.
  std::int64_t recordSize = 0;
  std::vector<RiskResultsEntry> entries;
  std::string names;

  // An entry whose record follows the ones before and whose names start at
  // `nameOffset` in the block.
  void AddEntry(std::int64_t size, std::int64_t nameOffset, int count) {
    // The running record size doubles as the next entry's offset: sizes 40 and 56 added in turn
    // give offsets 0 and 40 and a record size of 96.
    RiskResultsEntry entry;
    entry.recordOffset = ClampToInt(recordSize);
    entry.recordSize = ClampToInt(size);
    entry.nameOffset = ClampToInt(nameOffset);
    entry.count = count;
    entries.push_back(entry);
    recordSize += size;
  }
};

// Sizes and builds the whole start of the file in memory, writes it in one go at offset 0 and then
// sets the object up to append records. Nothing is written when the layout does not fit.
bool CRiskFile::WriteHeader() {
  if (!storage_.IsWriting() || plan_ == nullptr) return false;
  const PlanRecords& records = plan_->GetRecords();
  const RiskResultsOptions options = plan_->GetRiskResultsOptions();
  // The record plan must be fresh here: ChooseCountedItems appends to its lists without clearing
  // them.
  writer_ = RecordPlan();
  writer_.saveResources = options.saveResourceInfo;
  writer_.saveNpv = options.saveNpv;
  HeaderLayout layout;
  layout.title = plan_->GetPlanTitle();
  layout.savedResources = writer_.saveResources ? records.GetResourceCount() : 0;
  // Has to run before LayOutEntries, which takes each task's and resource's counts from the lists
  // filled here.
  ChooseCountedItems(records, layout.savedResources);
  if (!LayOutEntries(records, layout)) {
    SetDamagedStatus(CFileException::genericException, "the plan is too large for a results file");
    return false;
  }
  // The plan may change once its fingerprint's inputs are read: the rest of
  // the file's first bytes are read from it first.
  RiskResultsHeader header = NewHeader(options, records.GetTaskCount(), layout);
  PendingNumber fingerprint = plan_->BeginRiskFingerprint();
  // A fingerprint that is still pending goes in as 0.0; its field is written again by
  // WriteIterationCount when fingerprintWritten is false.
  header.fingerprint = fingerprint.IsReady() ? fingerprint.Get() : 0.0;

  // The buffer starts as zeros and spans everything up to the first record: header, entries and
  // names block.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout.dataOffset));
  header.Write(std::span<std::uint8_t, kRiskResultsHeaderSize>(bytes.data(), kRiskResultsHeaderSize));
  for (std::size_t i = 0; i < layout.entries.size(); ++i) {
    layout.entries[i].Write(std::span<std::uint8_t, kRiskResultsEntrySize>(
        bytes.data() + kRiskResultsHeaderSize + i * kRiskResultsEntrySize, kRiskResultsEntrySize));
  }
  std::copy(layout.names.begin(), layout.names.end(), bytes.begin() + static_cast<std::ptrdiff_t>(layout.namesOffset));
  CFileException error;
  if (!storage_.WriteAt(0, bytes, error)) {
    SetFileErrorStatus(error, true);
    return false;
  }
  // Adopted only after a successful write, and after the entries and names were copied into the
  // buffer, since adopting moves the entries away.
  AdoptWrittenLayout(header, layout);
  writer_.fingerprintWritten = fingerprint.IsReady();
  writer_.fingerprint = std::move(fingerprint);
  return true;
}

// Builds flat lists with a table of starts. If three tasks have 2, 0 and 1 counted assignments,
// firstAssignment becomes 0, 2, 2, 3, and task t owns the positions from its start up to the next
// one. Assignments are gathered even when resources are not saved.
void CRiskFile::ChooseCountedItems(const PlanRecords& records, int savedResources) {
  RecordPlan& w = writer_;
  const int tasks = records.GetTaskCount();
  // Counted assignments (those with a quantity risk), in each task's order.
  w.firstAssignment.reserve(static_cast<std::size_t>(tasks) + 1);
  for (int t = 0; t < tasks; ++t) {
    w.firstAssignment.push_back(static_cast<int>(w.assignments.size()));
    const CTask& task = *records.GetTask(t);
    for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
      const CAssignment* assignment = records.TryGetAssignment(a);
      if (assignment != nullptr && assignment->Risk >= 0) w.assignments.push_back(a);
    }
  }
  // The closing start gives the last task an end, and lets TaskValuesPlace accept the task count
  // itself as an index.
  w.firstAssignment.push_back(static_cast<int>(w.assignments.size()));
  // Counted sub-resource entries (those with a risk), per saved resource.
  for (int r = 0; r < savedResources; ++r) {
    w.firstSubResource.push_back(static_cast<int>(w.subResources.size()));
    const CResource& resource = *records.GetResource(r);
    for (int j = 0; j < resource.SubResourceCount(); ++j) {
      if (resource.SubResources[static_cast<std::size_t>(j)].Code >= 0) w.subResources.push_back(j);
    }
  }
  // With no saved resources the table holds just this one 0.
  w.firstSubResource.push_back(static_cast<int>(w.subResources.size()));
}

// Fixes the order that records and entries share: tasks, the plan, saved resources, then two cash
// values. FillIterationValues and PutIterationNpv write the same order without consulting the
// entries, so a change here must be made there too.
bool CRiskFile::LayOutEntries(const PlanRecords& records, HeaderLayout& layout) const {
  const RecordPlan& w = writer_;
  const int tasks = records.GetTaskCount();
  const int resources = records.GetResourceCount();
  const auto countedOf = [&w](std::size_t t) { return w.firstAssignment[t + 1] - w.firstAssignment[t]; };
  // A large plan's task names are most of the header: runs of tasks are
  // sized and written on several threads, then joined in task order.
  struct TaskNamesRun {
    std::int64_t reserved = 0;  // the bytes the header sets aside for them
    std::string names;
    std::vector<std::int64_t> offsets;  // each task's names within `names`
  };
  constexpr std::size_t kTasksPerRun = 4096;
  const auto taskCount = static_cast<std::size_t>(std::max(tasks, 0));
  // Rounds up: 10000 tasks give 3 runs, the last one holding 1808 tasks. Each thread touches just
  // the run its first task falls in, so no locking is needed.
  std::vector<TaskNamesRun> runs((taskCount + kTasksPerRun - 1) / kTasksPerRun);
  ForEachRunInParallel(taskCount, kTasksPerRun, [&](std::size_t first, std::size_t last) {
    TaskNamesRun& run = runs[first / kTasksPerRun];
    for (std::size_t t = first; t < last; ++t) {
      const CTask& task = *records.GetTask(static_cast<int>(t));
      // Twelve of the 20 bytes are the parent, type and critical values. An ID of 4 units, a
      // description of 10 and 3 counted assignments reserve 20 + 28 + 12 = 60 bytes.
      run.reserved += 20 + 2 * (std::int64_t{Utf16Length(task.ID)} + Utf16Length(task.Description)) +
                      4 * std::int64_t{countedOf(t)};
    }
  });

  // The names block is sized first; the records are then written in entry
  // order and the bytes left at its end stay 0.
  std::int64_t namesSize = 0;
  for (const TaskNamesRun& run : runs) namesSize += run.reserved;
  // The title is counted at 4 bytes a unit because it is written twice. No values are appended for
  // the 4 bytes per resource, so they end up in the zero tail.
  namesSize += 8 + 4 * std::int64_t{Utf16Length(layout.title)} + 4 * std::int64_t{resources};
  for (int r = 0; r < layout.savedResources; ++r) {
    const CResource& resource = *records.GetResource(r);
    const int counted =
        w.firstSubResource[static_cast<std::size_t>(r) + 1] - w.firstSubResource[static_cast<std::size_t>(r)];
    namesSize += 12 + 2 * (std::int64_t{Utf16Length(resource.ID)} + Utf16Length(resource.Description)) +
                 4 * std::int64_t{counted};
  }

  // Three tasks, two saved resources and the cash values give 3 + 1 + 2 + 2 = 8 entries.
  const std::int64_t entryCount = std::int64_t{tasks} + 1 + layout.savedResources + (w.saveNpv ? 2 : 0);
  layout.namesSize = namesSize;
  layout.namesOffset = std::int64_t{kRiskResultsHeaderSize} + entryCount * std::int64_t{kRiskResultsEntrySize};
  layout.dataOffset = layout.namesOffset + namesSize;
  // Checked before the names are built, so that an oversized plan does not cost their memory.
  // NewHeader's plain casts of both offsets rely on it.
  if (layout.dataOffset > kMaxFileInt) return false;

  ForEachRunInParallel(taskCount, kTasksPerRun, [&](std::size_t first, std::size_t last) {
    TaskNamesRun& run = runs[first / kTasksPerRun];
    run.names.reserve(static_cast<std::size_t>(run.reserved));
    run.offsets.reserve(last - first);
    for (std::size_t t = first; t < last; ++t) {
      const CTask& task = *records.GetTask(static_cast<int>(t));
      run.offsets.push_back(static_cast<std::int64_t>(run.names.size()));
      AppendResultsString(run.names, task.ID);
      AppendResultsString(run.names, task.Description);
      int parent = -1;
      // A task for which no parent is found is stored with parent -1.
      if (!task.GetParentIndex(parent)) parent = -1;
      AppendInt(run.names, parent);
      AppendInt(run.names, task.TaskType);
      AppendInt(run.names, task.Critical);
      if (w.saveResources) {
        const auto end = static_cast<std::size_t>(w.firstAssignment[t + 1]);
        for (auto i = static_cast<std::size_t>(w.firstAssignment[t]); i < end; ++i) {
          AppendInt(run.names, records.GetAssignment(w.assignments[i])->Resource);
        }
      }
    }
  });

  layout.entries.reserve(static_cast<std::size_t>(entryCount));
  std::string& names = layout.names;
  names.reserve(static_cast<std::size_t>(namesSize));
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // Offsets within a run become offsets within the block: if the runs before hold 5000 bytes, a
    // task at 120 in this run starts at 5120.
    const auto base = static_cast<std::int64_t>(names.size());
    names += runs[r].names;
    for (std::size_t i = 0; i < runs[r].offsets.size(); ++i) {
      // Without saved resources the count is 0 and the record has no amounts after the task's
      // values, which is the same rule TaskValuesPlace applies.
      const int count = w.saveResources ? countedOf(r * kTasksPerRun + i) : 0;
      layout.AddEntry(kRiskTaskValuesSize + 8 * std::int64_t{count}, base + runs[r].offsets[i], count);
    }
    // Drops the run's own copy once it is joined, so the names are not all held twice until the
    // end.
    runs[r] = TaskNamesRun();
  }
  {
    const std::int64_t nameOffset = static_cast<std::int64_t>(names.size());
    AppendResultsString(names, layout.title);
    AppendResultsString(names, layout.title);
    // The plan's count is the number of all resources, saved or not, and does not enlarge its part
    // of the record.
    layout.AddEntry(kRiskTaskValuesSize, nameOffset, resources);
  }
  for (int r = 0; r < layout.savedResources; ++r) {
    const CResource& resource = *records.GetResource(r);
    const auto first = static_cast<std::size_t>(w.firstSubResource[static_cast<std::size_t>(r)]);
    const auto end = static_cast<std::size_t>(w.firstSubResource[static_cast<std::size_t>(r) + 1]);
    const std::int64_t nameOffset = static_cast<std::int64_t>(names.size());
    AppendResultsString(names, resource.ID);
    AppendResultsString(names, resource.Description);
    for (std::size_t i = first; i < end; ++i) {
      AppendInt(names, resource.SubResources[static_cast<std::size_t>(w.subResources[i])].Resource);
    }
    const auto count = static_cast<int>(end - first);
    layout.AddEntry(kRiskResourceValuesSize + 8 * std::int64_t{count}, nameOffset, count);
  }
  if (w.saveNpv) {
    // The cash values have no names of their own; their name offset is simply 0.
    layout.AddEntry(kRiskCashValueSize, 0, 0);
    layout.AddEntry(kRiskCashValueSize, 0, 0);
  }
  // The second test guards the resize below, which would cut names off if they had outgrown the
  // reserved size.
  if (layout.recordSize > kMaxFileInt || static_cast<std::int64_t>(names.size()) > namesSize) return false;
  names.resize(static_cast<std::size_t>(namesSize), '\0');
  return true;
}

RiskResultsHeader CRiskFile::NewHeader(const RiskResultsOptions& options, int tasks, const HeaderLayout& layout) const {
  RiskResultsHeader header;
  header.namesOffset = static_cast<std::int32_t>(layout.namesOffset);
  header.dataOffset = static_cast<std::int32_t>(layout.dataOffset);
  header.recordSize = static_cast<std::int32_t>(layout.recordSize);
  header.iterations = std::max(0, options.iterations);
  header.tasks = tasks;
  // -1 says that resources were not saved, while 0 is a plan saved with resources that has none.
  header.resources = writer_.saveResources ? layout.savedResources : -1;
  header.npvSaved = writer_.saveNpv ? 1 : 0;
  header.irrSaved = header.npvSaved;
  return header;
}

void CRiskFile::AdoptWrittenLayout(const RiskResultsHeader& header, HeaderLayout& layout) {
  // The object now reads what it wrote (and no values of a previous header).
  header_ = header;
  taskBlock_.Clear();
  entries_ = std::move(layout.entries);
  names_.assign(layout.names.begin(), layout.names.end());
  layoutLoaded_ = true;
  taskMap_.clear();
  resourceMap_.clear();
  nameMapsBuilt_ = false;

  writer_.record.assign(static_cast<std::size_t>(layout.recordSize), 0);
  writer_.resourceTotals.assign(static_cast<std::size_t>(layout.savedResources), 0.0);
  // The first record goes directly after the names block, and write-back is counted from the same
  // place.
  writer_.dataEnd = static_cast<std::uint64_t>(layout.dataOffset);
  writer_.writeBackFrom = writer_.dataEnd;
}

// Fills the object's own buffer from its own plan, so the plan must still hold the iteration's
// results when this is called.
bool CRiskFile::AppendIteration() {
  if (!storage_.IsWriting()) return false;
  if (!FillIterationValues(*plan_, writer_.record, writer_.resourceTotals)) return false;
  return WriteIterationRecord(writer_.record);
}

// The caller fills the record except for the cash values, which are put into its last bytes on the
// way out. A size other than the header's record size is refused, as it would shift the records
// that follow.
bool CRiskFile::AppendIteration(std::span<std::uint8_t> filled) {
  if (!storage_.IsWriting() || !layoutLoaded_ || writer_.record.empty() || filled.size() != writer_.record.size()) {
    return false;
  }
  // Written where it was filled: a large plan's record is megabytes.
  return WriteIterationRecord(filled);
}

bool CRiskFile::CanFillIterationValues(std::span<const std::uint8_t> record) const {
  return CanFillIterationRecords() && record.size() == writer_.record.size();
}

// The start table already holds the number of counted assignments before the task. With starts 0,
// 2, 2, 3, task 2 begins after two sets of task values plus 16 bytes, and index 3 gives the place
// of the plan's values.
std::size_t CRiskFile::TaskValuesPlace(int task) const {
  const RecordPlan& w = writer_;
  const auto t = static_cast<std::size_t>(task);
  // Each task's values are followed by its counted assignments' amounts.
  const std::size_t amounts = w.saveResources ? 8 * static_cast<std::size_t>(w.firstAssignment[t]) : 0;
  return t * static_cast<std::size_t>(kRiskTaskValuesSize) + amounts;
}

void CRiskFile::FillPlanIterationValues(const IRiskResultsPlan& plan, std::span<std::uint8_t> out,
                                        std::vector<double>& scratch, std::size_t from) const {
  const RecordPlan& w = writer_;
  const PlanRecords& records = plan.GetRecords();
  // `from` is the record position of the first byte of `out`, so a caller can pass just the end of
  // a record. It must not lie past the plan's values, or the unsigned difference wraps.
  std::size_t pos = TaskValuesPlace(header_.tasks) - from;
  const RiskPlanDates dates = plan.GetPlanDates();
  // Both ends count: a data date of 41 and a finish of 100 give 60 sub-units.
  PutInt32(out, pos + risk_task_values::kDuration, ClampToInt(std::int64_t{dates.planFinish} - dates.dataDate + 1));
  PutInt32(out, pos + risk_task_values::kStart, dates.planStart);
  PutInt32(out, pos + risk_task_values::kFinish, dates.planFinish);
  PutInt32(out, pos + risk_task_values::kFloat, 0);
  PutDouble(out, pos + risk_task_values::kCost, plan.GetPlanTotalCost());
  pos += kRiskTaskValuesSize;

  // The totals are empty when no resource is saved, and then the plan's values are followed
  // directly by any cash values.
  if (!w.resourceTotals.empty()) {
    scratch.resize(w.resourceTotals.size());
    plan.GetResourceTotals(scratch);
    for (std::size_t r = 0; r < scratch.size(); ++r) {
      PutDouble(out, pos, scratch[r]);
      pos += 8;
      const CResource* resource = records.TryGetResource(static_cast<int>(r));
      for (auto i = static_cast<std::size_t>(w.firstSubResource[r]);
           i < static_cast<std::size_t>(w.firstSubResource[r + 1]); ++i) {
        const auto j = static_cast<std::size_t>(w.subResources[i]);
        // A resource or entry the plan no longer has is stored as 0.0, so that later values keep
        // their places.
        const bool present = resource != nullptr && j < resource->SubResources.size();
        PutDouble(out, pos, present ? resource->SubResources[j].Amount : 0.0);
        pos += 8;
      }
    }
  }
}

// Reads the plan it is given rather than the object's own, and writes only to `out` and `scratch`.
// The cash values are left for PutIterationNpv.
bool CRiskFile::FillIterationValues(const IRiskResultsPlan& plan, std::span<std::uint8_t> out,
                                    std::vector<double>& scratch) const {
  if (!CanFillIterationValues(out)) return false;
  const PlanRecords& records = plan.GetRecords();
  const TaskResultsView results(plan.GetKeptResults());
  std::size_t pos = 0;
  // The task count comes from the written header, so a record keeps its size even if the plan's
  // own count differs.
  for (int t = 0; t < header_.tasks; ++t) {
    const CTask* task = records.TryGetTask(t);
    // Ignored, removed or missing tasks keep their slot with the absent values, and their cost is
    // not asked for.
    const bool takesPart = task != nullptr && !task->IgnoreTask && !plan.IsTaskRemovedInIteration(t);
    pos = PutTaskIterationValues(out, pos, records, results, t, task, takesPart,
                                 takesPart ? plan.GetTaskCost('r', t) : 0.0, CountedAssignments(t));
  }
  FillPlanIterationValues(plan, out, scratch);
  return true;
}

// Completes the record and reserves its place without writing it; the bytes are left to
// WriteIterationAt. With the end at 1000 and records of 200 bytes, the offset is 1000 and the next
// record gets 1200. The order of calls is therefore the order of iterations in the file.
bool CRiskFile::PlaceIteration(std::span<std::uint8_t> filled, std::uint64_t& offset) {
  if (!storage_.IsWriting() || !layoutLoaded_ || writer_.record.empty() || filled.size() != writer_.record.size()) {
    return false;
  }
  // Runs before recordsWritten goes up, since the warning number is taken from it, and while the
  // plan still holds this iteration.
  PutIterationNpv(filled);
  if (!CanPlaceRecord(filled.size())) return false;
  offset = writer_.dataEnd;
  writer_.dataEnd += filled.size();
  ++writer_.recordsWritten;
  return true;
}

// Counts a record without being handed its bytes. The cash values computed here are discarded;
// what remains is the run error that a failed calculation adds.
bool CRiskFile::PlaceWrittenIteration(std::uint64_t& offset) {
  if (!storage_.IsWriting() || !layoutLoaded_ || writer_.record.empty()) return false;
  if (writer_.saveNpv) {
    double npv = 0.0;
    double irr = 0.0;
    ComputeIterationNpv(npv, irr);
  }
  const std::size_t size = writer_.record.size();
  if (!CanPlaceRecord(size)) return false;
  offset = writer_.dataEnd;
  writer_.dataEnd += size;
  ++writer_.recordsWritten;
  return true;
}

// Asked before the end moves, so a refused record leaves both the end and the record count as they
// were.
bool CRiskFile::CanPlaceRecord(std::size_t size) {
  CFileException error;
  if (storage_.CheckWrite(writer_.dataEnd, size, error)) return true;
  SetFileErrorStatus(error, true);
  return false;
}

// Cuts the file at the end of the last placed record, removing anything written beyond it.
bool CRiskFile::DropRecordsPastPlaced() {
  if (!storage_.IsWriting()) return false;
  CFileException error;
  if (storage_.Truncate(writer_.dataEnd, error)) return true;
  SetFileErrorStatus(error, true);
  return false;
}

// Changes neither the record plan nor the status text; the error is handed back and the caller has
// to report it.
bool CRiskFile::WriteIterationAt(std::uint64_t offset, std::span<const std::uint8_t> record,
                                 CFileException& error) {
  return storage_.WriteChecked(offset, record, error);
}

void CRiskFile::PutIterationNpv(std::span<std::uint8_t> out) {
  if (!writer_.saveNpv) return;
  double npv = 0.0;
  double irr = 0.0;
  ComputeIterationNpv(npv, irr);
  PutIterationNpv(out, npv, irr);
}

void CRiskFile::ComputeIterationNpv(double& npv, double& irr) {
  const int code = plan_->ComputeCashFlow(npv, irr);
  // A nonzero code adds a message but does not stop the run, and the record is still written.
  // Iterations are numbered from 1, so the first record, with none written yet, is reported as 1.
  if (code != 0) {
    plan_->AddRunError(
        Format(LoadResString(kStrIrrWarning), writer_.recordsWritten + 1, plan_->GetIrrFailureReason(code)));
  }
}

void CRiskFile::PutIterationNpv(std::span<std::uint8_t> out, double npv, double irr) const {
  if (!writer_.saveNpv) return;
  // The net present value closes the record.
  const std::size_t pos = out.size() - 2 * static_cast<std::size_t>(kRiskCashValueSize);
  PutDouble(out, pos, npv);
  // The rate is stored as a percentage: 0.125 becomes 12.5.
  PutDouble(out, pos + 8, irr * 100.0);
}

bool CRiskFile::WriteIterationRecord(std::span<std::uint8_t> out) {
  RecordPlan& w = writer_;
  PutIterationNpv(out);
  CFileException error;
  // On failure the end and the count stay put, so no gap is left in the file.
  if (!storage_.WriteAt(w.dataEnd, out, error)) {
    SetFileErrorStatus(error, true);
    return false;
  }
  w.dataEnd += out.size();
  // Write-back is started in portions of at least kRiskWriteBackBytes rather than for each record.
  if (w.dataEnd - w.writeBackFrom >= kRiskWriteBackBytes) {
    StartWriteBack(w.writeBackFrom, w.dataEnd - w.writeBackFrom);
    w.writeBackFrom = w.dataEnd;
  }
  ++w.recordsWritten;
  return true;
}

// Both numbers go out in one 8-byte write, which relies on the cost field directly following the
// duration field. The header in memory changes only once the write has succeeded.
bool CRiskFile::WriteConvergedIterations(int durationIteration, int costIteration) {
  if (!storage_.IsWriting() || !layoutLoaded_) return false;
  std::uint8_t bytes[8];
  PutInt32(bytes, 0, durationIteration);
  PutInt32(bytes, 4, costIteration);
  CFileException error;
  if (!storage_.WriteAt(risk_header::kDurationConvergedAt, bytes, error)) {
    SetFileErrorStatus(error, true);
    return false;
  }
  header_.durationConvergedAt = durationIteration;
  header_.costConvergedAt = costIteration;
  return true;
}

bool CRiskFile::WriteIterationCount(int iterations) {
  if (!storage_.IsWriting() || !layoutLoaded_) return false;
  SettleFingerprint();
  // Works on a copy, so a failed write or publish leaves the count in memory unchanged.
  RiskResultsHeader header = header_;
  header.iterations = std::max(0, iterations);
  std::uint8_t bytes[kRiskResultsHeaderSize];
  header.Write(bytes);
  // A fingerprint made beside the run goes in with the count, in one write
  // of the first bytes (the ones between hold what they hold).
  const std::size_t from = writer_.fingerprintWritten ? risk_header::kIterations : risk_header::kFingerprint;
  const std::span<const std::uint8_t> written(bytes + from, risk_header::kIterations + 4 - from);
  CFileException error;
  if (!storage_.WriteAt(from, written, error) || !storage_.Publish(error)) {
    SetFileErrorStatus(error, true);
    return false;
  }
  // Later calls then write just the four bytes of the count.
  writer_.fingerprintWritten = true;
  header_.iterations = header.iterations;
  return true;
}

void CRiskFile::SettleFingerprint() {
  if (!writer_.fingerprint.IsReady()) header_.fingerprint = writer_.fingerprint.Get();
}

// Resetting the record plan empties the record buffer, so another header is needed before
// iterations can be appended.
void CRiskFile::Close() {
  storage_.Close();
  ForgetLayout();
  writer_ = RecordPlan();
}

}  // namespace quel
