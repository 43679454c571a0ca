#include "scheduling/analysis/schedule_data_io.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "model/records/plan_records.h"
#include "scheduling/counted_growth.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

bool IsKnownLinkKind(std::int32_t kind) {
  return (kind >= kLinkStartToStart && kind <= kLinkFinishToFinish) || kind == kLinkParentEntry ||
         kind == kLinkChildEntry;
}

// A constraint applies unless the task is ignored or a dated constraint has
// no date ("As late as possible" needs none).
std::int32_t EffectiveConstraint(const CTask& task) {
  if (task.IgnoreTask) return kConstraintNone;
  const std::int32_t type = task.ConstraintType;
  if (type == kConstraintAsLateAsPossible) return type;
  if (type < kConstraintStartOn || type > kConstraintMustFinishOn) return kConstraintNone;
  return task.ConstraintDate == 0 ? kConstraintNone : type;
}

std::int8_t StretchSetting(std::int32_t own, int planSetting) {
  const int value = own == -1 ? planSetting : own;
  return static_cast<std::int8_t>(std::clamp(value, 0, 2));
}

int DefaultLagCode(const ScheduleSettings& settings, int kind) {
  switch (kind & 3) {
    case kLinkStartToStart:
      return settings.SSLinkCalType;
    case kLinkStartToFinish:
      return settings.SFLinkCalType;
    case kLinkFinishToStart:
      return settings.FSLinkCalType;
    default:
      return settings.FFLinkCalType;
  }
}

// Copies the task's split pairs as gaps (periods strictly between pause and
// resume), sorted by pause, empty gaps dropped and overlapping ones merged.
int CopyGaps(const std::vector<SplitPair>& pairs, int first, int count, std::vector<SplitPair>& gaps) {
  const std::size_t start = gaps.size();
  for (int i = 0; i < count; ++i) {
    const SplitPair& pair = pairs[static_cast<std::size_t>(first + i)];
    if (pair.ResumeDate - pair.PauseDate < 2) continue;
    gaps.push_back(pair);
  }
  auto begin = gaps.begin() + static_cast<std::ptrdiff_t>(start);
  // Runs are kept sorted; insertion sort costs nothing then and allocates
  // nothing otherwise.
  for (auto it = begin; it != gaps.end(); ++it) {
    for (auto j = it; j != begin && (j - 1)->PauseDate > j->PauseDate; --j) std::iter_swap(j, j - 1);
  }
  std::size_t kept = start;
  for (std::size_t i = start; i < gaps.size(); ++i) {
    if (kept > start && gaps[i].PauseDate < gaps[kept - 1].ResumeDate) {
      gaps[kept - 1].ResumeDate = std::max(gaps[kept - 1].ResumeDate, gaps[i].ResumeDate);
    } else {
      gaps[kept++] = gaps[i];
    }
  }
  gaps.resize(kept);
  return static_cast<int>(kept - start);
}

// Calls f(record, index) for the first `count` records of the table, chunk
// by chunk (no division per index).
template <typename Table, typename F>
void ForEachRecord(Table& table, int count, F f) {
  int index = 0;
  for (int c = 0; c < table.ChunkCount() && index < count; ++c) {
    for (auto& record : table.ChunkRecords(c)) {
      if (index >= count) return;
      f(record, index++);
    }
  }
}

// Writes a result only where it changed: most results of an analysis equal
// the last ones, and a record line left clean is not written back to memory.
template <typename T, typename V>
void StoreChanged(T& field, V value) {
  if (field != static_cast<T>(value)) field = static_cast<T>(value);
}

// The record's results; the StretchedByHammock mark (on a line of its own)
// as given.
TaskResultValues RecordedResults(const CTask& record, bool stretchedByHammock) {
  return TaskResultValues{.EarlyStart = record.EarlyStart,
                          .ScheduledStart = record.Start,
                          .ScheduledFinish = record.Finish,
                          .LateStart = record.LateStart,
                          .LateFinish = record.LateFinish,
                          .EarlyFinish = record.EarlyFinish,
                          .TotalFloat = record.TotalFloat,
                          .TotalStartFloat = record.TotalStartFloat,
                          .CalculatedDuration = record.CalculatedDuration,
                          .SchedulingWarnings = record.SchedulingWarnings,
                          .FreeFloat = record.FreeFloat,
                          .FreeStartFloat = record.FreeStartFloat,
                          .ElapsedDuration = record.ElapsedDuration,
                          .JustInTimeStart = record.JustInTimeStart,
                          .JustInTimeFinish = record.JustInTimeFinish,
                          .StretchedByHammock = stretchedByHammock};
}

TaskResultValues RecordedResults(const CTask& record) { return RecordedResults(record, record.StretchedByHammock); }

TaskResultValues WorkingResults(const ScheduleTask& task, const RareTaskFields& rare,
                                const DeferredTaskResults& deferred) {
  return TaskResultValues{.EarlyStart = task.EarlyStart,
                          .ScheduledStart = task.ScheduledStart,
                          .ScheduledFinish = task.ScheduledFinish,
                          .LateStart = task.LateStart,
                          .LateFinish = task.LateFinish,
                          .EarlyFinish = task.EarlyFinish,
                          .TotalFloat = task.TotalFloat,
                          .TotalStartFloat = task.TotalStartFloat,
                          .CalculatedDuration = task.CalculatedDuration,
                          .SchedulingWarnings = task.SchedulingWarnings,
                          .FreeFloat = deferred.FreeFloat,
                          .FreeStartFloat = deferred.FreeStartFloat,
                          .ElapsedDuration = deferred.ElapsedDuration,
                          .JustInTimeStart = rare.JustInTimeStart,
                          .JustInTimeFinish = rare.JustInTimeFinish,
                          .StretchedByHammock = task.Has(kTaskStretchedByHammock)};
}

// The runs of results that lie in the same order in the working task, the
// working rare fields and the recorded copy, for the comparison below.
static_assert(offsetof(ScheduleTask, ScheduledFinish) == offsetof(ScheduleTask, ScheduledStart) + 4 &&
              offsetof(ScheduleTask, LateStart) == offsetof(ScheduleTask, ScheduledStart) + 8 &&
              offsetof(ScheduleTask, LateFinish) == offsetof(ScheduleTask, ScheduledStart) + 12);
static_assert(offsetof(TaskResultValues, ScheduledFinish) == offsetof(TaskResultValues, ScheduledStart) + 4 &&
              offsetof(TaskResultValues, LateStart) == offsetof(TaskResultValues, ScheduledStart) + 8 &&
              offsetof(TaskResultValues, LateFinish) == offsetof(TaskResultValues, ScheduledStart) + 12);
static_assert(offsetof(ScheduleTask, TotalFloat) == offsetof(ScheduleTask, EarlyFinish) + 4 &&
              offsetof(ScheduleTask, TotalStartFloat) == offsetof(ScheduleTask, EarlyFinish) + 8 &&
              offsetof(ScheduleTask, CalculatedDuration) == offsetof(ScheduleTask, EarlyFinish) + 12);
static_assert(offsetof(TaskResultValues, TotalFloat) == offsetof(TaskResultValues, EarlyFinish) + 4 &&
              offsetof(TaskResultValues, TotalStartFloat) == offsetof(TaskResultValues, EarlyFinish) + 8 &&
              offsetof(TaskResultValues, CalculatedDuration) == offsetof(TaskResultValues, EarlyFinish) + 12);
static_assert(offsetof(TaskResultValues, FreeStartFloat) == offsetof(TaskResultValues, FreeFloat) + 4 &&
              offsetof(TaskResultValues, ElapsedDuration) == offsetof(TaskResultValues, FreeFloat) + 8 &&
              offsetof(DeferredTaskResults, FreeStartFloat) == 4 && offsetof(DeferredTaskResults, ElapsedDuration) == 8);
static_assert(offsetof(RareTaskFields, JustInTimeFinish) == offsetof(RareTaskFields, JustInTimeStart) + 4 &&
              offsetof(TaskResultValues, JustInTimeFinish) == offsetof(TaskResultValues, JustInTimeStart) + 4);

// `size` bytes of `object` from `offset`, as a value of type T.
template <typename T, typename O>
T BytesAt(const O& object, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&object) + offset, sizeof value);
  return value;
}

// Whether the working results are `recorded`, as WorkingResults(task, rare,
// deferred) == recorded, without building them: nearly all are, so every
// field is compared, the runs that lie alike in both a few at a time, and
// one test decides. `deferred` null: the task's deferred results are the
// recorded ones (ScheduleData::deferred empty).
inline bool SameAsRecorded(const ScheduleTask& task, const RareTaskFields& rare, const DeferredTaskResults* deferred,
                           const TaskResultValues& recorded) {
  const bool stretched = task.Has(kTaskStretchedByHammock);
  const std::uint64_t deferredDiffer =
      deferred == nullptr
          ? 0
          : (BytesAt<std::uint64_t>(*deferred, 0) ^
             BytesAt<std::uint64_t>(recorded, offsetof(TaskResultValues, FreeFloat))) |
                static_cast<std::uint32_t>(deferred->ElapsedDuration ^ recorded.ElapsedDuration);
  const std::uint64_t rest =
      static_cast<std::uint32_t>(task.EarlyStart ^ recorded.EarlyStart) |
      static_cast<std::uint32_t>(task.SchedulingWarnings ^ recorded.SchedulingWarnings) |
      static_cast<std::uint64_t>(stretched != recorded.StretchedByHammock) | deferredDiffer |
      (BytesAt<std::uint64_t>(rare, offsetof(RareTaskFields, JustInTimeStart)) ^
       BytesAt<std::uint64_t>(recorded, offsetof(TaskResultValues, JustInTimeStart)));
#if defined(__GNUC__)
  using Words = std::uint64_t __attribute__((vector_size(16)));
  const auto differ = [&](std::size_t taskOffset, std::size_t recordedOffset) {
    return BytesAt<Words>(task, taskOffset) ^ BytesAt<Words>(recorded, recordedOffset);
  };
  const Words differs = differ(offsetof(ScheduleTask, ScheduledStart), offsetof(TaskResultValues, ScheduledStart)) |
                        differ(offsetof(ScheduleTask, EarlyFinish), offsetof(TaskResultValues, EarlyFinish));
  return (differs[0] | differs[1] | rest) == 0;
#else
  return rest == 0 && task.ScheduledStart == recorded.ScheduledStart &&
         task.ScheduledFinish == recorded.ScheduledFinish && task.LateStart == recorded.LateStart &&
         task.LateFinish == recorded.LateFinish && task.EarlyFinish == recorded.EarlyFinish &&
         task.TotalFloat == recorded.TotalFloat && task.TotalStartFloat == recorded.TotalStartFloat &&
         task.CalculatedDuration == recorded.CalculatedDuration;
#endif
}

// The deferred results of task t for SameAsRecorded: null where they are
// the recorded ones.
inline const DeferredTaskResults* OwnDeferred(const ScheduleData& data, std::size_t t) {
  return data.deferred.empty() ? nullptr : &data.deferred[t];
}

// Writes the fields in which `values` differ from `recorded`, the record's
// values as the last load or store left them: a field that stays is not
// read either, so a task whose dates moved touches only the record lines
// of its dates.
void WriteResults(const TaskResultValues& values, const TaskResultValues& recorded, CTask& record) {
  const auto put = [](auto& field, auto value, auto was) {
    if (value != was) field = value;
  };
  put(record.EarlyStart, values.EarlyStart, recorded.EarlyStart);
  put(record.EarlyFinish, values.EarlyFinish, recorded.EarlyFinish);
  put(record.LateStart, values.LateStart, recorded.LateStart);
  put(record.LateFinish, values.LateFinish, recorded.LateFinish);
  put(record.Start, values.ScheduledStart, recorded.ScheduledStart);
  put(record.Finish, values.ScheduledFinish, recorded.ScheduledFinish);
  put(record.JustInTimeStart, values.JustInTimeStart, recorded.JustInTimeStart);
  put(record.JustInTimeFinish, values.JustInTimeFinish, recorded.JustInTimeFinish);
  put(record.TotalFloat, values.TotalFloat, recorded.TotalFloat);
  put(record.TotalStartFloat, values.TotalStartFloat, recorded.TotalStartFloat);
  put(record.FreeFloat, values.FreeFloat, recorded.FreeFloat);
  put(record.FreeStartFloat, values.FreeStartFloat, recorded.FreeStartFloat);
  put(record.CalculatedDuration, values.CalculatedDuration, recorded.CalculatedDuration);
  put(record.ElapsedDuration, values.ElapsedDuration, recorded.ElapsedDuration);
  put(record.StretchedByHammock, values.StretchedByHammock, recorded.StretchedByHammock);
  put(record.SchedulingWarnings, values.SchedulingWarnings, recorded.SchedulingWarnings);
}

// Calls f(record, index) for the first `count` records of the table, chunk
// by chunk, and ahead(record, index) for the record `Ahead` places further
// (in the next chunk near a chunk's end), so that a walk that reads or
// writes scattered record lines can ask for them before it reaches them.
template <std::size_t Ahead, typename Table, typename AheadF, typename F>
void ForEachRecordAhead(Table& table, int count, AheadF ahead, F f) {
  int index = 0;
  for (int c = 0; c < table.ChunkCount() && index < count; ++c) {
    const auto chunk = table.ChunkRecords(c);
    const std::size_t used = std::min(chunk.size(), static_cast<std::size_t>(count - index));
    const auto next = c + 1 < table.ChunkCount() ? table.ChunkRecords(c + 1) : decltype(chunk){};
    const std::size_t nextUsed = std::min(next.size(), static_cast<std::size_t>(count - index) - used);
    for (std::size_t i = 0; i < used; ++i) {
      const std::size_t j = i + Ahead;
      if (j < used) {
        ahead(chunk[j], index + static_cast<int>(Ahead));
      } else if (j - used < nextUsed) {
        ahead(next[j - used], index + static_cast<int>(Ahead));
      }
      f(chunk[i], index++);
    }
  }
}

// A load reads a few fields of a large task record, on lines that the
// hardware's stride guess misses: the lines of the record some places ahead
// are asked for while this one is read. Inlined always: a call that only
// prefetches counts as free of effects, and the optimiser would drop it
// whole.
// How far ahead a walk over the task records asks for lines. A load asks
// for three lines of each record: six records ahead keep about as many
// misses in flight as a core holds (asking further stalls on the full
// miss buffers). A store asks for two lines of a record whose results
// moved, few of them.
constexpr std::size_t kLoadAhead = 6;
constexpr std::size_t kStoreAhead = 8;

// Every field a load reads of a task record lies in the first three lines
// of its scheduling fields: the inputs on the first (and the baseline dates
// and stretch setting on the second), the results on the second and third.
static_assert(offsetof(TaskScheduleFields, SummaryLevel) < 64 && offsetof(TaskScheduleFields, SplitCount) < 64 &&
              offsetof(TaskScheduleFields, NudgeDate) < 64 && offsetof(TaskScheduleFields, FirstAssignment) < 64);
static_assert(offsetof(TaskScheduleFields, CanStretch) / 64 == 1 && offsetof(TaskScheduleFields, TargetFinish) / 64 == 1 &&
              offsetof(TaskScheduleFields, EarlyStart) / 64 == 1 && offsetof(TaskScheduleFields, Critical) / 64 == 1 &&
              offsetof(TaskScheduleFields, TotalStartFloat) / 64 == 1 &&
              offsetof(TaskScheduleFields, SchedulingWarnings) / 64 == 1 &&
              offsetof(TaskScheduleFields, IgnoreTask) / 64 == 1 &&
              offsetof(TaskScheduleFields, StretchedByHammock) / 64 == 1);
static_assert(offsetof(TaskScheduleFields, CalculatedDuration) / 64 == 2 &&
              offsetof(TaskScheduleFields, JustInTimeFinish) / 64 == 2);

#if defined(__GNUC__)
[[gnu::always_inline]] inline void PrefetchTaskRecordForLoad(const CTask& record, int /*index*/) {
  // One call each: a loop over a list of them costs more than the asking.
  __builtin_prefetch(&record.TaskType);
  __builtin_prefetch(&record.CanStretch);
  __builtin_prefetch(&record.CalculatedDuration);
}
#else
void PrefetchTaskRecordForLoad(const CTask& /*record*/, int /*index*/) {}
#endif

// The link records lie one after the other, three lines to four records:
// the lines of the four from `record` on are asked for at every fourth
// (the walk does not ask past its chunk, whose start the hardware finds).
constexpr std::size_t kLinkAhead = 16;
#if defined(__GNUC__)
[[gnu::always_inline]] inline void PrefetchLinkRecords(const CLink& record) {
  static_assert(4 * sizeof(CLink) == 3 * 64);
  const char* const address = reinterpret_cast<const char*>(&record);
  __builtin_prefetch(address);
  __builtin_prefetch(address + 64);
  __builtin_prefetch(address + 128);
}
#else
void PrefetchLinkRecords(const CLink& /*record*/) {}
#endif

// Calls f(t) for the listed tasks, asking for the record lines of the one
// some places ahead: the list (the summaries, monitor tasks and hammocks)
// is spread over the table, too far apart for the hardware to guess. Their
// re-read takes the durations, actual dates and results alone, which lie
// in the record's first three lines.
template <typename F>
void ForEachListedTaskAhead(const PlanRecords& records, std::span<const std::int32_t> list, F f) {
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < list.size(); ++i) {
#if defined(__GNUC__)
    if (i + kAhead < list.size()) {
      const CTask& ahead = *records.GetTask(list[i + kAhead]);
      __builtin_prefetch(&ahead.TaskType);
      __builtin_prefetch(&ahead.EarlyStart);
      __builtin_prefetch(&ahead.CalculatedDuration);
    }
#endif
    f(list[i]);
  }
}

// The loaded form of a task's link block: a block reaching outside the
// table counts as empty.
struct LoadedLinkBlock {
  std::int32_t first = 0;
  std::int32_t predecessors = 0;
  std::int32_t successors = 0;
};

LoadedLinkBlock LoadedBlockOf(const CTask& record, int linkCount) {
  const long long predecessors = record.PredecessorCount;
  const long long successors = record.SuccessorCount;
  // The block is checked whatever its size: an empty block's start is
  // still used to point into the table.
  const bool linksInTable = predecessors >= 0 && successors >= 0 && record.FirstLink >= 0 &&
                            record.FirstLink + predecessors + successors <= linkCount;
  if (!linksInTable) return {};
  return {record.FirstLink, record.PredecessorCount, record.SuccessorCount};
}

// An unknown type (a damaged file) is scheduled as a normal task.
std::int32_t LoadedTaskType(std::int32_t type) {
  return type >= kTaskNormal && type <= kTaskFinishMilestone ? type : kTaskNormal;
}

// Where KeptTaskInputs hold the calendar and the assignment and split blocks.
constexpr std::size_t kKeptCalendar = 1;
constexpr std::size_t kKeptFirstAssignment = 11;
constexpr std::size_t kKeptSplitCount = 14;

std::uint8_t LoadedInputFlags(const CTask& record) {
  return static_cast<std::uint8_t>((record.IgnoreTask ? kTaskIgnored : 0) |
                                   (record.AlwaysCritical ? kTaskAlwaysCritical : 0));
}

// Whether a load of the link record would give the working half the
// inputs it holds; `lagCalendar` is the record's lag calendar as last
// loaded (its resolved set depends on the settings and calendar sets,
// which the caller keeps). Its float, a result, is left out. The record's
// own task and kind are compared: equal to the working half's, they name
// a task and kind that a load takes as they are (a half a load found
// malformed and that stays so is read again, as it is rare).
bool SameLinkInputs(const CLink& record, const ScheduleLink& link, std::int32_t lagCalendar) {
  // Nearly every half is unchanged: the tests ending at the first
  // difference cost fewer instructions than folding every field.
  return record.Task == link.Task && record.Kind == link.Kind && record.Lag == link.Lag &&
         record.LagCalendar == lagCalendar && record.Category == link.Category &&
         ((record.EndIgnored | record.Ignore) == 0) == link.Active;
}

// Calls f(h) for each of the first `count` halves whose float differs from
// its recorded one. Nearly all are the same: the halves are compared a
// block at a time without a branch, and only a block with a difference is
// looked at half by half.
template <typename F>
void ForEachDifferingFloat(const std::int32_t* floats, const std::int32_t* recorded, std::size_t count, F f) {
  constexpr std::size_t kBlock = 8;
  std::size_t h = 0;
  const auto each = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      if (floats[i] != recorded[i]) f(i);
  };
  const auto differs = [&]<std::size_t... I>(std::size_t from, std::index_sequence<I...>) {
    return ((static_cast<std::uint32_t>(floats[from + I] ^ recorded[from + I])) | ...);
  };
  for (; h + kBlock <= count; h += kBlock)
    if (differs(h, std::make_index_sequence<kBlock>{}) != 0) each(h, h + kBlock);
  each(h, count);
}

// Writes a task's critical mark into its record as the reader of the
// working data, keeping the mark recorded in step.
void StoreMark(ScheduleData& data, PlanRecords& records, int index, std::int8_t mark) {
  const std::size_t t = static_cast<std::size_t>(index);
  if (t < data.recordedCritical.size()) {
    records.TaskWrittenBy(index, data.recordsClock).Critical = mark;
    data.recordedCritical[t] = mark;
  } else {
    records.GetTask(index)->Critical = mark;
  }
}

}  // namespace

void StoreLinkFloats(ScheduleData& data, PlanRecords& records) {
  const int count =
      std::min({records.GetLinkCount(), data.LinkCount(), static_cast<int>(data.recordedLinkFloats.size())});
  // Nearly every float is the one last stored: the walk reads the working
  // data alone and reaches a record only to write it.
  ForEachDifferingFloat(data.linkFloats.data(), data.recordedLinkFloats.data(), static_cast<std::size_t>(count),
                        [&](std::size_t h) {
                          const std::int32_t value = data.linkFloats[h];
                          records.LinkWrittenBy(static_cast<int>(h), data.recordsClock).RelativeFloat = value;
                          data.recordedLinkFloats.Keep(h, value);
                        });
}

void ScheduleDataLoader::NoteOtherData(const PlanRecords& records, const ScheduleData& data) {
  if (pairedData_ != &data || data.tasks.size() != static_cast<std::size_t>(records.GetTaskCount()) ||
      data.links.size() != static_cast<std::size_t>(records.GetLinkCount())) {
    networkChanged_ = true;
    orderChanged_ = true;
  }
}

void ScheduleDataLoader::LoadFull(const PlanRecords& records, const PlanCalendars& calendars,
                                  const TaskSplitTable& splits, const ScheduleSettings& settings,
                                  CalendarSetTable& sets, ScheduleData& data) {
  NoteOtherData(records, data);
  // Taken before any record is read: a write from here on is seen by the
  // next load.
  const std::uint64_t clock = records.TakeChangeClock();
  lastLoadKeptInputs_ = LoadChangedInputs(records, calendars, splits, settings, sets, data, keptClock_);
  keptClock_ = clock;
  data.recordsClock = clock;
  if (lastLoadKeptInputs_) return;
  sets.Reset(calendars.GetTimeAxisLength());
  ReadResourceCalendars(records);
  fullSettings_ = settings;
  const bool derived = LoadTasks(records, splits, settings, &sets, data);
  LoadLinks(records, settings, &sets, data);
  DeriveLinkFlagsUnlessCurrent(derived, settings, data);
  NoteOrderChange(data);
  PairIfChanged(data);
  sets.Build(calendars);
  KeepLoadedInputs(records, calendars, splits, sets, data);
}

void ScheduleDataLoader::KeepLoadedInputs(const PlanRecords& records, const PlanCalendars& calendars,
                                          const TaskSplitTable& splits, const CalendarSetTable& sets,
                                          const ScheduleData& data) {
  if (!keepInputs_) {
    inputsKept_ = false;
    keepInputs_ = true;
    return;
  }
  // The record layouts and lag calendars were noted as the records were
  // read.
  ResizeCounted(keptAssignments_, static_cast<std::size_t>(records.GetAssignmentCount()), growths_);
  for (int a = 0; a < records.GetAssignmentCount(); ++a)
    keptAssignments_[static_cast<std::size_t>(a)] = records.GetAssignment(a)->Resource;
  if (keptSplits_.capacity() < splits.Pairs().size()) ++growths_;
  keptSplits_.assign(splits.Pairs().begin(), splits.Pairs().end());
  std::copy(std::begin(data.linkCategories), std::end(data.linkCategories), std::begin(keptLinkCategories_));
  keptData_ = &data;
  keptSets_ = &sets;
  keptAxisLength_ = calendars.GetTimeAxisLength();
  inputsKept_ = true;
}

inline void ScheduleDataLoader::ReadTaskResults(const CTask& record, int index, ScheduleData& data) {
  // As TakeResults(RecordedResults(record)) would: the recorded copy in the
  // record's order first (a few wide moves), the working fields from it.
  ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
  RareTaskFields rare = data.rare[static_cast<std::size_t>(index)];
  // A column read in place from another copy of the plan holds these
  // already where its records are the same.
  const TaskResultValues& recorded = data.recorded.Keep(static_cast<std::size_t>(index), RecordedResults(record));
  task.EarlyStart = recorded.EarlyStart;
  task.ScheduledStart = recorded.ScheduledStart;
  task.ScheduledFinish = recorded.ScheduledFinish;
  task.LateStart = recorded.LateStart;
  task.LateFinish = recorded.LateFinish;
  task.EarlyFinish = recorded.EarlyFinish;
  task.TotalFloat = recorded.TotalFloat;
  task.TotalStartFloat = recorded.TotalStartFloat;
  data.ReadDeferred(static_cast<std::size_t>(index), recorded);
  task.CalculatedDuration = recorded.CalculatedDuration;
  task.SchedulingWarnings = recorded.SchedulingWarnings;
  rare.JustInTimeStart = recorded.JustInTimeStart;
  rare.JustInTimeFinish = recorded.JustInTimeFinish;
  data.rare.Keep(static_cast<std::size_t>(index), rare);
  task.Critical = static_cast<std::int8_t>(record.Critical);
  data.recordedCritical[static_cast<std::size_t>(index)] = task.Critical;
}

ScheduleDataLoader::KeptTaskInputs ScheduleDataLoader::KeptInputsOf(const CTask& record) {
  return KeptTaskInputs{{record.TaskType, record.Calendar, record.RemainingDuration, record.ActualStart,
                         record.ActualFinish, record.ConstraintType, record.ConstraintDate, record.NudgeDate,
                         record.FirstLink, record.PredecessorCount, record.SuccessorCount, record.FirstAssignment,
                         record.AssignmentCount, record.FirstSplit, record.SplitCount, record.SummaryLevel,
                         record.CanStretch, record.TargetStart, record.TargetFinish, LoadedInputFlags(record)}};
}

inline bool ScheduleDataLoader::SameInputs(const KeptTaskInputs& a, const KeptTaskInputs& b) {
  // One test at the end: the comparisons fold into a few wide ones (the
  // optimiser leaves a loop of this length scalar), the branches would not.
#if defined(__GNUC__)
  using Words = std::int32_t __attribute__((vector_size(16)));
  const auto differ = [&](std::size_t i) {
    Words x;
    Words y;
    std::memcpy(&x, a.values + i, sizeof x);
    std::memcpy(&y, b.values + i, sizeof y);
    return x ^ y;
  };
  static_assert(kKeptTaskInputCount == 20);
  const Words differs = differ(0) | differ(4) | differ(8) | differ(12) | differ(16);
  return (differs[0] | differs[1] | differs[2] | differs[3]) == 0;
#else
  std::int32_t differs = 0;
  for (std::size_t i = 0; i < kKeptTaskInputCount; ++i) differs |= a.values[i] ^ b.values[i];
  return differs == 0;
#endif
}

bool ScheduleDataLoader::SameLayout(const KeptTaskInputs& a, const KeptTaskInputs& b) {
  // The calendar, then the assignment and split blocks (next to each other).
  if (a.values[kKeptCalendar] != b.values[kKeptCalendar]) return false;
  for (std::size_t i = kKeptFirstAssignment; i <= kKeptSplitCount; ++i)
    if (a.values[i] != b.values[i]) return false;
  return true;
}

namespace {
// Says which record a load skipped although it changed (defined below).
void ReportSkipped(ScheduleDataLoader::SkippedRecordCheck check, const char* what, int index, const char* field);
}  // namespace

bool ScheduleDataLoader::LoadChangedInputs(const PlanRecords& records, const PlanCalendars& calendars,
                                           const TaskSplitTable& splits, const ScheduleSettings& settings,
                                           CalendarSetTable& sets, ScheduleData& data, std::uint64_t since) {
  const int count = records.GetTaskCount();
  const int linkCount = records.GetLinkCount();
  const auto tasks = static_cast<std::size_t>(count);
  const auto halves = static_cast<std::size_t>(linkCount);
  // What the owner of the working data says of it since its last store;
  // the passes that follow this load write the working data again.
  const bool resultsAsRecorded = data.taskResultsAsRecorded;
  const bool floatsAsRecorded = data.linkFloatsAsRecorded;
  data.taskResultsAsRecorded = false;
  data.linkFloatsAsRecorded = false;
  if (!inputsKept_ || keptData_ != &data || keptSets_ != &sets || data.tasks.size() != tasks ||
      data.links.size() != halves || keptTasks_.size() != tasks || summaryOrder_.Size() != tasks ||
      data.recorded.size() != tasks || data.recordedCritical.size() != tasks ||
      data.recordedLinkFloats.size() != halves || data.recordsClock != since ||
      linkLagCalendars_.size() != halves || !SameLoadSettings(settings, fullSettings_) ||
      calendars.GetTimeAxisLength() != keptAxisLength_ ||
      resourceSlots_.size() != static_cast<std::size_t>(records.GetResourceCount()) ||
      keptAssignments_.size() != static_cast<std::size_t>(records.GetAssignmentCount()) ||
      !std::equal(keptSplits_.begin(), keptSplits_.end(), splits.Pairs().begin(), splits.Pairs().end()))
    return false;
  for (int r = 0; r < records.GetResourceCount(); ++r)
    if (resourceSlots_[static_cast<std::size_t>(r)] != records.GetResource(r)->WorkCalendar) return false;
  for (int a = 0; a < records.GetAssignmentCount(); ++a)
    if (keptAssignments_[static_cast<std::size_t>(a)] != records.GetAssignment(a)->Resource) return false;

  // A record whose inputs are those the last full load read is not read
  // again: the working data holds what that load made of them, as nothing
  // but a load writes them there and every other load forgets that they
  // came from a full load (the passes write the inputs of summaries,
  // monitor tasks and hammocks alone, which are read again whatever they
  // hold). Its results are read as from any record. A record that changed
  // only in its values is read as a full load reads it, its calendar set
  // interned again among those kept; one that changed what the roll-up
  // order, the gaps or the sets of the other tasks hang on stops this load
  // before any of those moved, for a full load to read every record.
  inputsKept_ = false;
  const bool derive = ShapesCurrent(data, settings);
  const SkippedRecordCheck check = GetSkippedRecordCheck();
  bool layoutKept = true;
  bool checked = true;
  // A record nobody wrote since the last load is not reached at all: its
  // inputs are those kept, its results and mark those the last load or
  // store left in it, as `recorded` holds them (the stores write the
  // records as this reader and keep `recorded` in step).
  const auto readRecord = [&](const CTask& record, int index) {
    const std::size_t t = static_cast<std::size_t>(index);
    ScheduleTask& task = data.tasks[t];
    const bool rolledUp =
        task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock;
    const KeptTaskInputs inputs = KeptInputsOf(record);
    KeptTaskInputs& kept = keptTasks_[t];
    if (!rolledUp && SameInputs(inputs, kept)) {
      ReadTaskResults(record, index, data);
      task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);
    } else {
      if (LoadedTaskType(record.TaskType) != task.TaskType || !SameLayout(inputs, kept) ||
          record.SummaryLevel != data.fixed[t].OutlineLevel) {
        layoutKept = false;
        return;
      }
      FixedTaskFields fixed;
      LoadTaskFields(record, index, linkCount, settings, data, true, &fixed);
      fixed.CalendarSet = InternTaskCalendars(records, record, sets);
      data.KeepFixed(t, fixed);
      kept = inputs;
    }
    if (derive) DeriveTaskFlags(settings, linkShapes_[t], data.inputs[t], task);
  };
  if (records.AreAllTasksChangedSince(since)) {
    // Every record stamped (a change of the tables' shape, or a walk over
    // the writable table): each is compared, its lines asked for ahead.
    ForEachRecordAhead<kLoadAhead>(records.Tasks(), count, PrefetchTaskRecordForLoad, [&](const CTask& record, int index) {
      if (layoutKept) readRecord(record, index);
    });
  } else {
    // Only the hammock placement writes a task's flags between loads, and
    // a current order without hammocks means none ran: a task that kept
    // its inputs and results still has the flags last derived from the
    // shapes, which are current.
    const bool flagsKept = derive && data.order.current && data.order.hammocks.empty();
    for (int index = 0; index < count && layoutKept; ++index) {
      const std::size_t t = static_cast<std::size_t>(index);
      ScheduleTask& task = data.tasks[t];
      const bool rolledUp =
          task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock;
      if (rolledUp || records.IsTaskChangedSince(index, since)) {
        readRecord(*records.GetTask(index), index);
        continue;
      }
      // Nearly always the working results are those recorded already (the
      // store left them so): compared, nothing is written; not even
      // compared where the owner of the working data says nothing wrote
      // them since a store of every task's results.
      const bool resultsKept = resultsAsRecorded || SameAsRecorded(task, data.rare[t], OwnDeferred(data, t), data.recorded[t]);
      if (!resultsKept) TakeResults(data.recorded[t], index, data);
      if (resultsAsRecorded && check != nullptr && checked && !SameAsRecorded(task, data.rare[t], OwnDeferred(data, t), data.recorded[t])) {
        ReportSkipped(check, "task", index, "working results (taken as recorded)");
        checked = false;
      }
      task.Critical = data.recordedCritical[t];
      task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);
      if (derive && !(flagsKept && resultsKept)) {
        DeriveTaskFlags(settings, linkShapes_[t], data.inputs[t], task);
      } else if (derive && check != nullptr && checked) {
        // Kept flags must be those a derivation gives.
        ScheduleTask derived = task;
        DeriveTaskFlags(settings, linkShapes_[t], data.inputs[t], derived);
        if (derived.Flags != task.Flags) {
          ReportSkipped(check, "task", index, "Flags (kept, not derived again)");
          checked = false;
        }
      }
      if (check != nullptr && checked) checked = CheckSkippedTask(*records.GetTask(index), index, data, check);
    }
  }
  if (!layoutKept) return false;

  // The link categories are those the last full load noted unless a link
  // changed.
  bool linksChanged = false;
  // Chunk by chunk over plain pointers: nearly every half is the same, and
  // the walk costs more than the comparison.
  const auto& linkTable = records.Links();
  // (Taken again after a half is loaded: a table read by others is copied
  // on its first write.)
  const ScheduleLink* links = data.links.data();
  std::int32_t* const floats = data.linkFloats.data();
  std::int32_t* const recordedFloats = data.recordedLinkFloats.Edit().data();
  const std::int32_t* const lagCalendars = linkLagCalendars_.data();
  std::size_t first = 0;
  for (int c = 0; c < linkTable.ChunkCount() && first < halves; ++c) {
    const auto chunk = linkTable.ChunkRecords(c);
    const std::size_t used = std::min(chunk.size(), halves - first);
    const CLink* const chunkRecords = chunk.data();
    if (!records.IsLinkChunkChangedSince(c, since)) {
      // Nobody wrote these halves: their floats are those recorded, which
      // the working halves hold already where the owner of the working
      // data says nothing wrote them since a store of every half's float.
      if (!floatsAsRecorded) {
        ForEachDifferingFloat(floats + first, recordedFloats + first, used,
                              [&](std::size_t i) { floats[first + i] = recordedFloats[first + i]; });
      } else if (check != nullptr && checked) {
        ForEachDifferingFloat(floats + first, recordedFloats + first, used, [&](std::size_t i) {
          if (!checked) return;
          ReportSkipped(check, "link half", static_cast<int>(first + i), "Float (taken as recorded)");
          checked = false;
        });
      }
      for (std::size_t i = 0; i < used && check != nullptr && checked; ++i)
        checked = CheckSkippedLinkHalf(chunkRecords[i], static_cast<int>(first + i), count, data, check);
      first += used;
      continue;
    }
    for (std::size_t i = 0; i < used; ++i) {
      if ((i & 3) == 0 && i + kLinkAhead < used) PrefetchLinkRecords(chunkRecords[i + kLinkAhead]);
      const CLink& record = chunkRecords[i];
      const std::size_t h = first + i;
      if (SameLinkInputs(record, links[h], lagCalendars[h])) {
        floats[h] = record.RelativeFloat;
        StoreChanged(recordedFloats[h], record.RelativeFloat);
        continue;
      }
      linksChanged = true;
      LoadLinkFields(record, static_cast<int>(h), count, settings, &sets, data);
      links = data.links.data();
      linkLagCalendars_[h] = record.LagCalendar;
    }
    first += used;
  }
  if (linksChanged) {
    std::fill(std::begin(keptLinkCategories_), std::end(keptLinkCategories_), std::uint64_t{0});
    for (const ScheduleLink& link : data.links)
      keptLinkCategories_[link.Category >> 6] |= std::uint64_t{1} << (link.Category & 63);
  }
  std::copy(std::begin(keptLinkCategories_), std::end(keptLinkCategories_), std::begin(data.linkCategories));
  DeriveLinkFlagsUnlessCurrent(derive, settings, data);
  NoteOrderChange(data);
  PairIfChanged(data);
  sets.Build(calendars);
  inputsKept_ = true;
  return true;
}

namespace {

// The names of KeptTaskInputs' values, for the skipped record check.
constexpr const char* kKeptInputNames[] = {
    "TaskType",       "Calendar",         "RemainingDuration", "ActualStart",     "ActualFinish",
    "ConstraintType", "ConstraintDate",   "NudgeDate",         "FirstLink",       "PredecessorCount",
    "SuccessorCount", "FirstAssignment",  "AssignmentCount",   "FirstSplit",      "SplitCount",
    "SummaryLevel",   "CanStretch",       "TargetStart",       "TargetFinish",    "input marks"};

void FailLoudly(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::abort();
}

ScheduleDataLoader::SkippedRecordCheck CheckFromEnvironment() {
  const char* value = std::getenv("QUEL_CHECK_SKIPPED_RECORDS");
  return value != nullptr && value[0] == '1' && value[1] == '\0' ? &FailLoudly : nullptr;
}

std::atomic<ScheduleDataLoader::SkippedRecordCheck>& SkippedRecordCheckSetting() {
  static std::atomic<ScheduleDataLoader::SkippedRecordCheck> setting{CheckFromEnvironment()};
  return setting;
}

void ReportSkipped(ScheduleDataLoader::SkippedRecordCheck check, const char* what, int index, const char* field) {
  char message[160];
  std::snprintf(message, sizeof message, "A load skipped %s %d, whose record changed in %s unstamped", what, index,
                field);
  check(message);
}

}  // namespace

void ScheduleDataLoader::SetSkippedRecordCheck(SkippedRecordCheck check) { SkippedRecordCheckSetting().store(check); }

ScheduleDataLoader::SkippedRecordCheck ScheduleDataLoader::GetSkippedRecordCheck() {
  return SkippedRecordCheckSetting().load(std::memory_order_relaxed);
}

bool ScheduleDataLoader::CheckSkippedTask(const CTask& record, int index, const ScheduleData& data,
                                          SkippedRecordCheck check) const {
  const std::size_t t = static_cast<std::size_t>(index);
  const KeptTaskInputs inputs = KeptInputsOf(record);
  for (std::size_t i = 0; i < kKeptTaskInputCount; ++i) {
    if (inputs.values[i] == keptTasks_[t].values[i]) continue;
    ReportSkipped(check, "task", index, kKeptInputNames[i]);
    return false;
  }
  const TaskResultValues results = RecordedResults(record);
  const TaskResultValues& recorded = data.recorded[t];
  const std::pair<const char*, bool> same[] = {
      {"EarlyStart", results.EarlyStart == recorded.EarlyStart},
      {"Start", results.ScheduledStart == recorded.ScheduledStart},
      {"Finish", results.ScheduledFinish == recorded.ScheduledFinish},
      {"LateStart", results.LateStart == recorded.LateStart},
      {"LateFinish", results.LateFinish == recorded.LateFinish},
      {"EarlyFinish", results.EarlyFinish == recorded.EarlyFinish},
      {"TotalFloat", results.TotalFloat == recorded.TotalFloat},
      {"TotalStartFloat", results.TotalStartFloat == recorded.TotalStartFloat},
      {"FreeFloat", results.FreeFloat == recorded.FreeFloat},
      {"FreeStartFloat", results.FreeStartFloat == recorded.FreeStartFloat},
      {"CalculatedDuration", results.CalculatedDuration == recorded.CalculatedDuration},
      {"ElapsedDuration", results.ElapsedDuration == recorded.ElapsedDuration},
      {"SchedulingWarnings", results.SchedulingWarnings == recorded.SchedulingWarnings},
      {"JustInTimeStart", results.JustInTimeStart == recorded.JustInTimeStart},
      {"JustInTimeFinish", results.JustInTimeFinish == recorded.JustInTimeFinish},
      {"StretchedByHammock", results.StretchedByHammock == recorded.StretchedByHammock},
      {"Critical", static_cast<std::int8_t>(record.Critical) == data.recordedCritical[t]}};
  for (const auto& [field, equal] : same) {
    if (equal) continue;
    ReportSkipped(check, "task", index, field);
    return false;
  }
  return true;
}

bool ScheduleDataLoader::CheckSkippedLinkHalf(const CLink& record, int index, int taskCount, const ScheduleData& data,
                                              SkippedRecordCheck check) const {
  // As LoadLinkFields would read the record.
  const std::size_t h = static_cast<std::size_t>(index);
  const ScheduleLink& link = data.links[h];
  const bool wellFormed = IsKnownLinkKind(record.Kind) && record.Task >= 0 && record.Task < taskCount;
  const std::pair<const char*, bool> same[] = {
      {"Task", link.Task == (wellFormed ? record.Task : 0)},
      {"Kind", link.Kind == static_cast<std::uint8_t>(wellFormed ? record.Kind : 0)},
      {"Lag", link.Lag == record.Lag},
      {"LagCalendar", linkLagCalendars_[h] == record.LagCalendar},
      {"Category", link.Category == record.Category},
      {"Ignore", link.Active == (wellFormed && record.EndIgnored == 0 && record.Ignore == 0)},
      {"RelativeFloat", data.recordedLinkFloats[h] == record.RelativeFloat}};
  for (const auto& [field, equal] : same) {
    if (equal) continue;
    ReportSkipped(check, "link half", index, field);
    return false;
  }
  return true;
}

void ScheduleDataLoader::PairIfChanged(ScheduleData& data) {
  if (!networkChanged_) return;
  PairLinkHalves(data);
  pairedData_ = &data;
  networkChanged_ = false;
}

void ScheduleDataLoader::LoadLight(const PlanRecords& records, const TaskSplitTable& splits,
                                   const ScheduleSettings& settings, ScheduleData& data) {
  data.taskResultsAsRecorded = false;
  data.linkFloatsAsRecorded = false;
  inputsKept_ = false;
  NoteOtherData(records, data);
  const bool derived = LoadTasks(records, splits, settings, nullptr, data);
  LoadLinks(records, settings, nullptr, data);
  DeriveLinkFlagsUnlessCurrent(derived, settings, data);
  NoteOrderChange(data);
  // The passes' order and the link floats read the pairing.
  PairIfChanged(data);
}

void ScheduleDataLoader::NoteOrderChange(ScheduleData& data) {
  if (orderChanged_ || pairedData_ != &data) data.InvalidateOrder();
  orderChanged_ = false;
}

bool ScheduleDataLoader::LoadTasks(const PlanRecords& records, const TaskSplitTable& splits,
                                   const ScheduleSettings& settings, CalendarSetTable* sets, ScheduleData& data) {
  const int count = records.GetTaskCount();
  ResizeCounted(data.tasks, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.fixed, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.inputs, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.rare, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.recorded, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.recordedCritical, static_cast<std::size_t>(count), growths_);
  // Every task's results are read below: free floats of another number of
  // tasks are those recorded again until a calculation works them out.
  if (data.deferred.size() != static_cast<std::size_t>(count)) data.deferred.clear();
  if (data.gaps.capacity() < splits.Pairs().size()) ++growths_;
  data.gaps.reserve(splits.Pairs().size());
  data.gaps.clear();
  const std::vector<SplitPair>& pairs = splits.Pairs();
  const int linkCount = records.GetLinkCount();
  if (summaryOrder_.Begin(static_cast<std::size_t>(count))) ++growths_;
  outlineData_ = &data;
  maxOutlineLevel_ = 0;
  hasHammocks_ = false;
  hasMonitors_ = false;
  hasSummaries_ = false;
  rereadTasks_.clear();
  // While the link blocks keep their shapes, each task's flags are derived
  // as it is read.
  const bool derive = ShapesCurrent(data, settings);
  // A full load keeps what the next needs of each record (LoadChangedInputs).
  const bool keep = sets != nullptr && keepInputs_;
  if (keep) ResizeCounted(keptTasks_, static_cast<std::size_t>(count), growths_);
  ForEachRecordAhead<kLoadAhead>(records.Tasks(), count, PrefetchTaskRecordForLoad, [&](const CTask& record, int index) {
    ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
    if (keep) keptTasks_[static_cast<std::size_t>(index)] = KeptInputsOf(record);
    // Tasks are in outline order, so the level grows one step at a time.
    if (record.SummaryLevel > maxOutlineLevel_) ++maxOutlineLevel_;
    FixedTaskFields fixed;
    LoadTaskFields(record, index, linkCount, settings, data, true, &fixed);
    summaryOrder_.Note(static_cast<std::size_t>(index), record.TaskType, fixed.OutlineLevel != record.SummaryLevel);
    fixed.OutlineLevel = record.SummaryLevel;
    fixed.FirstGap = static_cast<std::int32_t>(data.gaps.size());
    const bool splitsInTable =
        record.SplitCount > 0 && record.FirstSplit >= 0 &&
        static_cast<long long>(record.FirstSplit) + record.SplitCount <= static_cast<long long>(pairs.size());
    fixed.GapCount = splitsInTable ? CopyGaps(pairs, record.FirstSplit, record.SplitCount, data.gaps) : 0;
    if (sets != nullptr) fixed.CalendarSet = InternTaskCalendars(records, record, *sets);
    data.KeepFixed(static_cast<std::size_t>(index), fixed);

    // The roll-ups write the summaries, monitor tasks and hammocks between
    // analyses: a load of changed records reads them again.
    if (task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock)
      PushCounted(rereadTasks_, index, growths_);
    if (derive)
      DeriveTaskFlags(settings, linkShapes_[static_cast<std::size_t>(index)],
                      data.inputs[static_cast<std::size_t>(index)], task);
  });
  return derive;
}

void ScheduleDataLoader::DeriveLinkFlagsUnlessCurrent(bool derived, const ScheduleSettings& settings,
                                                      ScheduleData& data) {
  // A load only ever makes the shapes stale: still current, they are the
  // ones the task load derived the flags from.
  if (!derived || !ShapesCurrent(data, settings)) DeriveLinkFlags(settings, data);
}

bool ScheduleDataLoader::AssignmentsInTable(const PlanRecords& records, const CTask& record) {
  return record.AssignmentCount > 0 && record.FirstAssignment >= 0 &&
         static_cast<long long>(record.FirstAssignment) + record.AssignmentCount <= records.GetAssignmentCount();
}

int ScheduleDataLoader::InternTaskCalendars(const PlanRecords& records, const CTask& record, CalendarSetTable& sets) {
  // The task's calendar with the calendars of its resources.
  taskSlots_.clear();
  PushCounted(taskSlots_, record.Calendar, growths_);
  if (AssignmentsInTable(records, record)) {
    for (int a = 0; a < record.AssignmentCount; ++a) {
      const int resource = records.GetAssignment(record.FirstAssignment + a)->Resource;
      if (resource >= 0 && resource < static_cast<int>(resourceSlots_.size()))
        PushCounted(taskSlots_, resourceSlots_[static_cast<std::size_t>(resource)], growths_);
    }
  }
  return taskSlots_.size() == 1 ? sets.InternSingle(record.Calendar) : sets.Intern(taskSlots_);
}

void ScheduleDataLoader::LoadTaskFields(const CTask& record, int index, int linkCount, const ScheduleSettings& settings,
                                        ScheduleData& data, bool readResults, FixedTaskFields* fixedLater) {
  ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
  RareTaskFields rare = data.rare[static_cast<std::size_t>(index)];
  KeepOrderField(task.TaskType, LoadedTaskType(record.TaskType));
  task.RemainingDuration = record.RemainingDuration;
  // A hammock has no duration of its own and its actual dates are
  // results of its own calculation, not progress: the passes see it
  // without them, so that it never fixes the project end.
  const bool hammock = task.TaskType == kTaskHammock;
  const TaskInputFields inputs{.ActualStart = hammock ? 0 : record.ActualStart,
                               .ActualFinish = hammock ? 0 : record.ActualFinish,
                               .Stretch = StretchSetting(record.CanStretch, settings.MinimiseStretch)};
  FixedTaskFields own;
  FixedTaskFields& fixed = fixedLater != nullptr ? *fixedLater : own;
  fixed = data.fixed[static_cast<std::size_t>(index)];
  task.Constraint = static_cast<std::int8_t>(EffectiveConstraint(record));
  rare.ConstraintDate = record.ConstraintDate;
  rare.NudgeDate = record.NudgeDate;
  rare.TargetFinish = record.GetTargetFinish();
  // Fields read by other working data are left alone where they are the same.
  data.rare.Keep(static_cast<std::size_t>(index), rare);
  if (!(data.inputs[static_cast<std::size_t>(index)] == inputs))
    data.inputs.Keep(static_cast<std::size_t>(index), inputs);
  task.Progress = ScheduleData::ProgressOf(inputs);
  task.Flags = LoadedInputFlags(record);
  task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);

  const LoadedLinkBlock block = LoadedBlockOf(record, linkCount);
  KeepNetworkField(fixed.FirstLink, block.first);
  KeepNetworkField(fixed.PredecessorCount, block.predecessors);
  KeepNetworkField(fixed.SuccessorCount, block.successors);
  if (fixedLater == nullptr) data.KeepFixed(static_cast<std::size_t>(index), fixed);

  // Results carried from the record: a calculation without the set-up
  // pass goes on from them, and the just-in-time dates stay as they are
  // when a risk iteration does not compute them. Where the working data's
  // results are newer than the record's, they stay.
  if (readResults) ReadTaskResults(record, index, data);
  if (task.TaskType == kTaskMonitor) hasMonitors_ = true;
  if (task.TaskType == kTaskSummary) hasSummaries_ = true;
  if (hammock) {
    hasHammocks_ = true;
    task.RemainingDuration = 0;
  }
}

void ScheduleDataLoader::TakeResults(const TaskResultValues& recorded, int index, ScheduleData& data) {
  ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
  RareTaskFields rare = data.rare[static_cast<std::size_t>(index)];
  const TaskResultValues& results = data.recorded.Keep(static_cast<std::size_t>(index), recorded);
  task.EarlyStart = results.EarlyStart;
  task.EarlyFinish = results.EarlyFinish;
  task.LateStart = results.LateStart;
  task.LateFinish = results.LateFinish;
  task.ScheduledStart = results.ScheduledStart;
  task.ScheduledFinish = results.ScheduledFinish;
  rare.JustInTimeStart = results.JustInTimeStart;
  rare.JustInTimeFinish = results.JustInTimeFinish;
  data.rare.Keep(static_cast<std::size_t>(index), rare);
  task.TotalFloat = results.TotalFloat;
  task.TotalStartFloat = results.TotalStartFloat;
  data.ReadDeferred(static_cast<std::size_t>(index), results);
  task.CalculatedDuration = results.CalculatedDuration;
  task.SchedulingWarnings = results.SchedulingWarnings;
}

void ScheduleDataLoader::RereadRolledUpFields(const CTask& record, int index, ScheduleData& data, bool readResults) {
  ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
  // What the roll-ups and the placing of the hammocks write besides the
  // results. A hammock's actual dates are results of its placing, which
  // leaves them in the working data too: the passes see none (as the full
  // load gives them).
  const bool hammock = task.TaskType == kTaskHammock;
  task.RemainingDuration = hammock ? 0 : record.RemainingDuration;
  data.KeepActualDates(static_cast<std::size_t>(index), hammock ? 0 : record.ActualStart,
                       hammock ? 0 : record.ActualFinish);
  // The critical marks and the StretchedByHammock marks are written by the
  // analysis alone, into the records and the working data alike.
  if (readResults)
    TakeResults(RecordedResults(record, data.recorded[static_cast<std::size_t>(index)].StretchedByHammock), index, data);
}

void ScheduleDataLoader::ReadResourceCalendars(const PlanRecords& records) {
  ResizeCounted(resourceSlots_, static_cast<std::size_t>(records.GetResourceCount()), growths_);
  for (int r = 0; r < records.GetResourceCount(); ++r)
    resourceSlots_[static_cast<std::size_t>(r)] = records.GetResource(r)->WorkCalendar;
}

bool ScheduleDataLoader::SameLoadSettings(const ScheduleSettings& a, const ScheduleSettings& b) {
  return a.SSLinkCalType == b.SSLinkCalType && a.SFLinkCalType == b.SFLinkCalType &&
         a.FSLinkCalType == b.FSLinkCalType && a.FFLinkCalType == b.FFLinkCalType &&
         a.MinimiseStretch == b.MinimiseStretch;
}

bool ScheduleDataLoader::NamedTaskKeepsLayout(const PlanRecords& records, int t, const ScheduleData& data,
                                               bool blockMayChange) const {
  const CTask& record = *records.GetTask(t);
  const ScheduleTask& task = data.tasks[static_cast<std::size_t>(t)];
  const std::int32_t type =
      record.TaskType >= kTaskNormal && record.TaskType <= kTaskFinishMilestone ? record.TaskType : kTaskNormal;
  const long long predecessors = record.PredecessorCount;
  const long long successors = record.SuccessorCount;
  const bool linksInTable = predecessors >= 0 && successors >= 0 && record.FirstLink >= 0 &&
                            record.FirstLink + predecessors + successors <= records.GetLinkCount();
  const bool sameBlock = (linksInTable ? record.FirstLink : 0) == data.Fixed(task).FirstLink &&
                         (linksInTable ? record.PredecessorCount : 0) == data.Fixed(task).PredecessorCount &&
                         (linksInTable ? record.SuccessorCount : 0) == data.Fixed(task).SuccessorCount;
  // The split gaps lie in table order, one run after the other.
  return type == task.TaskType && record.SummaryLevel == data.Fixed(task).OutlineLevel &&
         (blockMayChange || sameBlock) && record.SplitCount <= 0 && data.Fixed(task).GapCount == 0;
}

void ScheduleDataLoader::UnpairGroup(int successor, int predecessor, ScheduleData& data) {
  const ScheduleTask& x = data.tasks[static_cast<std::size_t>(successor)];
  const ScheduleTask& v = data.tasks[static_cast<std::size_t>(predecessor)];
  std::vector<ScheduleLink>& links = data.links.Edit();
  const auto unpair = [&](int first, int count, int named) {
    for (int i = first; i < first + count; ++i) {
      ScheduleLink& half = links[static_cast<std::size_t>(i)];
      if (half.Task != named) continue;
      if (half.Twin >= 0) links[static_cast<std::size_t>(half.Twin)].Twin = -1;
      half.Twin = -1;
    }
  };
  unpair(data.Fixed(x).FirstLink, data.Fixed(x).PredecessorCount, predecessor);
  unpair(data.Fixed(v).FirstLink + data.Fixed(v).PredecessorCount, data.Fixed(v).SuccessorCount, successor);
}

void ScheduleDataLoader::PairGroup(int successor, int predecessor, ScheduleData& data) {
  const ScheduleTask& x = data.tasks[static_cast<std::size_t>(successor)];
  const ScheduleTask& v = data.tasks[static_cast<std::size_t>(predecessor)];
  const int successorHalves = data.Fixed(v).FirstLink + data.Fixed(v).PredecessorCount;
  std::vector<ScheduleLink>& links = data.links.Edit();
  // As PairLinkHalves pairs them: each predecessor half, in block order,
  // takes the first unused successor half naming it with its kind.
  for (int p = data.Fixed(x).FirstLink; p < data.Fixed(x).FirstLink + data.Fixed(x).PredecessorCount; ++p) {
    ScheduleLink& half = links[static_cast<std::size_t>(p)];
    if (half.Task != predecessor || half.Twin >= 0) continue;
    for (int q = successorHalves; q < successorHalves + data.Fixed(v).SuccessorCount; ++q) {
      ScheduleLink& other = links[static_cast<std::size_t>(q)];
      if (other.Task != successor || other.Twin >= 0 || other.Kind != half.Kind) continue;
      half.Twin = q;
      other.Twin = p;
      break;
    }
  }
}

bool ScheduleDataLoader::LoadNetworkChanges(const PlanRecords& records, const PlanCalendars& calendars,
                                            const TaskSplitTable& splits, const ScheduleSettings& settings,
                                            CalendarSetTable& sets, ScheduleData& data, std::span<const int> tasks,
                                            std::span<const int> links, const LinkTableEdit& edit) {
  // The working data takes the named records alone: the images of the
  // last full load no longer tell what it holds (a full load below takes
  // them again).
  inputsKept_ = false;
  data.taskResultsAsRecorded = false;
  data.linkFloatsAsRecorded = false;
  const int taskCount = records.GetTaskCount();
  const int linkCount = records.GetLinkCount();
  const bool edited = !edit.Empty();
  bool kept = pairedData_ == &data && !networkChanged_ && data.TaskCount() == taskCount &&
              (edited || data.LinkCount() == linkCount) && halfOwners_.size() == data.links.size() &&
              ShapesCurrent(data, settings) && SameLoadSettings(settings, fullSettings_) &&
              sets.Time().End() == calendars.GetTimeAxisLength() &&
              resourceSlots_.size() == static_cast<std::size_t>(records.GetResourceCount());
  for (int r = 0; kept && r < records.GetResourceCount(); ++r)
    kept = resourceSlots_[static_cast<std::size_t>(r)] == records.GetResource(r)->WorkCalendar;
  for (const int t : tasks)
    if (kept && t >= 0 && t < taskCount) kept = NamedTaskKeepsLayout(records, t, data, edited);
  // The kept order can be mended for what this load takes.
  const bool orderKept = !orderChanged_ && (data.order.current || !data.order.changedHalves.empty() ||
                                            !data.order.changedTasks.empty());
  // The pairs of tasks whose halves came or went, or changed what they name
  // or their kind.
  pairGroups_.clear();
  if (kept && edited) kept = ApplyLinkTableEdit(records, settings, sets, data, tasks, edit, orderKept);
  if (!kept) {
    networkChanged_ = orderChanged_ = true;
    LoadFull(records, calendars, splits, settings, sets, data);
    return false;
  }

  const auto rederive = [&](int t) {
    ScheduleTask& task = data.tasks[static_cast<std::size_t>(t)];
    linkShapes_[static_cast<std::size_t>(t)] = LinkShape(data, task);
    DeriveTaskFlags(settings, linkShapes_[static_cast<std::size_t>(t)], data.inputs[static_cast<std::size_t>(t)], task);
  };
  for (const int t : tasks) {
    if (t < 0 || t >= taskCount) continue;
    const CTask& record = *records.GetTask(t);
    FixedTaskFields fixed;
    LoadTaskFields(record, t, linkCount, settings, data, true, &fixed);
    fixed.CalendarSet = InternTaskCalendars(records, record, sets);
    data.KeepFixed(static_cast<std::size_t>(t), fixed);
    rederive(t);
  }
  ForEachListedTaskAhead(records, rereadTasks_, [&](int t) {
    RereadRolledUpFields(*records.GetTask(t), t, data, true);
    // Its block's shape changes only with its halves, whose owners are
    // derived again where they are read.
    DeriveTaskFlags(settings, linkShapes_[static_cast<std::size_t>(t)], data.inputs[static_cast<std::size_t>(t)],
                    data.tasks[static_cast<std::size_t>(t)]);
  });
  // A change of the active marks alone, and halves that came or went
  // between tasks the order's sort takes, let the calculation mend the kept
  // order instead of sorting again: the halves whose mark moved, the tasks
  // whose blocks changed.
  bool mendable = edited ? orderKept && editOrderKept_ : !orderChanged_ && orderKept;
  switchedHalves_.clear();
  for (const int h : links) {
    if (h < 0 || h >= linkCount) continue;
    const int owner = halfOwners_[static_cast<std::size_t>(h)];
    const std::int32_t task = data.links[static_cast<std::size_t>(h)].Task;
    const std::uint8_t kind = data.links[static_cast<std::size_t>(h)].Kind;
    const bool active = data.links[static_cast<std::size_t>(h)].Active;
    LoadLinkFields(*records.GetLink(h), h, taskCount, settings, &sets, data);
    // The half as loaded (a table read by others is copied first).
    const ScheduleLink& link = data.links[static_cast<std::size_t>(h)];
    if (task != link.Task || IsHierarchyLinkKind(kind) || IsHierarchyLinkKind(link.Kind)) mendable = false;
    if (active != link.Active) PushCounted(switchedHalves_, h, growths_);
    if (owner == kNoOwner) continue;
    rederive(owner);
    if (task == link.Task && kind == link.Kind) continue;
    const ScheduleTask& ownerTask = data.tasks[static_cast<std::size_t>(owner)];
    const bool predecessorHalf = h < data.Fixed(ownerTask).FirstLink + data.Fixed(ownerTask).PredecessorCount;
    for (const std::int32_t named : {task, link.Task}) {
      const std::pair<int, int> group = predecessorHalf ? std::pair<int, int>{owner, named} : std::pair<int, int>{named, owner};
      PushCounted(pairGroups_, group, growths_);
    }
  }
  // Every half of the pairs is set free before any is paired: a half that
  // now names another task may still be the twin of one in another pair.
  for (const auto& [successor, predecessor] : pairGroups_) UnpairGroup(successor, predecessor, data);
  for (const auto& [successor, predecessor] : pairGroups_) PairGroup(successor, predecessor, data);
  networkChanged_ = false;
  if (mendable && orderChanged_) {
    std::vector<std::int32_t> pending = std::move(data.order.changedHalves);
    std::vector<std::int32_t> pendingTasks = std::move(data.order.changedTasks);
    for (const int h : switchedHalves_) PushCounted(pending, h, growths_);
    data.InvalidateOrder();
    data.order.changedHalves = std::move(pending);
    data.order.changedTasks = std::move(pendingTasks);
    orderChanged_ = false;
  }
  NoteOrderChange(data);
  sets.Build(calendars);
  return true;
}

void ScheduleDataLoader::LoadChanged(const PlanRecords& records, const ScheduleSettings& settings,
                                     std::span<const int> tasks, std::span<const int> links, ScheduleData& data,
                                     bool resultsInData) {
  inputsKept_ = false;
  data.taskResultsAsRecorded = false;
  data.linkFloatsAsRecorded = false;
  NoteOtherData(records, data);
  const int taskCount = records.GetTaskCount();
  const int linkCount = records.GetLinkCount();
  const auto loadTask = [&](int t) {
    if (t >= 0 && t < taskCount) LoadTaskFields(*records.GetTask(t), t, linkCount, settings, data, !resultsInData);
  };
  for (const int t : tasks) loadTask(t);
  ForEachListedTaskAhead(records, rereadTasks_, [&](int t) {
    if (t < taskCount) RereadRolledUpFields(*records.GetTask(t), t, data, !resultsInData);
  });
  for (const int h : links)
    if (h >= 0 && h < linkCount)
      LoadLinkFields(*records.GetLink(h), h, taskCount, settings, nullptr, data, !resultsInData);
  if (ShapesCurrent(data, settings)) {
    // The flags of a task not read again are those the last load derived:
    // its record, its link block and the settings they come from are the
    // same, and only the hammock placing (of summaries and hammocks, read
    // again) or the float pass (which clears the monitors' mark first) sets
    // others.
    for (const int t : tasks)
      if (t >= 0 && t < taskCount)
        DeriveTaskFlags(settings, linkShapes_[static_cast<std::size_t>(t)], data.inputs[static_cast<std::size_t>(t)],
                        data.tasks[static_cast<std::size_t>(t)]);
    for (const int t : rereadTasks_)
      DeriveTaskFlags(settings, linkShapes_[static_cast<std::size_t>(t)], data.inputs[static_cast<std::size_t>(t)],
                      data.tasks[static_cast<std::size_t>(t)]);
  } else {
    DeriveLinkFlags(settings, data);
  }
  NoteOrderChange(data);
  PairIfChanged(data);
}

void ReloadRolledUpFloatsAndStoreMarks(PlanRecords& records, ScheduleData& data, const ScheduleSettings& settings,
                                       std::span<const std::int32_t> rolledUp) {
  const int count = std::min(records.GetTaskCount(), data.TaskCount());
  for (const std::int32_t t : rolledUp) {
    if (t < 0 || t >= count) continue;
    const CTask& record = *std::as_const(records).GetTask(t);
    ScheduleTask& task = data.tasks[static_cast<std::size_t>(t)];
    task.TotalFloat = record.TotalFloat;
    task.TotalStartFloat = record.TotalStartFloat;
  }
  // The settings copied: a store of a mark may write nothing the walk
  // reads again, so they are taken once.
  const ScheduleSettings marking = settings;
  ScheduleTask* const tasks = data.tasks.data();
  for (int t = 0; t < count; ++t) {
    ScheduleTask& task = tasks[t];
    const std::int8_t mark = FloatCriticality(task, marking);
    if (mark == task.Critical) continue;
    task.Critical = mark;
    StoreMark(data, records, t, mark);
  }
}

void ScheduleDataLoader::LoadLinks(const PlanRecords& records, const ScheduleSettings& settings, CalendarSetTable* sets,
                                   ScheduleData& data) {
  const int count = records.GetLinkCount();
  const int taskCount = records.GetTaskCount();
  ResizeCounted(data.links, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.linkFloats, static_cast<std::size_t>(count), growths_);
  ResizeCounted(data.recordedLinkFloats, static_cast<std::size_t>(count), growths_);
  std::fill(std::begin(data.linkCategories), std::end(data.linkCategories), std::uint64_t{0});
  const bool keep = sets != nullptr && keepInputs_;
  if (keep) ResizeCounted(linkLagCalendars_, static_cast<std::size_t>(count), growths_);
  ForEachRecord(records.Links(), count, [&](const CLink& record, int index) {
    LoadLinkFields(record, index, taskCount, settings, sets, data);
    if (keep) linkLagCalendars_[static_cast<std::size_t>(index)] = record.LagCalendar;
  });
}

void ScheduleDataLoader::LoadLinkFields(const CLink& record, int index, int taskCount, const ScheduleSettings& settings,
                                        CalendarSetTable* sets, ScheduleData& data, bool readResults) {
  // Halves read by other working data are left alone where the load gives
  // them what they hold.
  ScheduleLink link = data.links[static_cast<std::size_t>(index)];
  const bool wellFormed = IsKnownLinkKind(record.Kind) && record.Task >= 0 && record.Task < taskCount;
  KeepNetworkField(link.Task, wellFormed ? record.Task : 0);
  KeepLinkKind(link.Kind, wellFormed ? record.Kind : 0);
  link.Lag = record.Lag;
  link.Category = record.Category;
  data.NoteLinkCategory(link.Category);
  KeepOrderField(link.Active, wellFormed && record.EndIgnored == 0 && record.Ignore == 0);
  if (readResults) {
    data.linkFloats[static_cast<std::size_t>(index)] = record.RelativeFloat;
    data.recordedLinkFloats.Keep(static_cast<std::size_t>(index), record.RelativeFloat);
  }
  if (sets != nullptr) {
    int code = record.LagCalendar == 0 ? DefaultLagCode(settings, link.Kind) : record.LagCalendar;
    // An unset plan default leaves the lag without a calendar.
    if (code == 0 || code < kLagPredecessorCalendars || code > kCalendarSlots) code = kLagNoCalendar;
    if (code > 0) {
      link.LagSet = sets->InternSingle(code - 1);
      link.LagCode = 1;
    } else {
      link.LagSet = code;
      link.LagCode = static_cast<std::int8_t>(code);
    }
  }
  data.links.Keep(static_cast<std::size_t>(index), link);
}

std::uint8_t ScheduleDataLoader::LinkShape(const ScheduleData& data, const ScheduleTask& task) {
  const ScheduleLink* block = data.links.data() + data.Fixed(task).FirstLink;
  std::uint8_t shape = kShapeSuccessorsAtFinish;
  for (int i = 0; i < data.Fixed(task).PredecessorCount; ++i) {
    if (!block[i].Active) continue;
    shape |= kShapeActivePredecessor;
    if (block[i].Kind == kLinkStartToFinish || block[i].Kind == kLinkFinishToFinish) shape |= kShapeFinishDriven;
  }
  for (int i = 0; i < data.Fixed(task).SuccessorCount; ++i) {
    const ScheduleLink& link = block[data.Fixed(task).PredecessorCount + i];
    if (link.Active) shape |= kShapeActiveSuccessor;
    if (!link.Active || (link.Kind != kLinkFinishToStart && link.Kind != kLinkFinishToFinish))
      shape &= static_cast<std::uint8_t>(~kShapeSuccessorsAtFinish);
  }
  return shape;
}

bool ScheduleDataLoader::ShapesCurrent(const ScheduleData& data, const ScheduleSettings& settings) const {
  return !orderChanged_ && !networkChanged_ && shapesData_ == &data && linkShapes_.size() == data.tasks.size() &&
         shapesRetainedLogic_ == settings.RetainedLogic;
}

void ScheduleDataLoader::DeriveLinkFlags(const ScheduleSettings& settings, ScheduleData& data) {
  // The link shapes depend on the active marks, kinds and blocks alone.
  const std::size_t count = data.tasks.size();
  const bool reshape = !ShapesCurrent(data, settings);
  if (reshape) {
    ResizeCounted(linkShapes_, count, growths_);
    shapesData_ = &data;
    shapesRetainedLogic_ = settings.RetainedLogic;
  }
  for (std::size_t t = 0; t < count; ++t) {
    ScheduleTask& task = data.tasks[t];
    if (reshape) linkShapes_[t] = LinkShape(data, task);
    DeriveTaskFlags(settings, linkShapes_[t], data.inputs[t], task);
  }
}

void ScheduleDataLoader::DeriveTaskFlags(const ScheduleSettings& settings, std::uint8_t shape,
                                         const TaskInputFields& inputs, ScheduleTask& task) {
  // The input flags alone, as the record gave them: a task a load of
  // changed records did not read still has the derived ones.
  std::uint8_t flags = task.Flags & (kTaskIgnored | kTaskAlwaysCritical);
  task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);
  if ((shape & kShapeActivePredecessor) != 0) flags |= kTaskHasActivePredecessor;
  if ((shape & kShapeActiveSuccessor) != 0) flags |= kTaskHasActiveSuccessor;
  // Compress to finish: a finish milestone, and a task pushed at its
  // finish that should keep its duration (setting 2) or whose successors
  // all hang on its finish.
  if (!task.IsStarted() || settings.RetainedLogic) {
    const bool finishDriven = (shape & kShapeFinishDriven) != 0;
    const bool successorsAtFinish = (shape & kShapeSuccessorsAtFinish) != 0;
    if (task.TaskType == kTaskFinishMilestone ||
        (finishDriven && ((inputs.Stretch == 2 && task.TaskType != kTaskSummary) || successorsAtFinish)))
      flags |= kTaskCompressToFinish;
  }
  task.Flags = flags;
}

void ScheduleDataLoader::PairLinkHalves(ScheduleData& data) {
  const std::size_t taskCount = data.tasks.size();
  ResizeCounted(bucketStart_, taskCount + 1, growths_);
  ResizeCounted(bucketFill_, taskCount, growths_);
  std::fill(bucketStart_.begin(), bucketStart_.end(), 0);
  // The pairs are made apart and written where they differ: halves read
  // by other working data stay as they are where the pairs are the same.
  const std::vector<ScheduleLink>& links = data.links;
  ResizeCounted(twins_, links.size(), growths_);
  std::fill(twins_.begin(), twins_.end(), -1);
  // Successor halves, bucketed by the task they name, owners ascending.
  for (const ScheduleTask& task : data.tasks) {
    for (int i = 0; i < data.Fixed(task).SuccessorCount; ++i) {
      const ScheduleLink& link =
          data.links[static_cast<std::size_t>(data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount + i)];
      ++bucketStart_[static_cast<std::size_t>(link.Task) + 1];
    }
  }
  for (std::size_t t = 0; t < taskCount; ++t) bucketStart_[t + 1] += bucketStart_[t];
  ResizeCounted(entries_, static_cast<std::size_t>(bucketStart_[taskCount]), growths_);
  std::copy(bucketStart_.begin(), bucketStart_.begin() + static_cast<std::ptrdiff_t>(taskCount), bucketFill_.begin());
  for (std::size_t owner = 0; owner < taskCount; ++owner) {
    const ScheduleTask& task = data.tasks[owner];
    for (int i = 0; i < data.Fixed(task).SuccessorCount; ++i) {
      const int half = data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount + i;
      const ScheduleLink& link = data.links[static_cast<std::size_t>(half)];
      entries_[static_cast<std::size_t>(bucketFill_[static_cast<std::size_t>(link.Task)]++)] =
          HalfEntry{static_cast<std::int32_t>(owner), link.Kind, half};
    }
  }
  // Each predecessor half takes the first unused successor half of its
  // predecessor that names it with the same kind.
  ResizeCounted(halfOwners_, data.links.size(), growths_);
  std::fill(halfOwners_.begin(), halfOwners_.end(), kNoOwner);
  for (std::size_t t = 0; t < taskCount; ++t) {
    const ScheduleTask& task = data.tasks[t];
    for (int i = 0; i < data.Fixed(task).PredecessorCount + data.Fixed(task).SuccessorCount; ++i)
      halfOwners_[static_cast<std::size_t>(data.Fixed(task).FirstLink + i)] = static_cast<std::int32_t>(t);
    const auto first = entries_.begin() + bucketStart_[t];
    const auto last = entries_.begin() + bucketStart_[t + 1];
    for (int i = 0; i < data.Fixed(task).PredecessorCount; ++i) {
      const int half = data.Fixed(task).FirstLink + i;
      const ScheduleLink& link = links[static_cast<std::size_t>(half)];
      auto it = std::lower_bound(first, last, link.Task,
                                 [](const HalfEntry& entry, std::int32_t owner) { return entry.owner < owner; });
      for (; it != last && it->owner == link.Task; ++it) {
        if (it->half >= 0 && it->kind == link.Kind) {
          twins_[static_cast<std::size_t>(half)] = it->half;
          twins_[static_cast<std::size_t>(it->half)] = half;
          it->half = -1;
          break;
        }
      }
    }
  }
  for (std::size_t h = 0; h < twins_.size(); ++h) {
    if (links[h].Twin == twins_[h]) continue;
    ScheduleLink paired = links[h];
    paired.Twin = twins_[h];
    data.links.Keep(h, paired);
  }
}

SharedColumn<TaskResultValues> ReadRecordedResults(const PlanRecords& records) {
  SharedColumn<TaskResultValues> column;
  std::vector<TaskResultValues>& values = column.Edit();
  values.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  ForEachRecord(records.Tasks(), records.GetTaskCount(),
                [&](const CTask& record, int) { values.push_back(RecordedResults(record)); });
  return column;
}

void StoreScheduleResults(ScheduleData& data, PlanRecords& records) {
  StoreTaskResults(data, records);
  StoreLinkFloats(data, records);
}

void StoreTaskResults(ScheduleData& data, PlanRecords& records) {
  // Nearly every task's results are those last stored: a walk over the
  // working data alone lists the others, and only their records are
  // reached, their result lines asked for some places ahead (they are
  // spread over the table, too far apart for the hardware to guess).
  const std::size_t count = static_cast<std::size_t>(std::min(records.GetTaskCount(), data.TaskCount()));
  std::vector<std::int32_t>& stored = data.storeList;
  if (stored.capacity() < count) stored.reserve(data.tasks.size());
  stored.clear();
  // The tables taken once: the list's growth may write nothing they hold.
  const ScheduleTask* const tasks = data.tasks.data();
  const RareTaskFields* const rare = data.rare.data();
  const TaskResultValues* const recorded = data.recorded.data();
  const DeferredTaskResults* const deferred = data.deferred.empty() ? nullptr : data.deferred.data();
  for (std::size_t t = 0; t < count; ++t) {
    const ScheduleTask& task = tasks[t];
    if (!SameAsRecorded(task, rare[t], deferred != nullptr ? deferred + t : nullptr, recorded[t]) ||
        task.HasEngine(kTaskDurationsCleared))
      stored.push_back(static_cast<std::int32_t>(t));
  }
  constexpr std::size_t kAhead = kStoreAhead;
  for (std::size_t i = 0; i < stored.size(); ++i) {
#if defined(__GNUC__)
    if (i + kAhead < stored.size()) {
      const CTask& ahead = *std::as_const(records).GetTask(stored[i + kAhead]);
      __builtin_prefetch(&ahead.EarlyStart, 1);
      __builtin_prefetch(&ahead.CalculatedDuration, 1);
    }
#endif
    const std::size_t t = static_cast<std::size_t>(stored[i]);
    const ScheduleTask& task = data.tasks[t];
    // Cleared durations are inputs, which every reader reads again.
    CTask& record = task.HasEngine(kTaskDurationsCleared) ? *records.GetTask(stored[i])
                                                          : records.TaskWrittenBy(stored[i], data.recordsClock);
    // Listed for its results or its cleared durations: the write compares
    // field by field, so results that stayed are left alone either way.
    const TaskResultValues results = WorkingResults(task, data.rare[t], data.DeferredAt(t));
    WriteResults(results, data.recorded[t], record);
    data.recorded.Keep(t, results);
    if (task.HasEngine(kTaskDurationsCleared)) {
      StoreChanged(record.RemainingDuration, 0);
      StoreChanged(record.OriginalDuration, 0);
    }
  }
}

void StoreTaskResultsOf(ScheduleData& data, PlanRecords& records, std::span<const int> tasks) {
  for (const int index : tasks) {
    const std::size_t t = static_cast<std::size_t>(index);
    CTask& record = records.TaskWrittenBy(index, data.recordsClock);
    const TaskResultValues results = WorkingResults(data.tasks[t], data.rare[t], data.DeferredAt(t));
    WriteResults(results, RecordedResults(record), record);
    data.recorded.Keep(t, results);
  }
}

void StoreChangedTaskResultsOf(ScheduleData& data, PlanRecords& records, std::span<const int> tasks) {
  for (const int index : tasks) {
    const std::size_t t = static_cast<std::size_t>(index);
    if (SameAsRecorded(data.tasks[t], data.rare[t], OwnDeferred(data, t), data.recorded[t])) continue;
    const TaskResultValues results = WorkingResults(data.tasks[t], data.rare[t], data.DeferredAt(t));
    WriteResults(results, data.recorded[t], records.TaskWrittenBy(index, data.recordsClock));
    data.recorded.Keep(t, results);
  }
}

void StoreCriticality(ScheduleData& data, PlanRecords& records) {
  ForEachRecord(std::as_const(records).Tasks(), std::min(records.GetTaskCount(), data.TaskCount()),
                [&](const CTask& record, int index) {
                  const std::int8_t mark = data.tasks[static_cast<std::size_t>(index)].Critical;
                  if (record.Critical != mark) StoreMark(data, records, index, mark);
                });
  StoreLinkFloats(data, records);
}

void ReloadTotalFloats(const PlanRecords& records, ScheduleData& data) {
  ForEachRecord(records.Tasks(), std::min(records.GetTaskCount(), data.TaskCount()),
                [&](const CTask& record, int index) {
                  ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
                  task.TotalFloat = record.TotalFloat;
                  task.TotalStartFloat = record.TotalStartFloat;
                });
}

void ReloadFloatsAndStoreMarks(PlanRecords& records, ScheduleData& data, const ScheduleSettings& settings) {
  ForEachRecord(std::as_const(records).Tasks(), std::min(records.GetTaskCount(), data.TaskCount()),
                [&](const CTask& record, int index) {
                  ScheduleTask& task = data.tasks[static_cast<std::size_t>(index)];
                  task.TotalFloat = record.TotalFloat;
                  task.TotalStartFloat = record.TotalStartFloat;
                  task.Critical = FloatCriticality(task, settings);
                  if (record.Critical != task.Critical) StoreMark(data, records, index, task.Critical);
                });
}

void StoreHammockActualDates(const ScheduleData& data, PlanRecords& records) {
  for (const int h : data.hammocks) {
    CTask* record = records.TryGetTask(h);
    if (record == nullptr || h >= data.TaskCount()) continue;
    const TaskInputFields& inputs = data.inputs[static_cast<std::size_t>(h)];
    record->ActualStart = inputs.ActualStart;
    record->ActualFinish = inputs.ActualFinish;
  }
}

}  // namespace quel
