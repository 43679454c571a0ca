#pragma once
// CRiskFile: the one class that writes and reads a plan's risk results file
// (layout in risk_results_layout.h).
//
// Writing (the run driver): OpenForWriting, WriteHeader, AppendIteration
// once per iteration, WriteConvergedIterations, WriteIterationCount, Close.
// The run writes a new file beside the old one; WriteIterationCount, the
// last write of a complete run, puts it in place of the old file in one
// step. A run that ends without it (an error, a crash) leaves the previous
// results as they were.
//
// Reading (every consumer makes its own object): CheckStatus, then select
// an item with a result type (LoadTaskDistribution, LoadResourceDistribution,
// LoadNpvDistribution); the object reads the item's value in every iteration
// and builds its distribution, statistics, percentiles and bars. Counts and
// offsets read from the file are checked before use: a damaged or cut file
// reads as no results, with a status text that says so.
//
// A consumer that reads task after task (in the file's order) is served from
// a block of task values that grows as the walk goes on and is read with
// few large reads (risk_results_task_block.h); other reads of a task cost
// one small read per iteration. SetReadLimits bounds the block's memory.
//
// A loaded distribution also leaves the plan as a self-contained XML
// document (WriteDistributionXml), which the distribution analyzer keeps
// in its own document (SaveAnalyzerData) and reads back into an object with
// no results file behind it (risk_distribution_xml.cpp). Such analyzer data
// holds durations and floats in days and dates as calendar day numbers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "risk/results/result_bars.h"
#include "risk/results/result_statistics.h"
#include "risk/results/risk_results_layout.h"
#include "risk/results/risk_results_plan.h"
#include "risk/results/risk_results_storage.h"
#include "risk/results/risk_results_task_block.h"
#include "risk/results/risk_results_types.h"

namespace quel {

class CFileException;
class CTask;
class PlanRecords;
class TaskResultsView;
class CXmlDocumentWrapper;
class CXmlNodeWrapper;

// What a reader holds of the item it last selected: the item, its value in
// every iteration with the iterations it took part in, the reference values
// and the distribution. A window that moves between items can keep copies
// and hand one back instead of reading the file again.
struct RiskItemSelection {
  int type = kResultDuration;
  int entry = 0;
  int taskEntry = -1;
  int resource = -1;
  bool wholePlan = true;  // the selected item is the whole plan (or not a task)
  std::string taskId;
  std::string resourceId;
  std::vector<double> values;
  std::vector<int> counted;
  int iterationTotal = 0;
  int countedIterations = 0;
  RiskReferenceValues reference;
  ResultDistribution distribution;
};

class CRiskFile {
 public:
  // Results of CheckStatus.
  static constexpr int kStatusCurrent = 0;
  static constexpr int kStatusNoResults = 1;  // no file, another format or a damaged file
  static constexpr int kStatusStale = 2;      // the plan changed since the run
  static constexpr int kStatusNoIterations = 3;

  // Indexes of GetStatistic.
  enum Statistic {
    kMinimum = 0,
    kMaximum = 1,
    kMean = 2,
    kMedian = 3,
    kMode = 4,
    kStdDeviation = 5,
    kVariance = 6,
    kSkewness = 7,
    kKurtosis = 8,
    kDeterministicConfidence = 9,
    kTargetConfidence = 10,
    kMaxHits = 11,
    kIterationTotal = 12,
  };

  // Bound to the plan (which must outlive the object): copies its constants,
  // selects the whole plan and opens the results file when there is one.
  // A null plan gives an object without results.
  explicit CRiskFile(IRiskResultsPlan* plan);
  // A distribution kept in an analyzer document (a "Distribution"
  // element); the plan, which may be null, only formats values. Missing
  // elements take their defaults; raw data that cannot be read shows
  // message 9045 and leaves an empty distribution.
  CRiskFile(IRiskResultsPlan* plan, const CXmlNodeWrapper& distribution);
  // The distribution of values a caller gives: every value counts, the
  // iteration total is their number, no item and no reference values.
  CRiskFile(IRiskResultsPlan* plan, std::vector<double> values, int type);
  ~CRiskFile();
  CRiskFile(const CRiskFile&) = delete;
  CRiskFile& operator=(const CRiskFile&) = delete;

  // ---- Writing ---------------------------------------------------------------
  // Closes what is open and starts the new results file; false with the
  // status text set (6537, 6538 or 6555) when it cannot be created.
  bool OpenForWriting();
  // Header, entry table and names block from the plan as it is now, with
  // the requested iteration count; the object then reads what it wrote.
  // The plan's fingerprint may still be in the making (see
  // IRiskResultsPlan::BeginRiskFingerprint): the file gets it with its
  // iteration count, the write that completes it.
  bool WriteHeader();
  // Appends the record of the iteration the plan has just scheduled. Does
  // not allocate (an IRR warning aside).
  bool AppendIteration();
  // The size of one iteration's record (0 before WriteHeader).
  std::size_t IterationRecordSize() const { return writer_.record.size(); }
  // Fills `record` (IterationRecordSize bytes) with the values of the
  // iteration `plan` has just scheduled, all but the net present value:
  // what a worker thread may do with its own copy of the plan while this
  // file writes earlier records. `scratch` is the worker's own. False
  // before WriteHeader or for a record of another size.
  bool FillIterationValues(const IRiskResultsPlan& plan, std::span<std::uint8_t> record,
                           std::vector<double>& scratch) const;
  // FillIterationValues in parts, for a walk over the tasks that reads them
  // for more than the record: true when `record` fits the layout; then
  // each task's values in task order (PutTaskIterationValues,
  // risk_task_record_fill.h, from place 0, with the task's counted
  // assignments); then the plan's values, once every task's are in.
  bool CanFillIterationValues(std::span<const std::uint8_t> record) const;
  // The tasks a record holds values of (0 before WriteHeader).
  int RecordTaskCount() const { return layoutLoaded_ ? header_.tasks : 0; }
  // The counted assignments of task t (0 <= t < RecordTaskCount), whose
  // amounts follow its values (none unless resources are saved).
  std::span<const int> CountedAssignments(int task) const {
    if (!writer_.saveResources) return {};
    const auto first = static_cast<std::size_t>(writer_.firstAssignment[static_cast<std::size_t>(task)]);
    const auto end = static_cast<std::size_t>(writer_.firstAssignment[static_cast<std::size_t>(task) + 1]);
    return std::span<const int>(writer_.assignments).subspan(first, end - first);
  }
  // `from`: the record's place where `record` begins, for a caller that
  // holds only the record's end (from PlanValuesPlace on).
  void FillPlanIterationValues(const IRiskResultsPlan& plan, std::span<std::uint8_t> record,
                               std::vector<double>& scratch, std::size_t from = 0) const;
  // Records can be filled: the file is written and its layout known.
  bool CanFillIterationRecords() const { return layoutLoaded_ && !writer_.record.empty(); }
  // The place in a record where the plan's values follow the tasks' (0
  // before WriteHeader).
  std::size_t PlanValuesPlace() const { return CanFillIterationRecords() ? TaskValuesPlace(header_.tasks) : 0; }
  // Appends a record FillIterationValues filled, with the net present value
  // the file's plan gives for the iteration, which is put in `filled`.
  bool AppendIteration(std::span<std::uint8_t> filled);
  // The same in two steps, so that the write itself may run on another
  // thread while this object takes the next records: PlaceIteration puts
  // the net present value in `filled` as AppendIteration does, gives the
  // record its place in the file (`offset`) and asks the write check (a
  // refused write fails here, as AppendIteration fails); false, with
  // nothing placed, also for a record that does not fit the file.
  // WriteIterationAt writes a placed record there and touches nothing else
  // of the object, so one other thread may call it while this one places
  // the next ones. A write that failed there is told the object with
  // ReportWriteFailure (on the thread that places the records), which sets
  // the status text and shows the file error as a failed AppendIteration
  // does.
  bool PlaceIteration(std::span<std::uint8_t> filled, std::uint64_t& offset);
  // The same for a record already written at its place by a thread that
  // filled it (NextIterationOffset): the net present value is asked for
  // its run error alone, the record being out of reach.
  bool PlaceWrittenIteration(std::uint64_t& offset);
  // Where the next record placed goes: the records that follow go one
  // after the other from there, so threads that know their iteration's
  // place among them may write it (WriteIterationAt) before it is placed,
  // which it then is in iteration order. Records written past the last
  // one placed are cut off with DropRecordsPastPlaced (false, with the
  // file error shown as a failed AppendIteration shows it, when the file
  // cannot be cut).
  // Such a thread puts the iteration's net present value and internal rate
  // of return (a fraction) in the record itself, as placing it does (when
  // the records carry them); placing it later puts the same values there
  // and adds the run error of a rate that could not be computed.
  std::uint64_t NextIterationOffset() const { return writer_.dataEnd; }
  void PutIterationNpv(std::span<std::uint8_t> record, double npv, double irr) const;
  bool DropRecordsPastPlaced();
  bool WriteIterationAt(std::uint64_t offset, std::span<const std::uint8_t> record, CFileException& error);
  void ReportWriteFailure(const CFileException& error) { SetFileErrorStatus(error, true); }
  // Records written go to the disk while the run goes on, a block of
  // kRiskWriteBackBytes at a time, so that the last writes, which flush the
  // file before it replaces the old results, wait for little: small blocks
  // keep the disk busy from the first records on and leave little for the
  // flush. Appending does this itself; a thread that writes placed records
  // asks for each block it has written with StartWriteBack, which touches
  // nothing but the open file. The disk is let fall no more than
  // kRiskWriteBehindBytes behind the block asked for
  // (RiskResultsStorage::StartWriteBack), so that the flush of a run
  // cancelled at any point is short.
  static constexpr std::uint64_t kRiskWriteBackBytes = std::uint64_t{1} << 20;
  static constexpr std::uint64_t kRiskWriteBehindBytes = std::uint64_t{16} << 20;
  void StartWriteBack(std::uint64_t offset, std::uint64_t size) {
    storage_.StartWriteBack(offset, size, kRiskWriteBehindBytes);
  }
  // The disk space for `iterations` more records is set aside where the
  // file system can (RiskResultsStorage::Reserve).
  void ReserveIterations(int iterations) {
    if (iterations > 0) storage_.Reserve(writer_.dataEnd + static_cast<std::uint64_t>(iterations) * writer_.record.size());
  }
  // The last record is written: all of them go to the disk from now on,
  // while the run ends, rather than in the flush that publishes the file.
  void StartWriteBackOfAll() { storage_.StartWriteBackOfAll(); }
  // The iterations (counted from 1, 0 for none) at which the plan duration
  // and the total cost converged.
  bool WriteConvergedIterations(int durationIteration, int costIteration);
  // The number of iterations done; the file then replaces the old results.
  bool WriteIterationCount(int iterations);
  // Closes the file; a run not completed by WriteIterationCount is dropped.
  void Close();
  // A check asked before each write of a run (see RiskResultsStorage).
  void SetWriteCheck(RiskResultsStorage::WriteCheck check) { storage_.SetWriteCheck(std::move(check)); }

  // ---- Distribution documents ---------------------------------------------------
  // Builds the document of the loaded distribution into the empty document
  // ("CustomName" only when the name is not empty). False, with message
  // 9049 shown, when it cannot be built; the document stays as far as it
  // was built.
  bool WriteDistributionXml(CXmlDocumentWrapper& document, std::string_view customName);
  // Adds the loaded distribution, newest first, under the analyzer
  // document's "Distributions" (a document with another root is emptied
  // first).
  bool SaveAnalyzerData(CXmlDocumentWrapper& analyzer, std::string_view customName);
  // Values in days and calendar day numbers, read from an analyzer document.
  bool IsAnalyzerData() const { return analyzerData_; }
  // The value in a distribution document's form ("%f", days, XML dates);
  // empty for a type above 7.
  std::string FormatXmlValue(double value) const;

  // ---- Opening and status ----------------------------------------------------
  // Opens the plan's results file shared and reads its header, entry table
  // and names; false with the status text set.
  bool OpenForReading();
  // Opens the file when it is not open, or again when a later run has
  // replaced it.
  bool EnsureOpen();
  std::string GetStatusText() const { return statusText_; }
  // What is wrong with a damaged file (for logs); empty otherwise.
  const std::string& GetFileProblem() const { return fileProblem_; }
  // kStatus...: checks in the order open and format, plan fingerprint,
  // iterations.
  int CheckStatus();

  // ---- Header and names ----------------------------------------------------------
  // Iterations the file holds (the header's count, never more than the
  // records present); 0 without a file.
  int GetIterationCount() const;
  // -1 when the file cannot be opened.
  int GetTaskCount();
  // -1 when the file cannot be opened or holds no resource values.
  int GetResourceCount();
  bool HasNpv() const;
  bool HasIrr() const;
  int GetDurationConvergedAt() const { return layoutLoaded_ ? header_.durationConvergedAt : 0; }
  int GetCostConvergedAt() const { return layoutLoaded_ ? header_.costConvergedAt : 0; }
  bool ReadTaskNames(int entry, std::string& id, std::string& description, int& parent, int& taskType, int& critical);
  bool ReadResourceNames(int resource, std::string& id, std::string& description);
  bool HasTask(std::string_view id) const;
  // The task's entry in the file (the plan's is GetTaskCount()); -1 when
  // the file holds no values of the task.
  int TaskEntryOf(std::string_view id) const;
  // The index of the name in list 2193 (exact); 8 when it is not there.
  static int TypeFromName(std::string_view name);

  // ---- Selecting an item ------------------------------------------------------------
  // Type 1 to 5 (others: false, status unchanged); the empty ID is the
  // whole plan.
  bool LoadTaskDistribution(int type, std::string_view taskId);
  bool LoadResourceDistribution(std::string_view resourceId);
  bool LoadNpvDistribution(bool irr);
  // The same selections reading the values into the caller's vector, with
  // no distribution.
  bool ReadTaskValues(int type, std::string_view taskId, std::vector<double>& values);
  bool ReadResourceValues(std::string_view resourceId, std::vector<double>& values);
  bool ReadNpvValues(bool irr, std::vector<double>& values);
  // A task's values with, for each iteration, 1 when the task took part
  // (the flags of GetCountedFlags), still with no distribution.
  bool ReadTaskValues(int type, std::string_view taskId, std::vector<double>& values, std::vector<int>& counted);
  // GetPercentileValue(probability, false, false) of the task's
  // distribution of the type, chosen from its values without building the
  // distribution; false (value 0) when LoadTaskDistribution would fail.
  bool ReadTaskPercentile(int type, std::string_view taskId, double probability, double& value);
  // The same for every task entry at once, byEntry[e] for entry e (the
  // plan's at GetTaskCount(); 0 where the entry's values cannot be used): the records are read in one
  // sequential pass that keeps the type's value of every task in every
  // iteration (4 bytes a value, 8 for costs), or in one pass per group of
  // tasks when those exceed RiskReadLimits::columnBytes. False, with the
  // status set, when the file cannot be read.
  bool ReadTaskPercentiles(int type, double probability, std::vector<double>& byEntry);
  // Memory for reads across tasks; the block read so far is dropped.
  void SetReadLimits(const RiskReadLimits& limits);

  // ---- Reading by iterations ------------------------------------------------------
  // An item read a run of iterations at a time, for writers that go through
  // the iterations in order: a task entry's values of one type, a
  // resource's units, the net present value or the rate of return.
  struct IterationColumn {
    int type = kResultDuration;
    int entry = -1;       // -1: the file holds no values of the item
    double actual = 0.0;  // added to every value, as ReadItemValues adds it
  };
  // The column of a task ("" the whole plan), of a resource, of the net
  // present value or the rate of return; its entry is -1 where
  // ReadTaskValues, ReadResourceValues or ReadNpvValues would fail.
  IterationColumn TaskColumn(int type, std::string_view taskId);
  IterationColumn ResourceColumn(std::string_view resourceId);
  IterationColumn NpvColumn(bool irr);
  // The iterations one ReadIterationRows call takes within the read buffer
  // limit (at least 1).
  int IterationRowsPerRead(std::span<const IterationColumn> columns) const;
  // The columns' values in iterations [first, first + count), row by row
  // (values[k * columns.size() + c]), with counted[...] 1 where the item
  // took part and its value is a number: what ReadItemValues gives the
  // same iterations. A column of entry -1 gets NaN, not counted. Only the
  // bytes of the columns' items are read where they are a small part of a
  // record. False, with the status set, when the records cannot be read or
  // a counted date lies far off the time axis.
  bool ReadIterationRows(std::span<const IterationColumn> columns, int first, int count, std::vector<double>& values,
                         std::vector<std::uint8_t>& counted);
  // One raw value for automation: the item found in the plan's current
  // tables. The status text is left alone; `error` says what failed.
  bool GetIterationValue(int iteration, int type, std::string_view item, std::string& error, double& value);

  // The whole selection, and putting back one taken from this reader
  // (bars are built again from it).
  const RiskItemSelection& GetSelection() const { return selection_; }
  void RestoreSelection(const RiskItemSelection& selection) { selection_ = selection; }

  int GetResultType() const { return selection_.type; }
  int GetSelectedEntry() const { return selection_.entry; }
  int GetSelectedTaskEntry() const { return selection_.taskEntry; }
  int GetSelectedResource() const { return selection_.resource; }
  const std::string& GetSelectedTaskId() const { return selection_.taskId; }
  const std::string& GetSelectedResourceId() const { return selection_.resourceId; }
  // The loaded values per iteration and whether the item took part.
  const std::vector<double>& GetIterationValues() const { return selection_.values; }
  const std::vector<int>& GetCountedFlags() const { return selection_.counted; }
  int GetIterationsCounted() const { return selection_.countedIterations; }
  // N: the iteration total for Cost and Duration, else the counted ones.
  int GetIterationBase() const { return selection_.distribution.iterationBase; }

  // ---- Distribution, statistics and bars ---------------------------------------------------
  const ResultDistribution& GetDistribution() const { return selection_.distribution; }
  double GetMinimum() const { return selection_.distribution.minimum; }
  double GetMaximum() const { return selection_.distribution.maximum; }
  double GetMean() const { return selection_.distribution.mean; }
  double GetMedian() const { return selection_.distribution.median; }
  double GetMode() const { return selection_.distribution.mode; }
  double GetVariance() const { return selection_.distribution.variance; }
  double GetStdDeviation() const { return selection_.distribution.stdDeviation; }
  double GetSkewness() const { return selection_.distribution.skewness; }
  double GetKurtosis() const { return selection_.distribution.kurtosis; }
  double GetMaxHits() const { return selection_.distribution.maxHits; }
  double GetIterationTotal() const { return selection_.iterationTotal; }
  double GetStatistic(int index) const;
  void GetStatisticText(std::string& text, int index) const;
  // The value as the type's text; type -1 is the loaded type. Empty without
  // a plan or for a type above 7.
  std::string FormatValue(double value, int type = -1) const;
  // The value as the text of a task type of task entry `entry`
  // (TaskEntryOf), whichever item is loaded.
  std::string FormatTaskValue(double value, int type, int entry) const;

  double GetPercentileValue(double probability, bool interpolate, bool fromTop) const;
  // The plan sub-units of one day of the loaded duration or float: calendar
  // days for the entire plan, working days for a task; 1 in a plan of days.
  double DurationUnitsPerDay() const;
  double GetConfidence(double value) const;
  double GetDeterministicConfidence(bool complement) const;
  double GetTargetConfidence(bool complement) const;
  // Whether the deterministic and target values exist (an object built on
  // a plan).
  bool IsBuiltFromPlan() const { return builtFromPlan_; }
  double GetDeterministicValue() const { return selection_.reference.deterministic; }
  double GetTargetValue() const { return selection_.reference.target; }
  double GetActualPart() const { return selection_.reference.actualPart; }

  // Units per bar: a period code for time types, the width for amounts;
  // negative chooses automatically.
  void BuildBars(double unitsPerBar);
  double GetBarWidth(double unitsPerBar) const;
  const ResultBars& GetBars() const { return bars_; }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  using NameMap = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

  // What the writer keeps for the records of a run, sized by WriteHeader.
  struct RecordPlan {
    std::vector<int> assignments;      // counted assignments, task by task
    std::vector<int> firstAssignment;  // per task, into `assignments`; one more at the end
    std::vector<int> subResources;     // counted sub-resource entries, resource by resource
    std::vector<int> firstSubResource;
    std::vector<double> resourceTotals;
    std::vector<std::uint8_t> record;
    bool saveResources = false;
    bool saveNpv = false;
    int recordsWritten = 0;
    std::uint64_t dataEnd = 0;
    // Where the records not yet sent to the disk begin.
    std::uint64_t writeBackFrom = 0;
    // The plan's fingerprint while it is in the making, and whether the
    // header on disk holds it yet.
    PendingNumber fingerprint;
    bool fingerprintWritten = true;
  };
  // The entry table and names block of a new file, laid out from the plan.
  struct HeaderLayout;

  // The phases of WriteHeader: the items each record holds values of, the
  // layout of the file's first bytes, and taking up what was written.
  // Writes the net present value of the iteration into the record being
  // appended (`record`), then the record itself.
  bool WriteIterationRecord(std::span<std::uint8_t> record);
  void PutIterationNpv(std::span<std::uint8_t> record);
  // The iteration's net present value and rate from the file's plan, with
  // the run error of a rate that could not be computed.
  void ComputeIterationNpv(double& npv, double& irr);
  // Whether a record of the layout may be placed at the file's end.
  bool CanPlaceRecord(std::size_t size);
  // Where task t's values begin in a record (t = the task count: the
  // plan's values).
  std::size_t TaskValuesPlace(int task) const;
  void ChooseCountedItems(const PlanRecords& records, int savedResources);
  bool LayOutEntries(const PlanRecords& records, HeaderLayout& layout) const;
  RiskResultsHeader NewHeader(const RiskResultsOptions& options, int tasks, const HeaderLayout& layout) const;
  void AdoptWrittenLayout(const RiskResultsHeader& header, HeaderLayout& layout);

  // Status texts.
  void SetFileErrorStatus(const CFileException& error, bool showOthers);
  void SetDamagedStatus(int cause, std::string problem);
  // Reads and checks the header, entries and names of the open file.
  bool LoadLayout();
  // Whether the ID of every task and resource entry lies whole in the
  // names block; false with the status set.
  bool CheckEntryIds();
  // The header gets the plan's fingerprint once it is made.
  void SettleFingerprint();
  // The maps from IDs to entries, built at the first lookup of an ID: a
  // run's writer, and readers that take only the whole plan, never look one
  // up, and at 50,000 tasks the maps cost more than the rest of the layout.
  void BuildNameMaps() const;
  // The entry of a task ID, the whole plan's for the empty ID; -1 for none.
  int FindTaskEntry(std::string_view id) const;
  // The saved resource of an ID; -1 for none.
  int FindResource(std::string_view id) const;
  void ForgetLayout();
  std::uint64_t RecordPosition(int entry, int iteration) const;
  std::string FormatValueAs(double value, int type, bool wholePlan, int taskEntry) const;
  // The part reports add to a task entry's values (0 unless actuals are
  // reported, for Duration and Cost).
  double ActualPartOf(int type, int entry) const;
  bool IsTaskItem(int entry) const { return entry >= 0 && entry <= header_.tasks; }

  // Selection steps shared by the loads and the value reads.
  bool SelectTask(int type, std::string_view taskId);
  bool SelectResource(std::string_view resourceId);
  bool SelectNpv(bool irr);
  bool ReadItemValues(std::vector<double>& values, std::vector<int>& counted);
  // The task entry's values in iterations [0, iterations), from the block
  // (read first when it does not hold them); false with the status set.
  bool ReadTaskSeries(int entry, int iterations, std::span<const RiskTaskValues>& series);
  // What ReadIterationRows reads of each record for the columns.
  struct IterationRowPlan;
  IterationRowPlan PlanIterationRows(std::span<const IterationColumn> columns) const;
  void ComputeDistribution();
  ResultBarSettings BarSettings() const;
  // The item's ID and description as a distribution document names them.
  void GetItemNames(std::string& id, std::string& description) const;
  void BuildDistributionXml(CXmlDocumentWrapper& document, std::string_view customName);
  bool ReadKeptRawData(const CXmlNodeWrapper& distribution, bool timeInDates);

  IRiskResultsPlan* plan_;
  RiskPlanConstants constants_;
  bool builtFromPlan_ = false;
  double unitStep_ = 1.0;
  // Read from an analyzer document: its plan values and item names.
  bool analyzerData_ = false;
  int startTimeMinutes_ = 0;
  std::string keptId_;
  std::string keptDescription_;

  RiskResultsStorage storage_;
  std::string statusText_;
  std::string fileProblem_;
  bool layoutLoaded_ = false;
  RiskResultsHeader header_;
  std::vector<RiskResultsEntry> entries_;
  std::vector<std::uint8_t> names_;
  // Built by BuildNameMaps; nameMapsBuilt_ says whether they are.
  mutable NameMap taskMap_;
  mutable NameMap resourceMap_;
  mutable bool nameMapsBuilt_ = false;
  RecordPlan writer_;

  RiskItemSelection selection_;
  std::vector<int> scratchCounted_;
  std::vector<std::uint8_t> readBuffer_;
  RiskReadLimits readLimits_;
  RiskTaskValueBlock taskBlock_;
  ResultBars bars_;
};

}  // namespace quel
