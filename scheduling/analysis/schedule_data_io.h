#pragma once
// Moves a plan's scheduling fields between its record tables and the
// working arrays of the time analysis (schedule_data.h).
//
// Load reads every task and link half. A full load into working data that
// the last full load filled, with nothing but full loads in between,
// compares each record with what that load read and takes again only the
// changed ones (and every record's results). A full load also resolves the
// calendar sets (the task's calendar with the calendars of the resources it
// is assigned to; lag calendars) and builds their words; a light load, for
// the iterations of a risk run, keeps what the full load resolved and reads
// only what an iteration may change (durations, lags, switched-off links,
// progress, constraints). Every load pairs the two halves of every link
// again when the link blocks, the tasks they name or their kinds changed
// since it last did (the passes' order and the link floats read the
// pairs). All keep their storage between calls, so loading a plan of the
// same shape again allocates nothing.
//
// Damaged input is read safely: a link block, assignment block or split run
// reaching outside its table counts as empty, a link naming no task or with
// an unknown kind is inactive, a calendar slot without a bitmap works
// everywhere.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/analysis/summary_rollup_order.h"

namespace quel {

class PlanRecords;
class PlanCalendars;
class CTask;
struct CLink;
class TaskSplitTable;

// Link records put into or taken out of the table: where the inserted
// ones stand in the table now and where the removed ones stood before, each
// ascending.
struct LinkTableEdit {
  std::span<const int> inserted;
  std::span<const int> removed;
  bool Empty() const { return inserted.empty() && removed.empty(); }
};

class ScheduleDataLoader {
 public:
  void LoadFull(const PlanRecords& records, const PlanCalendars& calendars, const TaskSplitTable& splits,
                const ScheduleSettings& settings, CalendarSetTable& sets, ScheduleData& data);
  // Only after a LoadFull of a plan with the same task and link counts.
  void LoadLight(const PlanRecords& records, const TaskSplitTable& splits, const ScheduleSettings& settings,
                 ScheduleData& data);
  // A light load of only the named task and link records, with the
  // summaries, monitor tasks and hammocks (which roll-ups write). Only
  // when the data holds what the other records hold: after a load and
  // StoreTaskResults, with nothing but the named
  // records changed since (their splits neither). `resultsInData`: the
  // results, marks and link floats of the last calculation were not stored
  // (TimeAnalysis::SetKeepRiskResults): the records' are older, and the working data keeps
  // its own.
  void LoadChanged(const PlanRecords& records, const ScheduleSettings& settings, std::span<const int> tasks,
                   std::span<const int> links, ScheduleData& data, bool resultsInData = false);

  // After a change of the named task records and link halves alone (no
  // record inserted or removed, the resources and calendars as they were)
  // since the last load of these records into `data` and the store that
  // followed it: reads those records again, with the summaries, monitor
  // tasks and hammocks, resolves their calendars in the kept calendar
  // sets, and pairs again only the halves between the tasks whose links
  // now name other tasks or have other kinds. A named task whose type,
  // outline level, link block or splits changed, other counts or load
  // settings make it a LoadFull. Returns false when it was one.
  //
  // `edit`: link records were also put into or taken out of the table
  // (the named halves are then numbered as the table is now): the tasks
  // owning them are among the named ones, whose link blocks may then have
  // changed; every other block moved with its records. Halves the order
  // of a sorted plan can take (no summary's entries, no walked order)
  // leave the kept order to be mended for the named tasks.
  bool LoadNetworkChanges(const PlanRecords& records, const PlanCalendars& calendars, const TaskSplitTable& splits,
                          const ScheduleSettings& settings, CalendarSetTable& sets, ScheduleData& data,
                          std::span<const int> tasks, std::span<const int> links, const LinkTableEdit& edit = {});

  // Before a light load: the tasks whose resources now work to other
  // calendar slots than the last full load read (a risk run derived its
  // crews' calendars again) get their calendar sets anew in `sets`, which
  // must then be built; the other tasks keep theirs. False, with nothing
  // changed, when the resource table is not the one loaded (a full load
  // must follow).
  bool FollowResourceCalendars(const PlanRecords& records, CalendarSetTable& sets, ScheduleData& data);

  // Makes the next LoadFull read every record whole: for a caller that
  // changed the inputs in the working data (not its results) other than
  // through a load, such as the partial recalculation's nudge dates.
  void ForgetLoadedInputs() { inputsKept_ = false; }
  // The next LoadFull keeps nothing of what it read for the one after it
  // (the inputs LoadChangedInputs compares): for working data whose later
  // loads read only the changed records, such as a plan copy of a risk
  // run's workers, which would hold that copy of every record for
  // nothing. The LoadFull after it keeps them again.
  void KeepNoInputsAtNextFullLoad() { keepInputs_ = false; }
  // Frees the pairing's working lists and the halves' owners (the next
  // pairing allocates them anew; a load of network changes without the
  // owners reads every record): for working data that is not expected to
  // pair its halves again.
  void ReleasePairingLists() {
    std::vector<std::int32_t>().swap(bucketStart_);
    std::vector<std::int32_t>().swap(bucketFill_);
    std::vector<std::int32_t>().swap(twins_);
    std::vector<HalfEntry>().swap(entries_);
    std::vector<std::int32_t>().swap(halfOwners_);
  }
  // Whether the last LoadFull found the inputs it had read before and read
  // again only the records whose inputs changed.
  bool LastFullLoadKeptInputs() const { return lastLoadKeptInputs_; }

  // A check for tests: after a full load that skipped the records nobody
  // wrote since the last one (PlanRecords' change stamps), every skipped
  // record is compared as if it had been read, and `check` hears a message
  // naming the first record and field that differs from what the load
  // kept. Off (null) unless the environment variable
  // QUEL_CHECK_SKIPPED_RECORDS is 1 when the first load asks, in which
  // case a difference is printed and the process aborted.
  using SkippedRecordCheck = void (*)(const char* message);
  static void SetSkippedRecordCheck(SkippedRecordCheck check);
  static SkippedRecordCheck GetSkippedRecordCheck();

  // How often a load had to grow storage (for allocation checks).
  int GrowthCount() const { return growths_; }
  // The deepest outline level of the last loaded records.
  int MaxOutlineLevel() const { return maxOutlineLevel_; }
  // Whether the last loaded records hold a hammock.
  bool HasHammocks() const { return hasHammocks_; }
  // Whether they hold a monitor task (whose durations a store may clear).
  bool HasMonitors() const { return hasMonitors_; }
  // Whether they hold a summary.
  bool HasSummaries() const { return hasSummaries_; }
  // The summaries, monitor tasks and hammocks of the last loaded records.
  std::span<const std::int32_t> RereadTasks() const { return rereadTasks_; }
  // The summaries to roll up after a calculation of the last loaded
  // records, deepest outline level first (SummaryRollUpOrder).
  std::span<const std::int32_t> SummariesToRollUp() {
    return outlineData_ != nullptr ? summaryOrder_.Order(outlineData_->fixed.Values()) : std::span<const std::int32_t>{};
  }

 private:
  // A LoadFull that reads again only the task and link records whose
  // inputs differ from those the last LoadFull read into the same working
  // data (compared with what is kept beside it, keptTasks_, and with the
  // working data and linkLagCalendars_ for the links), and the results of
  // every record. False, with nothing a later LoadFull relies on left changed,
  // when it cannot: another load ran since, the counts, settings, time
  // axis, resources' calendars, assignments or splits differ, or a record
  // changed its type, outline level, calendar, assignments or splits.
  // Only the records stamped as changed since `since` (the clock the last
  // such load took) are read and compared; the others' inputs are those
  // kept, their results those in ScheduleData::recorded.
  bool LoadChangedInputs(const PlanRecords& records, const PlanCalendars& calendars, const TaskSplitTable& splits,
                         const ScheduleSettings& settings, CalendarSetTable& sets, ScheduleData& data,
                         std::uint64_t since);
  // The skipped record check: false, with `check` told, when the record
  // differs from what the load kept of it.
  bool CheckSkippedTask(const CTask& record, int index, const ScheduleData& data, SkippedRecordCheck check) const;
  bool CheckSkippedLinkHalf(const CLink& record, int index, int taskCount, const ScheduleData& data,
                            SkippedRecordCheck check) const;
  // Notes what a LoadFull that read every record read besides the records.
  void KeepLoadedInputs(const PlanRecords& records, const PlanCalendars& calendars, const TaskSplitTable& splits,
                        const CalendarSetTable& sets, const ScheduleData& data);
  // True when it derived every task's flags (the link shapes were current).
  bool LoadTasks(const PlanRecords& records, const TaskSplitTable& splits, const ScheduleSettings& settings,
                 CalendarSetTable* sets, ScheduleData& data);
  void LoadLinks(const PlanRecords& records, const ScheduleSettings& settings, CalendarSetTable* sets,
                 ScheduleData& data);
  // One record's fields, but its splits and calendar set; its results,
  // critical mark and link float too unless `readResults` is off. Its
  // fixed fields go to `fixedLater` when given, for the caller to complete
  // and keep (one write of the column a task), else into the working data.
  void LoadTaskFields(const CTask& record, int index, int linkCount, const ScheduleSettings& settings,
                      ScheduleData& data, bool readResults = true, FixedTaskFields* fixedLater = nullptr);
  static void ReadTaskResults(const CTask& record, int index, ScheduleData& data);
  // The results into the working data and as recorded.
  static void TakeResults(const TaskResultValues& recorded, int index, ScheduleData& data);
  // What the roll-ups write into a summary's, monitor task's or hammock's
  // record between analyses (its remaining duration, actual dates and
  // results), for a load of changed records: nothing else of such a record
  // changes unless the record is named (its type, block, constraint and
  // settings are the user's), and its critical and hammock marks are the
  // analysis' own, written into the working data too.
  static void RereadRolledUpFields(const CTask& record, int index, ScheduleData& data, bool readResults);
  void LoadLinkFields(const CLink& record, int index, int taskCount, const ScheduleSettings& settings,
                      CalendarSetTable* sets, ScheduleData& data, bool readResults = true);
  // Active-link flags and the compress-to-finish flag of every task.
  void DeriveLinkFlags(const ScheduleSettings& settings, ScheduleData& data);
  // DeriveLinkFlags unless the task load derived the flags and the links
  // it read since left the shapes current.
  void DeriveLinkFlagsUnlessCurrent(bool derived, const ScheduleSettings& settings, ScheduleData& data);
  // The same for one task with its link block's kShape... bits.
  static void DeriveTaskFlags(const ScheduleSettings& settings, std::uint8_t shape, const TaskInputFields& inputs,
                              ScheduleTask& task);
  // Whether linkShapes_ hold the blocks of `data` as loaded now, derived
  // under the same settings.
  bool ShapesCurrent(const ScheduleData& data, const ScheduleSettings& settings) const;
  // The kShape... bits of the task's link block.
  static std::uint8_t LinkShape(const ScheduleData& data, const ScheduleTask& task);
  void PairLinkHalves(ScheduleData& data);
  // Sets free the predecessor halves of `successor` naming `predecessor`,
  // the successor halves of `predecessor` naming `successor` and their
  // twins; PairGroup then pairs the free ones as PairLinkHalves would.
  static void UnpairGroup(int successor, int predecessor, ScheduleData& data);
  static void PairGroup(int successor, int predecessor, ScheduleData& data);
  // Whether the task's block of assignments lies inside the table (a
  // damaged record's is passed over).
  static bool AssignmentsInTable(const PlanRecords& records, const CTask& record);
  // The task's calendar set with its resources' calendars, in `sets`.
  int InternTaskCalendars(const PlanRecords& records, const CTask& record, CalendarSetTable& sets);
  void ReadResourceCalendars(const PlanRecords& records);
  // The settings a load reads into the working data alike.
  static bool SameLoadSettings(const ScheduleSettings& a, const ScheduleSettings& b);
  // Whether the named task's record keeps what a load of its changes
  // alone cannot take (type, outline level, link block unless
  // `blockMayChange`, splits).
  bool NamedTaskKeepsLayout(const PlanRecords& records, int t, const ScheduleData& data, bool blockMayChange) const;
  // The link table part of LoadNetworkChanges (schedule_data_link_edit.cpp):
  // moves the working halves, their owners and the blocks of the tasks not
  // named, reads the inserted halves, notes the pairs to make again; with
  // `keepOrder`, renumbers the kept order's steps and names the tasks to
  // mend. False when the edit does not fit the working data (a load of
  // every record must follow).
  bool ApplyLinkTableEdit(const PlanRecords& records, const ScheduleSettings& settings, CalendarSetTable& sets,
                          ScheduleData& data, std::span<const int> tasks, const LinkTableEdit& edit, bool keepOrder);
  // Pairs the halves again when a load saw the network change.
  void PairIfChanged(ScheduleData& data);
  // Other working data, or a table of another size, than the pairing's.
  void NoteOtherData(const PlanRecords& records, const ScheduleData& data);
  // Keeps `stored` (a field the pairing and the passes' order read) at
  // `value`, noting a change.
  template <typename T, typename V>
  void KeepNetworkField(T& stored, V value) {
    if (stored != static_cast<T>(value)) networkChanged_ = orderChanged_ = true;
    stored = static_cast<T>(value);
  }
  // A link's kind: the pairing matches kinds, the order only tells the
  // summaries' entries from logic links.
  void KeepLinkKind(std::uint8_t& stored, std::int32_t kind) {
    if (stored == static_cast<std::uint8_t>(kind)) return;
    networkChanged_ = true;
    if (IsHierarchyLinkKind(stored) || IsHierarchyLinkKind(kind)) orderChanged_ = true;
    stored = static_cast<std::uint8_t>(kind);
  }

  // Keeps `stored` (a field the passes' order depends on) at `value`,
  // noting a change.
  template <typename T, typename V>
  void KeepOrderField(T& stored, V value) {
    if (stored != static_cast<T>(value)) orderChanged_ = true;
    stored = static_cast<T>(value);
  }
  // Marks the passes' order stale when the network changed in this load.
  void NoteOrderChange(ScheduleData& data);

  // The pairing in `pairedData_` stands while no load saw a link block, a
  // named task or a kind change since it was made.
  const ScheduleData* pairedData_ = nullptr;
  bool networkChanged_ = true;
  // A task type, an active mark, a link block, a named task or a change to
  // or from a summary's entry since the passes' order of the data last
  // loaded was marked stale.
  bool orderChanged_ = true;
  std::vector<std::int32_t> resourceSlots_;
  // Per resource, whether FollowResourceCalendars found its slot moved.
  std::vector<std::uint8_t> resourceMoved_;
  // The settings of the last LoadFull.
  ScheduleSettings fullSettings_;
  // Per link half, the task whose block holds it, from the last pairing.
  static constexpr std::int32_t kNoOwner = -1;
  std::vector<std::int32_t> halfOwners_;
  // (successor, predecessor) pairs whose halves a load pairs again.
  std::vector<std::pair<int, int>> pairGroups_;
  // The named halves whose active mark a load of network changes moved.
  std::vector<std::int32_t> switchedHalves_;
  // A link table edit: the named tasks (1 per task), the runs of old
  // halves that stay together and where each goes, and whether the kept
  // order can be mended.
  std::vector<std::uint8_t> namedTasks_;
  struct HalfSegment {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t length = 0;
  };
  std::vector<HalfSegment> segments_;
  bool editOrderKept_ = false;
  // Per task, how far a link table edit moved its block.
  std::vector<std::int32_t> blockShifts_;
  std::vector<int> taskSlots_;
  // Pairing of link halves: per successor task, the halves naming it.
  std::vector<std::int32_t> bucketStart_;
  std::vector<std::int32_t> bucketFill_;
  struct HalfEntry {
    std::int32_t owner = 0;
    std::int32_t kind = 0;
    std::int32_t half = 0;
  };
  std::vector<HalfEntry> entries_;
  // By half, its twin as the pairing makes it.
  std::vector<std::int32_t> twins_;
  // Per task: kShape... bits of its link block, for the data at shapesData_,
  // kept while the active marks, kinds and blocks stay the same.
  static constexpr std::uint8_t kShapeActivePredecessor = 0x01;
  static constexpr std::uint8_t kShapeActiveSuccessor = 0x02;
  static constexpr std::uint8_t kShapeFinishDriven = 0x04;         // an active SF or FF predecessor link
  static constexpr std::uint8_t kShapeSuccessorsAtFinish = 0x08;   // every successor link active FS or FF
  std::vector<std::uint8_t> linkShapes_;
  const ScheduleData* shapesData_ = nullptr;
  bool shapesRetainedLogic_ = false;
  // What the last LoadFull read of each record: per task its inputs as the
  // record held them, per link half its lag calendar code (the resolved
  // set depends on the settings and calendar sets). Valid while
  // inputsKept_, for the working data, calendar sets, axis, assignments,
  // splits and resource calendars noted with them.
  //
  // A task's inputs: the fields of its record's first line, in the
  // record's order (so that a comparison takes a few wide steps), then
  // its stretch setting, baseline dates and input marks.
  static constexpr std::size_t kKeptTaskInputCount = 20;
  struct KeptTaskInputs {
    std::int32_t values[kKeptTaskInputCount] = {};
  };
  static KeptTaskInputs KeptInputsOf(const CTask& record);
  // Whether the two hold the same inputs.
  static bool SameInputs(const KeptTaskInputs& a, const KeptTaskInputs& b);
  // The calendar, assignment and split blocks.
  static bool SameLayout(const KeptTaskInputs& a, const KeptTaskInputs& b);
  std::vector<KeptTaskInputs> keptTasks_;
  std::vector<std::int32_t> linkLagCalendars_;
  std::vector<std::int32_t> keptAssignments_;
  std::vector<SplitPair> keptSplits_;
  std::uint64_t keptLinkCategories_[4] = {};
  const ScheduleData* keptData_ = nullptr;
  // The records' change clock the last full load took.
  std::uint64_t keptClock_ = 0;
  const CalendarSetTable* keptSets_ = nullptr;
  int keptAxisLength_ = 0;
  bool inputsKept_ = false;
  bool lastLoadKeptInputs_ = false;
  bool keepInputs_ = true;
  SummaryRollUpOrder summaryOrder_;
  // The working data whose outline levels the order was noted with (the
  // last full load's).
  const ScheduleData* outlineData_ = nullptr;
  // The summaries, monitor tasks and hammocks of the last loaded records.
  std::vector<std::int32_t> rereadTasks_;
  int maxOutlineLevel_ = 0;
  bool hasHammocks_ = false;
  bool hasMonitors_ = false;
  bool hasSummaries_ = false;
  int growths_ = 0;
};

// Every task's results as the records hold them, in the form of
// ScheduleData::recorded: for working data sets of copies of one plan
// (a risk run's workers), which then read one column between them
// (TimeAnalysis::ShareRecordedResults) while their records are the same.
SharedColumn<TaskResultValues> ReadRecordedResults(const PlanRecords& records);

// Writes the results of the calculation into the plan's records: dates,
// floats, durations, warnings, the StretchedByHammock marks and every link
// half's float. Tasks and links beyond either side's count are left alone.
// A task whose results are those the last load read from its record
// (ScheduleData::recorded) is not read or written: between the load and
// the store nothing else may write these fields of the records (the
// summary roll-ups of the hammocks' placing write actual dates and
// durations only).
void StoreScheduleResults(ScheduleData& data, PlanRecords& records);
// The same without the link floats, for an analysis whose critical marking
// writes them afterwards (StoreCriticality). Both keep
// ScheduleData::recorded at what the records now hold, as a load would
// read it (for a later LoadChanged).
void StoreTaskResults(ScheduleData& data, PlanRecords& records);
// Writes the critical marks and the link floats.
void StoreCriticality(ScheduleData& data, PlanRecords& records);
// The results of the named tasks, whatever their records hold now (the
// records may have been written since the last load).
void StoreTaskResultsOf(ScheduleData& data, PlanRecords& records, std::span<const int> tasks);
// The same for those of the tasks whose results differ from the ones last
// stored; the others' records must hold what was last stored.
void StoreChangedTaskResultsOf(ScheduleData& data, PlanRecords& records, std::span<const int> tasks);
// Takes the total floats back from the records (after the summary roll-ups).
void ReloadTotalFloats(const PlanRecords& records, ScheduleData& data);
// Under a float criticality method a task's mark depends on its own floats
// alone: takes the total floats back from the records, marks the task
// (FloatCriticality) and writes the mark, in one walk over the tasks.
void ReloadFloatsAndStoreMarks(PlanRecords& records, ScheduleData& data, const ScheduleSettings& settings);
// ReloadFloatsAndStoreMarks where only the `rolledUp` tasks' floats in the
// records may differ from the working data's and each task's mark there is
// its record's (after a load and a store that noted its results, with
// nothing but the roll-ups writing the records since): reads those records
// only, and writes the marks that changed.
void ReloadRolledUpFloatsAndStoreMarks(PlanRecords& records, ScheduleData& data, const ScheduleSettings& settings,
                                       std::span<const std::int32_t> rolledUp);
// Writes every link half's float that differs from the record's
// (ScheduleData::recordedLinkFloats, kept at what the records now hold).
void StoreLinkFloats(ScheduleData& data, PlanRecords& records);
// Writes the actual dates the hammock calculation gave every hammock of
// ScheduleData::hammocks.
void StoreHammockActualDates(const ScheduleData& data, PlanRecords& records);

}  // namespace quel
